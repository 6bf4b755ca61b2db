#pragma once
// A headless match for the benchmarks: the player and bots in the walled
// bench arena on the null renderer, optionally with health packs, crates and
// a crowd of zombies that is held at its size (dead ones are replaced from
// the pool, so the load stays the one the benchmark names). Frame timing and
// the load counters every match benchmark reports live here too. With `gl`
// the match is drawn as the game draws it: an off-screen GL window at
// 960x540, a content arena with its surroundings, the camera rig, the sun and
// the game's UI on its HUD, at the setup's render quality.
#include "bench/common/BenchArena.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/Random.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Window.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/app/GameTypes.h"
#include "game/bots/BotTypes.h"
#include "game/cars/Car.h"
#include "game/cars/CarFallChecker.h"
#include "game/match/CarsHolder.h"
#include "game/cars/Health.h"
#include "game/app/MatchServices.h"
#include "game/cars/CarEvents.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/ProgressHandler.h"
#include "game/app/ProjectScriptableInstaller.h"
#include "game/score/KillsHandler.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieProgressHandler.h"
#include "libs/skinsystem/SkinSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace Bench {

constexpr float FRAME = 1.0f / 60.0f;  // s
constexpr float ARENA = 120.0f;        // units, side of the square ground

struct MatchSetup {
    int bots = 10;
    int zombies = 0;               // the crowd held alive (0: none)
    bool items = false;            // health packs and crates on the spawn points
    bool botsAtOnce = false;       // every bot spawns at the start, not one every 2.5 s
    bool immortalPlayer = false;   // the match, and the zombies' walk, go on: no damage kills the player, and a fall puts it back
    std::string level;             // a content arena ("levels/arena_03.json") instead of the bench's walled square
    bool gl = false;               // drawn off screen on GL, the HUD over it (else the null renderer, visibility only)
    Engine::RenderQuality quality = Engine::RenderQuality::High;
};

struct Match {
    MatchSetup setup;
    std::unique_ptr<Engine::TweenSystem> tweens;
    std::unique_ptr<Engine::ObjectPool> pool;
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::PrefsStore> prefs = Engine::PrefsStore::OpenInMemory();
    Engine::PhysicsWorld physics;
    Engine::NullRenderer renderer;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> gl;
    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::UiSystem> ui;
    Engine::CameraShake shake;
    std::string error;  // why the GL frame could not be had
    Game::EventUIDispatcher* ui_events = nullptr;
    Engine::Scene scene;
    Game::GameController* game = nullptr;
    Game::LevelController* levels = nullptr;
    Game::CarsHolder* holder = nullptr;
    Engine::Entity* crowdRoot = nullptr;
    std::shared_ptr<const Engine::Template> zombieTemplate;
    std::vector<Engine::Ref<Game::Zombie>> crowd;
    int destroyed = 0;  // cars
    int zombiesReplaced = 0;
    int playerFalls = 0;  // times KeepPlayer put the player back
    Engine::Subscription destroyedSub;

    explicit Match(MatchSetup s) : setup(s) {
        Engine::Log::SetMinLevel(Engine::LogLevel::Error);
        Engine::Random::Seed(42);
        Engine::Layers::Reset();
        Engine::Layers::SetName(8, "Killer");
        Engine::Layers::SetName(9, "Crushable");
        Game::RegisterGameTypes(registry);  // every type the game's content names
        Game::RegisterBotTasks(tasks);
        content = std::make_unique<Engine::ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", registry);
        scene.SetContent(content.get());
        scene.AddSystem(physics);
        renderer.SetKeepScene(false);  // visibility only, as a headless run
        if (setup.gl) {
            Game::RegisterGameContentKinds(*content, tasks);  // the UI's graph and screens, as the game reads them
            OpenWindow();
        }
        render = std::make_unique<Engine::RenderSystem>(gl ? static_cast<Engine::Renderer&>(*gl) : renderer, content.get());
        render->SetTargetSize(960, 540);
        render->SetQuality(setup.quality);
        scene.AddSystem(*render);
        auto& di = scene.GetContainer();
        di.Bind(*render);
        di.Bind(shake);
        tweens = std::make_unique<Engine::TweenSystem>(scene);
        pool = std::make_unique<Engine::ObjectPool>(scene);
        di.Bind(*pool);
        di.Bind<Engine::PhysicsWorld>(physics);
        di.Bind(*prefs);
        di.Bind(tasks);
        if (setup.items) {
            Engine::ContentErrors errors;
            if (auto installer = content->LoadAsset<Game::ProjectScriptableInstaller>("project_installer.json", errors))
                installer->InstallBindings(di);
        }

        // The match's services, made, bound and injected once as the game does.
        const Game::MatchServices wired = Game::MatchServices::Create(
            scene, di, [](Engine::Entity& services) { services.AddComponent<Game::ProgressHandler>(); });
        game = wired.game;
        levels = wired.levels;
        holder = wired.cars;
        holder->SetInputTemplates(Engine::TemplateRef("cars/player_input.json", content.get()),
                                  Engine::TemplateRef("bots/bot_input.json", content.get()));
        if (setup.botsAtOnce) holder->SetSpawnDelay(0);
        wired.holder->SetActive(true);
        destroyedSub = di.Resolve<Game::CarEvents>()->Destroyed.Subscribe([this](Game::Car&) { ++destroyed; });

        if (setup.level.empty()) levels->SetLevel(BuildArena(scene, ARENA, setup.bots, setup.items));
        else LoadLevel();
        if (gl) BuildView();
        if (setup.zombies > 0) SpawnCrowd();
        game->StartGame();
        ui_events = wired.ui;
        if (setup.immortalPlayer)
            if (Game::Car* player = holder->Player()) {
                if (player->GetHealth()) player->GetHealth()->ChangeMaxAmount(1e9f);
                // A fall would crush it and end the match: KeepPlayer puts it back instead.
                if (auto* fall = player->GetComponent<Game::CarFallChecker>()) fall->SetEnabled(false);
            }
    }

    ~Match() {
        scene.Shutdown();
        pool.reset();
        tweens.reset();
        ui.reset();
        render.reset();
        gl.reset();  // before its window's context goes
    }

    void OpenWindow() {
        Engine::WindowOptions o;
        o.offscreen = true;
        window = Engine::Window::Open(o, &error);
        if (window) gl = Engine::GlRenderer::Create(window->IsGles(), &error);
        if (!gl) window.reset();
    }

    void LoadLevel() {
        Engine::ContentErrors errors;
        auto tpl = content->LoadTemplate(setup.level, errors);
        Engine::Entity* root = tpl ? content->Instantiate(*tpl, scene, nullptr, errors) : nullptr;
        auto* info = root ? root->GetComponent<Game::LevelInfo>() : nullptr;
        if (!info) {
            error = "no level in " + setup.level + ": " + errors.ToString();
            return;
        }
        info->_botsAmount = setup.bots;
        levels->SetLevel(*info);
    }

    /// The sun, the camera rig following the player's car and the game's UI, as the main scene has them.
    void BuildView() {
        auto& sun = scene.CreateEntity("Sun");
        sun.GetTransform().SetLocalEulerAngles({50, -35, 0});
        sun.AddComponent<Engine::Light>();
        auto& cam = scene.CreateEntity("MainCamera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Engine::Camera>().SetOrthographicSize(26);
        cam.AddComponent<Engine::CameraBrain>();
        Engine::ContentErrors errors;
        if (auto rig = content->LoadTemplate("cars/gameplay_camera.json", errors)) scene.Instantiate(*rig);
        ui = std::make_unique<Engine::UiSystem>(scene);
        ui->SetScreenSize({960, 540});
        ui->SetTextureSource(gl.get());
        ui->SetDrawEveryFrame(true);
        ui->SetWorldToScreen([this](const Engine::Vec3& world, Engine::Vec2& screen) {  // the cars' health bars
            Engine::Camera* cam = Engine::Camera::Main(scene);
            if (!cam) return false;
            const Engine::Vec3 at = cam->WorldToScreen(world);
            screen = {at.x, at.y};
            return at.z > 0;
        });
        render->AddUiLayer(&ui->DrawList());
        prefs->SetInt("privacy_viewed", 1);  // a player past the first launch's notice
        if (auto screens = content->LoadTemplate("ui/game/game_ui.json", errors)) scene.Instantiate(*screens);
    }

    /// Once the scene has run a frame: the HUD on screen (the UI's graph hears START) and the
    /// gameplay camera on the player's car, as a started match has them.
    void ShowMatch() {
        if (ui_events) ui_events->Raise("start-clicked");
        for (Engine::UIView* view : scene.FindComponents<Engine::UIView>(true)) {
            if (view->ViewName() == "MenuView") view->HideInstantly();
            if (view->ViewName() == "HudView") view->Show();
        }
        Game::Car* player = holder->Player();
        for (Engine::VirtualCamera* cam : scene.FindComponents<Engine::VirtualCamera>())
            if (player) {
                cam->SetFollow(&player->GetEntity());
                cam->SetLookAt(&player->GetEntity());
                cam->SetPriority(1);
            }
    }

    /// Ends a drawn frame as the game does (finish and swap); nothing on the null renderer.
    void Present() {
        if (!gl) return;
        gl->Finish();
        window->Swap();
    }

    void SpawnCrowd() {
        Engine::ContentErrors errors;
        zombieTemplate = content->LoadTemplate("zombies/zombie.json", errors);
        crowdRoot = &scene.CreateEntity("Zombies");
        crowdRoot->SetActive(false);
        auto& handler = crowdRoot->AddComponent<Game::ZombieProgressHandler>();
        crowdRoot->SetActive(true);
        handler.Inject(scene.GetContainer());
        for (int i = 0; i < setup.zombies; ++i) TakeZombie();
    }

    void TakeZombie() {
        if (!zombieTemplate) return;
        Game::Car* player = holder->Player();
        Engine::Vec3 centre = player ? player->GetTransform().Position() : Engine::Vec3{0, 0, 0};
        float a = Engine::Random::Range(0.0f, 360.0f), r = Engine::Random::Range(8.0f, 40.0f);
        Engine::Vec3 at = centre + Engine::Math::AngleAxis(a, Engine::Math::UP) * Engine::Vec3{0, 0, r};
        const float edge = ARENA / 2 - 5;
        at = {Engine::Math::Clamp(at.x, -edge, edge), 0, Engine::Math::Clamp(at.z, -edge, edge)};
        if (Engine::Entity* e = pool->Take(*zombieTemplate, at, Engine::Quat{1, 0, 0, 0}, crowdRoot))
            if (auto* z = e->GetComponent<Game::Zombie>()) crowd.emplace_back(z);
    }

    /// Replaces the zombies that died since the last call (they rise again somewhere near the player).
    void HoldCrowd() {
        if (setup.zombies <= 0) return;
        std::erase_if(crowd, [](const Engine::Ref<Game::Zombie>& z) { return !z || !z->IsAlive(); });
        while (int(crowd.size()) < setup.zombies) {
            TakeZombie();
            ++zombiesReplaced;
        }
    }

    /// An immortal player that fell off the arena (pushed over a wall) is put back at the centre, at rest.
    void KeepPlayer() {
        if (!setup.immortalPlayer) return;
        Game::Car* player = holder->Player();
        if (!player || player->GetTransform().Position().y > -2.0f) return;
        player->GetTransform().SetPositionAndRotation({0, 1, 0}, Engine::Quat{1, 0, 0, 0});
        if (Engine::RigidBody* body = player->PhysicsBody()) {
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
        ++playerFalls;
    }

    int ZombiesAlive() const {
        int n = 0;
        for (auto& z : crowd) n += z && z->IsAlive();
        return n;
    }
    int ZombiesWalking() const {
        int n = 0;
        for (auto& z : crowd) n += z && z->IsWalking();
        return n;
    }
    int Cars() const { return int(holder->Bots().size()) + (holder->Player() ? 1 : 0); }
};

/// Frame times of a run, in µs, and the load seen while they were taken.
inline double CpuMicros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct FrameLog {
    std::vector<double> frames;
    double cpuMicros = 0;   // CPU time of the whole process (every rasteriser thread) over the timed frames
    double mainMicros = 0;  // of the main thread alone: the game, and the vertices llvmpipe shades and bins there
    double cars = 0, zombiesAlive = 0, zombiesWalking = 0, pairs = 0;  // sums over the frames
    int carsMin = 1 << 30;  // the fewest cars seen in a frame

    /// One timed frame; the crowd is topped up after it, outside the timing.
    void Frame(Match& m) {
        const double c0 = CpuMicros(CLOCK_PROCESS_CPUTIME_ID), m0 = CpuMicros(CLOCK_THREAD_CPUTIME_ID);
        auto t0 = std::chrono::steady_clock::now();
        m.scene.Tick(FRAME);
        m.Present();
        auto t1 = std::chrono::steady_clock::now();
        cpuMicros += CpuMicros(CLOCK_PROCESS_CPUTIME_ID) - c0;
        mainMicros += CpuMicros(CLOCK_THREAD_CPUTIME_ID) - m0;
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        cars += m.Cars();
        carsMin = std::min(carsMin, m.Cars());
        zombiesAlive += m.ZombiesAlive();
        zombiesWalking += m.ZombiesWalking();
        pairs += m.physics.BroadphasePairs();
        m.HoldCrowd();
        m.KeepPlayer();
    }

    double CpuPerFrame() const { return frames.empty() ? 0 : cpuMicros / double(frames.size()); }  // µs

    double Quantile(double q) const {
        std::vector<double> sorted = frames;
        auto k = sorted.begin() + long(double(sorted.size() - 1) * q);
        std::nth_element(sorted.begin(), k, sorted.end());
        return *k;
    }

    /// The median frame as the iteration's time, and the load as averages over the timed frames.
    void Report(benchmark::State& state) const {
        if (frames.empty()) return;
        const double n = double(frames.size());
        state.SetIterationTime(Quantile(0.5) / 1e6);
        state.counters["frame_median_us"] = Quantile(0.5);
        state.counters["frame_p90_us"] = Quantile(0.9);
        // The work a frame costs, summed over threads: steadier than the wall clock on a busy machine.
        state.counters["cpu_per_frame_us"] = cpuMicros / n;
        // The main thread's part runs before the rasteriser threads get the frame: it does not
        // shrink with more of them, the rest shares out among them.
        state.counters["main_cpu_per_frame_us"] = mainMicros / n;
        state.counters["cars"] = cars / n;
        state.counters["cars_min"] = carsMin;
        state.counters["zombies_alive"] = zombiesAlive / n;
        state.counters["zombies_walking"] = zombiesWalking / n;
        state.counters["broadphase_pairs"] = pairs / n;
    }
};

/// Plays `warmUp` frames untimed, then `frames` timed ones: the log of those.
inline FrameLog PlayFrames(Match& match, int warmUp, int frames) {
    FrameLog ignored;
    for (int i = 0; i < warmUp; ++i) ignored.Frame(match);
    FrameLog log;
    log.frames.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) log.Frame(match);
    return log;
}

}  // namespace Bench
