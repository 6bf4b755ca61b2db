// One frame of a match with the player, 10 bots and a crowd of walking
// zombies (100, then 300), headless on the null renderer: every component's
// update, the bots' trees, the zombies' turning, way checks and ground rays,
// the physics steps and the render system's gathering. The median over 10 s
// of match, once the zombies have climbed out and walk.
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/ProgressHandler.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieProgressHandler.h"
#include "game/zombies/ZombieTypes.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/ui/UiTypes.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "bench/common/BenchArena.h"
#include "game/app/GameTypes.h"
#include "game/app/MatchServices.h"
#include "game/cars/CarEvents.h"
#include "game/bots/BotTypes.h"
#include "game/cars/Car.h"
#include "game/cars/CarTypes.h"
#include "game/match/CarsHolder.h"
#include "game/cars/Health.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/score/KillsHandler.h"
#include "game/score/ScoreTypes.h"
#include "game/skins/SkinTypes.h"
#include "libs/skinsystem/SkinSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Assembles a headless match in one struct and times its scene ticks by hand. The Match
// constructor registers types, opens content, binds, injects and activates the services, then
// builds the arena, spawns the crowd and starts the game. The benchmark runs 240 untimed ticks,
// times 600 more one by one, and reports their median and sum, with the walking zombies counted
// before and after. Log level, random seed and layer names are static state, set again by each
// Match.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int BOTS = 10;
constexpr float ARENA = 120.0f;  // units, side of the square ground

// Content, physics and the renderers are declared before scene and so outlive it, while the
// subscription, declared last, is destroyed first. The raw pointers refer to components that
// belong to scene entities.
struct Match {
    int zombieCount = 0;
    Game::ZombieProgressHandler* zombies = nullptr;
    // This and the pool are declared before scene yet built on a reference to it, so the
    // destructor resets both by hand while the scene still exists.
    std::unique_ptr<Engine::TweenSystem> tweens;
    std::unique_ptr<Engine::ObjectPool> pool;
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::PrefsStore> prefs = Engine::PrefsStore::OpenInMemory();
    Engine::PhysicsWorld physics;
    Engine::NullRenderer renderer;
    std::unique_ptr<Engine::RenderSystem> render;
    Engine::Scene scene;
    Game::GameController* game = nullptr;
    Game::LevelController* levels = nullptr;
    Game::CarsHolder* holder = nullptr;
    int destroyed = 0;
    Engine::Subscription destroyedSub;

    explicit Match(int zombieCount_) : zombieCount(zombieCount_) {
        Engine::Log::SetMinLevel(Engine::LogLevel::Error);
        // The fixed seed gives each Match the same sequence of draws, so an extra draw ahead of
        // SpawnZombies would shift the spawn spots.
        Engine::Random::Seed(42);
        Engine::Layers::Reset();
        Engine::Layers::SetName(8, "Killer");
        Engine::Layers::SetName(9, "Crushable");
        Game::RegisterGameTypes(registry);  // every type the game's content names
        Game::RegisterBotTasks(tasks);
        content = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", registry);
        scene.SetContent(content.get());
        scene.AddSystem(physics);
        render = std::make_unique<Engine::RenderSystem>(renderer, content.get());
        scene.AddSystem(*render);
        auto& di = scene.GetContainer();
        tweens = std::make_unique<Engine::TweenSystem>(scene);
        pool = std::make_unique<Engine::ObjectPool>(scene);
        di.Bind(*pool);
        di.Bind<Engine::PhysicsWorld>(physics);
        Game::MatchServices::BindEvents(di);
        di.Bind(*prefs);
        di.Bind(tasks);

        auto& services = scene.CreateEntity("Services");
        // Stays inactive until the services are bound, injected and given their input templates,
        // so activation meets them fully wired.
        services.SetActive(false);
        game = &services.AddComponent<Game::GameController>();
        di.Bind(*game);
        levels = &services.AddComponent<Game::LevelController>();
        di.Bind(*levels);
        di.Bind(services.AddComponent<Game::EventUIDispatcher>());
        auto& garage = services.AddComponent<Velmor::SkinSystem::SkinSystem>();
        di.Bind("Garage", garage);
        holder = &services.AddComponent<Game::CarsHolder>();
        di.Bind(*holder);
        di.Bind(services.AddComponent<Game::KillsHandler>());
        // Runs after the binds above, so a service can ask for one that was added later than
        // itself.
        for (auto& c : services.Components()) c->Inject(di);
        holder->SetInputTemplates(Engine::TemplateRef("cars/player_input.json", content.get()),
                                  Engine::TemplateRef("bots/bot_input.json", content.get()));
        services.SetActive(true);
        destroyedSub = di.Resolve<Game::CarEvents>()->Destroyed.Subscribe([this](Game::Car&) { ++destroyed; });

        auto& progress = services.AddComponent<Game::ProgressHandler>();
        di.Bind(progress);
        BuildArena();
        SpawnZombies();
        game->StartGame();
    }

    // Shutdown comes while the pool and tweens still exist; they go next, before the scene they
    // refer to is destroyed with the other members.
    ~Match() {
        scene.Shutdown();
        pool.reset();
        tweens.reset();
    }

    // Without a player the crowd is centred on the origin. If the template fails to load, the loop
    // ends at once and no zombie is spawned.
    void SpawnZombies() {
        Engine::ContentErrors errors;
        auto tpl = content->LoadTemplate("zombies/zombie.json", errors);
        auto& root = scene.CreateEntity("Zombies");
        root.SetActive(false);
        zombies = &root.AddComponent<Game::ZombieProgressHandler>();
        root.SetActive(true);
        zombies->Inject(scene.GetContainer());
        Game::Car* player = holder->Player();
        // The player lives through the run: the match, and the walking, go on.
        if (player && player->GetHealth()) player->GetHealth()->ChangeMaxAmount(1e9f);
        Engine::Vec3 centre = player ? player->GetTransform().Position() : Engine::Vec3{0, 0, 0};
        for (int i = 0; i < zombieCount && tpl; ++i) {
            // A polar spot 8 to 40 units from the centre: a = 90 and r = 20 give an offset of (20,
            // 0, 0).
            float a = Engine::Random::Range(0.0f, 360.0f), r = Engine::Random::Range(8.0f, 40.0f);
            Engine::Vec3 at = centre + Engine::Math::AngleAxis(a, Engine::Math::UP) * Engine::Vec3{0, 0, r};
            // The ground reaches 60 units each way, so the clamp leaves a margin of 5: x = 70
            // becomes 55. Height is 0 whatever the player's is.
            at = {Engine::Math::Clamp(at.x, -55.0f, 55.0f), 0, Engine::Math::Clamp(at.z, -55.0f, 55.0f)};
            pool->Take(*tpl, at, Engine::Quat{1, 0, 0, 0}, &root);
        }
    }

    // Searches the scene on each call, so it is called outside the timed ticks.
    int Walking() const {
        int n = 0;
        for (Game::Zombie* z : scene.FindComponents<Game::Zombie>()) n += z->IsWalking();
        return n;
    }

    void BuildArena() { levels->SetLevel(Bench::BuildArena(scene, ARENA, BOTS)); }
};

void BM_MatchWithZombies(benchmark::State& state) {
    const int count = int(state.range(0));
    // With Iterations(1) this body runs once per repetition, each time on a new Match whose
    // construction is not timed.
    for (auto _ : state) {
        Match match(count);
        for (int i = 0; i < 240; ++i) match.scene.Tick(FRAME);  // they climb out and start walking
        int walkingAtStart = match.Walking();
        std::vector<double> frames;
        frames.reserve(600);
        for (int i = 0; i < 600; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            match.scene.Tick(FRAME);
            auto t1 = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        std::vector<double> sorted = frames;
        // Puts only the middle element in its place, index 300 of 600. The rest of the vector is
        // not fully sorted, so other percentiles can't be read from it.
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        double total = 0;
        for (double f : frames) total += f;
        // Manual timing expects seconds: 600 frames of 2000 µs give 1.2 s. The reported time is
        // thus the sum of the timed frames, not one frame.
        state.SetIterationTime(total / 1e6);
        state.counters["frame_median_us"] = sorted[sorted.size() / 2];
        // Compare with the end count: if fewer walk by then, the later frames carried a lighter
        // load.
        state.counters["zombies_walking_start"] = walkingAtStart;
        state.counters["zombies_walking_end"] = match.Walking();
        state.counters["cars_live"] = double(match.scene.FindComponents<Game::Car>().size());
    }
}
BENCHMARK(BM_MatchWithZombies)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
