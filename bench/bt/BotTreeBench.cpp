// Ticks the content's bot tree for 10 bots in a walled arena. The world runs
// a few seconds first so that the bots are spread out and chasing, swerving
// and roaming. Each iteration of the first benchmark lets the world run a
// frame untimed, then times one tick of every bot's tree in a fresh frame
// (so the bots' one physics look per frame is counted); the second times a
// whole frame of the scene (physics, cars and trees) for comparison.
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/bots/BotInput.h"
#include "game/bots/BotTypes.h"
#include "game/cars/Car.h"
#include "game/cars/CarCollision.h"
#include "game/cars/Health.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Vec3;

Vec3 Dir(float degrees) {
    float r = degrees * Engine::Math::DEG2RAD;
    return {std::sin(r), 0.0f, std::cos(r)};
}

struct BotArena {
    static constexpr int BOTS = 10;
    static constexpr float HALF = 50.0f;  // units from the centre to each wall

    Engine::Scene scene;
    Engine::PhysicsWorld physics;
    Engine::TaskRegistry tasks;
    Engine::ComponentRegistry components;
    std::unique_ptr<Engine::ContentLibrary> library;
    std::vector<Engine::BehaviourTree*> trees;

    BotArena() {
        Engine::Log::SetMinLevel(Engine::LogLevel::Error);
        Engine::Layers::Reset();
        Engine::Layers::SetName(8, "Killer");
        Engine::Random::Seed(3);
        scene.AddSystem(physics);
        auto& di = scene.GetContainer();
        di.Bind<Engine::PhysicsWorld>(physics);
        Game::RegisterBotTasks(tasks);
        di.Bind(tasks);
        Engine::RegisterBehaviourTreeTypes(components);
        Game::RegisterBotTypes(components);
        library = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", components);
        scene.SetContent(library.get());
        auto& services = scene.CreateEntity("Services");
        auto& game = services.AddComponent<Game::GameController>();
        di.Bind(game);
        auto& levels = services.AddComponent<Game::LevelController>();
        di.Bind(levels);

        Box({0, -0.5f, 0}, {4 * HALF, 1, 4 * HALF});
        for (float s : {-1.0f, 1.0f}) {
            Box({s * HALF, 2, 0}, {1, 4, 2 * HALF});
            Box({0, 2, s * HALF}, {2 * HALF, 4, 1});
        }
        auto& root = scene.CreateEntity("Level");
        auto& points = scene.CreateEntity("CarSpawnPoints", &root);
        for (int i = 0; i < BOTS; ++i)
            scene.CreateEntity("P", &points).GetTransform().SetPosition(Dir(i * 36.0f) * 35.0f);
        auto& level = root.AddComponent<Game::LevelInfo>();
        levels.SetLevel(level);

        for (int i = 0; i < BOTS; ++i) MakeBot(i);
        game.StartGame();
        scene.Advance(8.0f);  // past the start delay: bots spread, chase and roam
    }

    void Box(const Vec3& center, const Vec3& size) {
        auto& e = scene.CreateEntity("Box");
        e.GetTransform().SetPosition(center);
        e.AddComponent<Engine::BoxCollider>().SetSize(size);
    }

    void MakeBot(int i) {
        auto& e = scene.CreateEntity("Bot");
        e.SetActive(false);
        e.SetLayer(8);
        e.GetTransform().SetPositionAndRotation(Dir(i * 36.0f) * 35.0f + Vec3(0, 0.6f, 0),
                                                Engine::Math::AngleAxis(i * 36.0f + 180.0f, Engine::Math::UP));
        auto& rb = e.AddComponent<Engine::RigidBody>();
        rb.SetMass(300);
        rb.SetDrag(2.4f);
        rb.SetAngularDrag(4);
        rb.SetCanSleep(false);
        rb.SetConstraints(Engine::Constraints::FREEZE_ROTATION_X | Engine::Constraints::FREEZE_ROTATION_Z);
        e.AddComponent<Engine::BoxCollider>().SetSize({2, 1, 4});
        e.AddComponent<Game::Health>();
        auto& car = e.AddComponent<Game::Car>();
        e.AddComponent<Game::CarCollision>();
        e.SetActive(true);
        car.SetSpeed(70);
        car.SetControl(200);
        Engine::ContentErrors errors;
        auto tpl = library->LoadTemplate("bots/bot_input.json", errors);
        Engine::Entity* input = tpl ? library->Instantiate(*tpl, scene, &e, errors) : nullptr;
        if (!input) {
            errors.LogAll("BotTreeBench");
            return;
        }
        input->GetComponent<Game::BotInput>()->Setup(i % 2 == 0);
        trees.push_back(input->GetComponent<Engine::BehaviourTree>());
    }
};

void BM_TickTenBotTrees(benchmark::State& state) {
    BotArena arena;
    if (arena.trees.size() != BotArena::BOTS) return state.SkipWithError("the bot input template did not load");
    for (auto _ : state) {
        state.PauseTiming();
        arena.scene.Tick(1.0f / 60.0f);            // the world moves on (the trees tick in it too)
        arena.scene.GetTime().BeginFrame(0.0f);    // a new frame of no time: the bots look again
        state.ResumeTiming();
        for (Engine::BehaviourTree* t : arena.trees) t->Tree()->Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TickTenBotTrees)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTenBots(benchmark::State& state) {
    BotArena arena;
    for (auto _ : state) arena.scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithTenBots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
