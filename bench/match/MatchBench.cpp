// A 60-second match of the player and 10 bots driven by their behaviour tree,
// headless on the null renderer: the cost of one frame (every component's
// update, the bots' trees, the physics steps and the render system's
// gathering), as a median over the 3600 frames of the match.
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

// The simulated step, fixed however long a tick really takes: 3600 ticks of 1/60 s make the 60 s
// of game time.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int BOTS = 10;
constexpr float ARENA = 120.0f;  // units, side of the square ground

// One whole match, playable once built. Members are destroyed in reverse order, so the
// subscription ends first and the scene goes before the physics, renderer and content it was
// handed. The raw pointers refer to components of the services entity and own nothing. The
// subscription's callback captures this, so a Match must stay where it was built.
struct Match {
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

    Match() {
        Engine::Log::SetMinLevel(Engine::LogLevel::Error);
        // The same seed for each match, so that every repetition draws from the same random
        // sequence.
        Engine::Random::Seed(42);
        // Layer names are global and outlive a match, so each one starts from a cleared table.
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
        di.Bind<Engine::PhysicsWorld>(physics);
        Game::MatchServices::BindEvents(di);
        di.Bind(*prefs);
        di.Bind(tasks);

        auto& services = scene.CreateEntity("Services");
        // Kept inactive until its components are added, bound and injected; activating it earlier
        // would let them start without their dependencies.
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
        // Runs after the last Bind, so a component can resolve one that was added after it.
        for (auto& c : services.Components()) c->Inject(di);
        holder->SetInputTemplates(Engine::TemplateRef("cars/player_input.json", content.get()),
                                  Engine::TemplateRef("bots/bot_input.json", content.get()));
        services.SetActive(true);
        // Counts any car, the player's included. Subscribed before StartGame so that no loss is
        // missed.
        destroyedSub = di.Resolve<Game::CarEvents>()->Destroyed.Subscribe([this](Game::Car&) { ++destroyed; });

        BuildArena();
        game->StartGame();
    }

    // With 10 bots this lays out 11 car spawn points on a ring of radius 120 * 0.35 = 42 units.
    // The items argument stays false, so there are no health packs or crates.
    void BuildArena() { levels->SetLevel(Bench::BuildArena(scene, ARENA, BOTS)); }
};

void BM_Match60s(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh match per iteration; building and destroying it stay out of the result, as only
        // the ticks below are timed.
        Match match;
        std::vector<double> frames;
        frames.reserve(3600);
        for (int i = 0; i < 3600; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            match.scene.Tick(FRAME);
            auto t1 = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        std::vector<double> sorted = frames;
        // Puts just the middle element in its sorted place, cheaper than a full sort. For 3600
        // frames that is index 1800, the upper of the two middle values.
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        double median = sorted[sorted.size() / 2];
        double total = 0;
        for (double f : frames) total += f;
        // The iteration's time is the sum of the ticks, converted from µs to the seconds the
        // library expects: 3600 frames of 500 µs give 1.8 s, shown as 1800 ms.
        state.SetIterationTime(total / 1e6);
        state.counters["frame_median_us"] = median;
        state.counters["frame_max_us"] = *std::max_element(frames.begin(), frames.end());
        // Read once after the last frame, so it is the count at the end of the match and not an
        // average.
        state.counters["cars_live"] = double(match.scene.FindComponents<Game::Car>().size());
        state.counters["cars_destroyed"] = match.destroyed;
    }
}
// Manual time makes the library report the value given to SetIterationTime. The counters are
// assigned, not summed, so with more than one iteration they would describe only the last match;
// the spread comes from the repetitions instead.
BENCHMARK(BM_Match60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
