#include "game/app/GameApp.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/camera/CameraShake.h"
#include "engine/render/RenderQuality.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/FileProblem.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/FullscreenSwitch.h"
#include "engine/device/LoggedLinks.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/QuitRequest.h"
#include "engine/device/TerminationSignal.h"
#include "engine/device/SdlHaptics.h"
#include "engine/device/SdlLinks.h"
#include "engine/device/SilentHaptics.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/random/Random.h"
#include "engine/render/FrameLimiter.h"
#include "engine/render/GlRenderer.h"
#include "game/app/BuildInfo.h"
#include "game/app/WindowPlacement.h"
#include "game/tooling/FrameTimeLog.h"
#include "game/tooling/QualityAutoPick.h"
#include "game/ui/UISettings.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UIView.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameTypes.h"
#include "game/tooling/HeadlessReport.h"
#include "game/tooling/RewardScreensPilot.h"
#include "game/tooling/RunRecorder.h"
#include "game/tooling/Scenario.h"
#include "game/tooling/ScenarioRunner.h"
#include "game/tooling/TraceWriter.h"
#include "game/app/TweenSystemFactory.h"
#include "game/bots/BotTypes.h"
#include "game/flow/AsyncTemplateLoad.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/LoadingScreenSystem.h"
#include "game/app/ProjectScriptableInstaller.h"
#include "game/services/Analytic.h"
#include "game/services/GameFreeze.h"
#include "game/ui/UIPauseMenu.h"
#include "game/services/EngineAnalyticsService.h"
#include "game/services/MobileAnalyticsClient.h"
#include "game/services/StandInAdNetwork.h"
#include "game/ui/UIDeathView.h"
#include "libs/debugtool/PerfSources.h"
#include "libs/debugtool/DebugTool.h"
#include "libs/debugtool/QuitHook.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>


namespace fs = std::filesystem;

namespace Game {
namespace {
constexpr const char* WHO = "GameApp";
constexpr float MAIN_SCENE_TIMEOUT = 10.0f;  // s of game time for the main scene to arrive
constexpr float AUTOPLAY_MENU_WAIT = 1.0f;   // s in the menu before an unscripted run starts the next match
constexpr const char* DEBUG_PANEL = "debug/debug_panel.json";
constexpr const char* APP_ICON = "icons/wreckyard.png";  // the window's icon, rendered by render-icons
constexpr Engine::Key FULLSCREEN_KEY = Engine::Key::F11;
constexpr float AUTOPLAY_STOP_WAIT = 2.0f;   // s on the death or win screen before its button is pressed
constexpr float AUTOPLAY_SECOND_CHANCE = 0.25f;  // share of deaths after which the autopilot takes the second chance
struct ScreenButton {
    const char* view;    // the screen's view
    const char* button;  // the button's path inside it
};
constexpr ScreenButton DEATH_CONTINUE{"DeathView", "Panel/ContinueButton"};
constexpr ScreenButton DEATH_SECOND_CHANCE{"DeathView", "Panel/SecondChanceButton"};
constexpr ScreenButton DEATH_RECEIVE{"DeathView", "Panel/ReceiveButton"};  // in CONTINUE's place with a full box
constexpr const char* REWARD_CONTINUE = "RewardContinueButton";            // the opened box's reward panel

// Presses a shown screen's button as the player would; false when it is not there to press.
bool Press(Engine::Scene& scene, const ScreenButton& b) {
    // A view without the child, or a button whose Click() returns false, does not end the search:
    // a later view of the same name may still take the press.
    for (Engine::UIView* view : scene.FindComponents<Engine::UIView>())
        if (view->ViewName() == b.view)
            if (Engine::Entity* e = view->GetEntity().FindChild(b.button))
                if (auto* button = e->GetComponent<Engine::Button>(); button && button->Click()) return true;
    return false;
}

// The stand-in network's ad on screen, if any (kept once found).
StandInAdNetwork* AdNetwork(Engine::Ref<StandInAdNetwork>& kept, Engine::Scene& scene) {
    if (!kept) kept = scene.FindComponent<StandInAdNetwork>(true);
    return kept.Get();
}

// The death screen's way on: RECEIVE when the full box put it in CONTINUE's place.
const ScreenButton& DeathOnward(Engine::Scene& scene) {
    // A RECEIVE button that exists but is inactive in the hierarchy does not count. The result
    // refers to one of the constants above, which lets Loop tell RECEIVE apart by its address.
    for (Engine::UIView* view : scene.FindComponents<Engine::UIView>())
        if (view->ViewName() == DEATH_RECEIVE.view)
            if (Engine::Entity* e = view->GetEntity().FindChild(DEATH_RECEIVE.button); e && e->ActiveInHierarchy())
                return DEATH_RECEIVE;
    // Returned without a look at whether the button is there; Press finds that out and reports
    // false.
    return DEATH_CONTINUE;
}
}  // namespace

// Declared in the order they are made; torn down by hand in reverse (see ~GameApp).
struct GameApp::Parts {
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::FolderLock> folderLock;  // let go last, after every store is closed
    std::unique_ptr<Engine::PrefsStore> prefs;
    std::unique_ptr<MobileAnalyticsClient> mobileAnalytics;
    std::unique_ptr<EngineAnalyticsService> engineAnalytics;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Haptics> haptics;
    std::unique_ptr<Engine::Links> links;
    Engine::NetworkReachability network;
    Engine::DeviceInfo device;
    Engine::QuitRequest quit;
    Engine::FullscreenSwitch fullscreen;
    std::unique_ptr<Engine::Renderer> renderer;
    Engine::Input input;
    Engine::ScriptedInput scripted{input};
    std::unique_ptr<Engine::SdlInput> sdlInput;
    std::unique_ptr<Engine::InputSystem> inputSystem;
    Engine::PhysicsWorld physics;
    Engine::CameraShake shake;
    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::SceneSystem> tweens;
    std::unique_ptr<Engine::ObjectPool> pool;  // zombies
    std::unique_ptr<Engine::UiSystem> ui;
    std::unique_ptr<ScenarioRunner> runner;
    bool background = false;      // the app is off the screen
    double backgroundUntil = -1;  // device time a scripted background ends; < 0: the system's call
    std::unique_ptr<GameFreeze> freeze;  // the clock and the sound, held by the background and the pause
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<HeadlessReport> report;  // headless autopilot runs
    FrameTimeLog frameTimes;  // a window's frame times, in the log every few seconds
    std::unique_ptr<QualityAutoPick> qualityPick;  // a window's first launch: the quality from the frame times
    std::unique_ptr<RunRecorder> recorder;
    bool autopilot = false;  // the bot driver plays match after match (headless without a script, or a script asks)
    RewardScreensPilot rewardPilot;  // the autopilot's hands on the won level's screens
    float rewardPilotSince = -1;     // the stop its visit began at
    float maxMatchSeconds = 0;
    std::vector<Engine::Subscription> subs;
    Velmor::DebugTool::QuitHook debugQuit;  // the panel's wipe action quits through the device's quit request
    Velmor::DebugTool::PerfSources perf;
    bool panelBuilt = false;
    int matchesFinished = 0;
    float startedAt = -1;    // s of game time of the running match
    float menuSince = 0;     // s of game time the menu was entered
    float stoppedSince = -1; // s of game time of the last stop
    bool receivedReward = false;  // the autopilot opened a full box: on past its panels next
    Engine::Ref<StandInAdNetwork> adNetwork;  // the ads the autopilot watches to their end
    Engine::Ref<UIDeathView> deathView;
    bool gaveUp = false;
    int screensGivenUp = 0;  // screens the autopilot could not play on (each an error; the run fails)
    bool pausedForever = false;  // a script left the game paused with steps still to come
};

GameApp::GameApp(GameOptions options) : _options(std::move(options)), _parts(std::make_unique<Parts>()) {}

GameApp::~GameApp() {
    Parts& p = *_parts;
    // Subscriptions go first, so that no event raised during the teardown runs a callback on parts
    // that are already gone.
    p.subs.clear();
    p.recorder.reset();
    p.report.reset();
    // Setup may have returned before the scene was made, so a null scene is a normal case here.
    if (p.scene) p.scene->Shutdown();
    p.trace.reset();
    p.runner.reset();
    p.ui.reset();
    p.tweens.reset();
    p.pool.reset();
    // Detaching needs both sides alive, hence before either the scene or the audio is reset.
    if (p.audio && p.scene) p.audio->Detach(*p.scene);
    p.scene.reset();
    p.audio.reset();
    // The Analytic bound in the scene's container was given raw pointers to both back-ends, so
    // they may go only after the scene.
    p.engineAnalytics.reset();
    p.mobileAnalytics.reset();  // delivers what is left
}

Engine::Scene* GameApp::GetScene() const { return _parts->scene.get(); }
int GameApp::MatchesFinished() const { return _parts->matchesFinished; }

const std::vector<float>* GameApp::CapturedAudio() const {
    // Null before Setup has made the audio, or when the audio has no capture device. The samples
    // belong to that device, so the pointer must not be used after this GameApp is destroyed.
    Engine::OpenAlDevice* capture = _parts->audio ? _parts->audio->CaptureDevice() : nullptr;
    return capture ? &capture->Captured() : nullptr;
}

int GameApp::Run() {
    if (int code = Setup(); code != 0) return code;
    const auto wallStart = std::chrono::steady_clock::now();
    const bool arrived = Loop();
    if (_parts->window && !_parts->window->Offscreen()) WindowPlacement::Store(*_parts->prefs, *_parts->window);
    const bool recorded = SaveRecording();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    if (_parts->report) {
        _parts->report->PrintSummary();
        _parts->report->PrintSpeed(_parts->scene->GetTime().NowPrecise(), wall.count());
    }
    if (!arrived || !recorded || _parts->pausedForever) return 1;
    if (_parts->runner && _parts->runner->Failed()) return 1;  // the error says which step
    if (_parts->screensGivenUp > 0) {
        Engine::Log::Error(WHO, "The autopilot gave up on " + std::to_string(_parts->screensGivenUp) +
                                    " screen(s) it could not play on");
        return 1;
    }
    // A run asked for matches fails when it played fewer (quit early, or stuck in the menu).
    if (_options.matches > 0 && _parts->matchesFinished < _options.matches) {
        Engine::Log::Error(WHO, "Played " + std::to_string(_parts->matchesFinished) + " of the " +
                                    std::to_string(_options.matches) + " matches asked for");
        return 1;
    }
    return 0;
}

int GameApp::Setup() {
    Parts& p = *_parts;
    const GameOptions& o = _options;
    if (o.contentDir.empty() || !fs::is_directory(o.contentDir)) {
        Engine::Log::Error(WHO, "No content folder at '" + o.contentDir + "': " +
                                    (o.contentDir.empty() || !fs::exists(o.contentDir) ? "no such folder" : "not a folder"));
        return 1;
    }
    std::error_code ec;
    if (o.dataDir.empty() || (!fs::create_directories(o.dataDir, ec) && !fs::is_directory(o.dataDir))) {
        Engine::Log::Error(WHO, "Cannot use the data folder '" + o.dataDir + "'");
        return 1;
    }
    // One game per data folder: a second one would overwrite the first one's progress.
    p.folderLock = std::make_unique<Engine::FolderLock>(fs::path(o.dataDir) / LOCK_FILE);
    if (p.folderLock->GetState() == Engine::FolderLock::State::InUse) {
        Engine::Log::Error(WHO, "another Wreckyard is using " + o.dataDir);
        return EXIT_FOLDER_IN_USE;
    }
    if (!o.logFile.empty()) {
        if (std::string error; !Engine::LogFile::Open(o.logFile, &error))
            Engine::Log::Warning(WHO, "No log file this run: " + error);
        for (const std::string& line : o.logHeader) Engine::LogFile::Detail("wreckyard", line);
    }
    // The script is checked as a whole before anything runs.
    std::optional<Scenario> scenario;
    if (!o.scriptFile.empty()) {
        Engine::ContentErrors errors;
        scenario = Scenario::Load(o.scriptFile, errors);
        if (!scenario) {
            errors.LogAll(WHO);
            return 1;
        }
    }
    const long long seed = scenario && scenario->seed ? *scenario->seed : o.seed;
    Engine::Random::Seed(static_cast<uint64_t>(seed));
    // A headless run without a script plays on the autopilot; a script asks for it in a window too.
    p.autopilot = scenario ? scenario->autopilot : o.headless;
    p.maxMatchSeconds = scenario && scenario->maxMatchSeconds > 0 ? scenario->maxMatchSeconds : o.maxMatchSeconds;
    // Who plays on the autopilot: the script's choice (a replay's), else the command line's.
    const std::string player = scenario && !scenario->player.empty() ? scenario->player : o.player;
    AsyncTemplateLoad::SetFixedArrival(o.headless);
    LoadingScreenSystem::SetApplicationVersion(BuildInfo::VersionLine());

    RegisterGameTypes(p.registry);
    RegisterBotTasks(p.tasks);
    p.content = std::make_unique<Engine::ContentLibrary>(fs::absolute(o.contentDir), p.registry);
    RegisterGameContentKinds(*p.content, p.tasks);
    {
        Engine::ContentErrors errors;
        if (!ApplyProjectPhysics(*p.content, &p.physics, errors)) {
            errors.LogAll(WHO);
            return 1;
        }
    }
    p.prefs = Engine::PrefsStore::Open(fs::path(o.dataDir) / "prefs.sqlite");
    if (p.prefs->IsNewerLayout()) {
        Engine::Log::Error(WHO, "the saved progress in " + o.dataDir +
                                    " was written by a newer Wreckyard: it is left as it is (play it with that version)");
        return EXIT_NEWER_SAVE;
    }
    p.mobileAnalytics = std::make_unique<MobileAnalyticsClient>(o.dataDir);
    p.mobileAnalytics->Activate();
    p.engineAnalytics = EngineAnalyticsService::Open(o.dataDir);

    // A window for the windowed game, an off-screen one for a headless screenshot.
    if (!o.headless || !o.screenshotFile.empty()) {
        Engine::WindowOptions wo;
        wo.title = "Wreckyard";
        wo.width = o.width;
        wo.height = o.height;
        wo.offscreen = o.headless;
        wo.gles = o.gles;
        if (!o.headless) wo = WindowPlacement::Restore(*p.prefs, wo, o.sizeGiven);
        if (const fs::path icon = fs::path(o.contentDir) / APP_ICON; !o.headless && fs::exists(icon)) wo.iconFile = icon.string();
        std::string error;
        p.window = Engine::Window::Open(wo, &error);
        if (p.window && !p.window->Offscreen() && p.window->FitOnDesktop())
            Engine::Log::Info(WHO, "The stored window did not fit on the desktop: moved and made smaller");
        if (p.window) {
            auto gl = Engine::GlRenderer::Create(p.window->IsGles(), &error);
            if (gl) {
                Engine::Log::Info(WHO, "Drawing on " + p.window->Description());
                p.renderer = std::move(gl);
            } else {
                p.window.reset();
            }
        }
        if (!p.renderer && !o.headless) {
            Engine::Log::Error(WHO, "No window: " + error + " (run with --headless to play without a display)");
            return 2;
        }
        // The window's game quits on SIGTERM as it does on its own quit request (after the window, whose
        // library sets up signals of its own).
        if (!o.headless) Engine::TerminationSignal::Install();
        if (!p.renderer) Engine::Log::Error(WHO, "No off-screen renderer for the screenshot: " + error);
    }
    if (!p.renderer) {
        // Headless without pixels: the render system decides what is visible and draws nothing.
        auto null = std::make_unique<Engine::NullRenderer>();
        null->SetKeepScene(false);
        p.renderer = std::move(null);
    }
    if (!o.headless) {
        p.sdlInput = std::make_unique<Engine::SdlInput>(p.input);
        p.sdlInput->SetMousePlaysFinger(o.touch);
    }
    // Device services: the desktop forms in a window, the silent ones headless.
    if (o.headless) {
        p.haptics = std::make_unique<Engine::SilentHaptics>();
        p.links = std::make_unique<Engine::LoggedLinks>();
    } else {
        p.haptics = std::make_unique<Engine::SdlHaptics>();
        p.links = std::make_unique<Engine::SdlLinks>();
    }
    p.inputSystem = std::make_unique<Engine::InputSystem>(p.input, o.headless ? &p.scripted : nullptr);
    p.render = std::make_unique<Engine::RenderSystem>(*p.renderer, p.content.get());
    if (p.window && !p.window->Offscreen()) {
        p.render->SetWindow(p.window.get());
        p.sdlInput->SetScreenSize(p.window->Width(), p.window->Height());
    } else {
        p.render->SetTargetSize(o.width, o.height);
        p.input.SetScreenSize(o.width, o.height);
    }
    ApplyQuality();
    p.audio = o.headless && o.captureAudio ? Engine::AudioSystem::CreateCapture()
              : o.headless             ? Engine::AudioSystem::CreateForHeadless()
                                       : Engine::AudioSystem::CreateDefault();

    p.scene = std::make_unique<Engine::Scene>();
    Engine::Scene& scene = *p.scene;
    scene.SetContent(p.content.get());
    // The run's analytics with both back-ends, before anything that sends or listens.
    scene.GetContainer().BindShared(std::make_shared<Analytic>(p.mobileAnalytics.get(), p.engineAnalytics.get()));
    if (scenario) {
        p.runner = std::make_unique<ScenarioRunner>(std::move(*scenario), p.scripted);
        scene.AddSystem(*p.runner);  // before the input, so a step's input lands in the same frame
    }
    p.recorder = std::make_unique<RunRecorder>(scene, p.input, seed, p.autopilot, p.maxMatchSeconds);
    if (p.autopilot) p.recorder->SetPlayer(player);
    if (p.runner) p.runner->OnApplied([&p](const ScenarioStep& step, double at) { p.recorder->Note(step, at); });
    if (p.runner) p.runner->OnBackground([this](float seconds) { EnterBackground(seconds); });
    if (p.runner) p.runner->OnLowMemory([this] { DropCaches(); });
    if (p.runner) p.runner->OnFocusLost([this] { LoseFocus(); });
    scene.AddSystem(*p.inputSystem);
    p.ui = std::make_unique<Engine::UiSystem>(scene);
    p.ui->ReadPointerFrom(p.input);
    p.ui->SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    if (!o.safeArea.empty()) {
        const std::optional<Engine::UiInsets> insets = Engine::UiInsets::Parse(o.safeArea);
        if (!insets) {
            Engine::Log::Error(WHO, "The safe area '" + o.safeArea +
                                        "' is not \"top,right,bottom,left\" (or one number) in px, none negative");
            return 1;
        }
        p.ui->SetSafeInsets(*insets);
    }
    p.ui->SetTextureSource(p.renderer.get());
    // World-space canvases (the cars' health bars) follow their point through the main camera.
    p.ui->SetWorldToScreen([&scene](const Engine::Vec3& world, Engine::Vec2& screen) {
        Engine::Camera* cam = Engine::Camera::Main(scene);
        if (!cam) return false;
        const Engine::Vec3 at = cam->WorldToScreen(world);
        screen = {at.x, at.y};
        return at.z > 0;
    });
    scene.AddSystem(p.physics);
    p.tweens = MakeTweenSystem(scene);
    p.audio->Attach(scene);
    p.audio->LoadContent(*p.content);
    scene.AddSystem(*p.render);
    if (p.window) {
        p.ui->SetDrawEveryFrame(true);
        p.render->AddUiLayer(&p.ui->DrawList());
    }
    if (!o.screenshotFile.empty()) p.render->ScheduleScreenshot(o.screenshotFile, o.screenshotAt);
    if (p.autopilot) {
        const std::optional<PlayerModel> model = PlayerModel::Named(player);
        if (!model) Engine::Log::Error(WHO, "No player model '" + player + "' (" + PlayerModel::Names() + "): the autopilot plays");
        p.report = std::make_unique<HeadlessReport>(scene, /*autopilot*/ true, o.quiet ? nullptr : stdout, model.value_or(PlayerModel{}));
    }
    if (!o.traceFile.empty()) {
        p.trace = std::make_unique<TraceWriter>(scene, o.traceFile);
        if (!p.trace->IsOpen()) {
            Engine::Log::Error(WHO, "Cannot write the trace '" + o.traceFile + "': " + Engine::WhyUnwritable(o.traceFile));
            return 1;
        }
        scene.AddSystem(*p.trace);
    }

    Engine::Container& di = scene.GetContainer();
    p.freeze = std::make_unique<GameFreeze>(scene.GetTime(), p.audio.get());
    di.Bind(*p.freeze);
    di.Bind(*p.prefs);
    di.Bind<Engine::PhysicsWorld>(p.physics);
    di.Bind(p.input);
    di.Bind(p.tasks);
    di.Bind(p.shake);
    di.Bind(*p.render);
    p.pool = std::make_unique<Engine::ObjectPool>(scene);
    di.Bind(*p.pool);
    std::string applicationId;
    p.debugQuit.Quit = [&p] { p.quit.Quit(); };
    di.Bind(p.debugQuit);
    BindPerfSources();
    if (p.content->Exists(PROJECT_INSTALLER)) {
        Engine::ContentErrors errors;
        if (auto installer = p.content->LoadAsset<ProjectScriptableInstaller>(PROJECT_INSTALLER, errors)) {
            installer->InstallBindings(di);
            applicationId = installer->ApplicationId();
        } else {
            errors.LogAll(WHO);
        }
    }
    p.device = Engine::DeviceInfo(Engine::DeviceInfo::CurrentPlatform(), applicationId, BuildInfo::VersionLine());
    di.Bind<Engine::Haptics>(*p.haptics);
    di.Bind<Engine::Links>(*p.links);
    di.Bind(p.network);
    di.Bind(p.device);
    di.Bind(p.quit);
    BindFullscreen();
    p.subs.push_back(p.quit.Quitting().Subscribe([&p] {
        Engine::Log::Info(WHO, "Quitting: the run ends after this frame");
        if (p.trace) p.trace->Write({{"kind", "app"}, {"state", "quit"}});
    }));

    Engine::ContentErrors errors;
    auto loading = p.content->LoadTemplate(LOADING_SCENE, errors);
    if (!loading || !p.content->Instantiate(*loading, scene, nullptr, errors)) {
        errors.LogAll(WHO);
        Engine::Log::Error(WHO, std::string("The loading scene '") + LOADING_SCENE + "' cannot be built");
        return 1;
    }
    return 0;
}

void GameApp::BindFullscreen() {
    Parts& p = *_parts;
    Engine::Window* window = p.window && !p.window->Offscreen() ? p.window.get() : nullptr;
    // Headless there is no window: the switch is only kept, for the next windowed launch.
    p.fullscreen.Reset(window ? window->IsFullscreen() : p.prefs->GetInt(WindowPlacement::FULLSCREEN, 0) == 1);
    p.fullscreen.SetApply([window](bool on) { return !window || window->SetFullscreen(on); });
    p.subs.push_back(p.fullscreen.Changed().Subscribe([&p, window](bool on) {
        if (window) WindowPlacement::Store(*p.prefs, *window);
        else p.prefs->SetInt(WindowPlacement::FULLSCREEN, on ? 1 : 0);
        Engine::Log::Info(WHO, on ? "Fullscreen" : "In a window");
        if (p.trace) p.trace->Write({{"kind", "window"}, {"fullscreen", on}});
    }));
    p.scene->GetContainer().Bind(p.fullscreen);
}

void GameApp::BindPerfSources() {
    Parts& p = *_parts;
    Velmor::DebugTool::PerfSources& s = p.perf;
    Engine::Renderer* renderer = p.renderer.get();
    s.drawCalls = [renderer] { return renderer->Stats().drawCalls; };
    s.triangles = [renderer] {
        const Engine::RenderStats& r = renderer->Stats();
        return r.meshTriangles + r.worldTriangles + r.uiTriangles;
    };
    s.physicsBodies = [&p] { return p.physics.BodyCount(); };
    s.physicsStepMs = [&p] { return p.physics.LastStepMs(); };
    s.liveEntities = [&p] { return static_cast<int>(p.scene->EntityCount()); };
    s.voicesPlaying = [&p] { return p.audio->PlayingCount(); };
    s.mixerPeak = [&p] { return p.audio->PeakGain(); };
    s.platform = std::string(p.window ? (p.window->IsGles() ? "Linux, GLES 3" : "Linux, GL 3.3") : "Linux, no renderer");
#ifdef NDEBUG
    s.build = "Wreckyard " + BuildInfo::VersionLine() + " release";
#else
    s.build = "Wreckyard " + BuildInfo::VersionLine() + " debug";
#endif
    p.scene->GetContainer().Bind(s);
}

void GameApp::BuildDebugPanel() {
    Parts& p = *_parts;
    // Set before the attempt, so a panel that cannot be built is logged once and not tried again
    // in each following frame.
    p.panelBuilt = true;
    Engine::ContentErrors errors;
    auto tpl = p.content->LoadTemplate(DEBUG_PANEL, errors);
    if (!tpl || !p.content->Instantiate(*tpl, *p.scene, nullptr, errors)) {
        errors.LogAll(WHO);
        Engine::Log::Error(WHO, std::string("The debug panel '") + DEBUG_PANEL + "' cannot be built");
    }
    // A tester keeps the run so far as a replay, to attach to a bug report.
    Velmor::DebugTool::DebugTool::CreateButton([this] { SaveReplay(); }, "Save replay", false);
}

void GameApp::SaveReplay() {
    Parts& p = *_parts;
    if (!p.recorder || !p.scene) return;
    const fs::path file = fs::path(_options.dataDir) / "replays" /
                          ("replay-" + std::to_string(p.scene->GetTime().FrameCount()) + ".json");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (p.recorder->Save(file.string(), p.scene->GetTime().NowPrecise(), &error))
        Engine::Log::Info(WHO, "The replay so far is in " + file.string());
    else
        Engine::Log::Error(WHO, "The replay was not saved: " + error);
}

// The first source that parses wins: the option, then the stored setting, then measuring. An
// option is not written to the prefs, so starting once with "high" leaves a stored "low" as it
// was. A headless run with neither keeps the render system's own setting.
void GameApp::ApplyQuality() {
    Parts& p = *_parts;
    std::optional<Engine::RenderQuality> quality = Engine::ParseRenderQuality(_options.quality);
    if (!quality) {
        const std::string stored = p.prefs->GetString(UISettings::QUALITY);
        quality = Engine::ParseRenderQuality(stored);
        // Nothing stored is the ordinary first launch and passes without a word; the warning is
        // for a stored text that does not parse.
        if (!quality && !stored.empty())
            Engine::Log::Warning(WHO, "The stored render quality '" + stored + "' is not low, medium or high: measuring again");
    }
    if (quality) p.render->SetQuality(*quality);
    else if (p.window && !p.window->Offscreen()) p.qualityPick = std::make_unique<QualityAutoPick>();
}

bool GameApp::AdOnScreen(Parts& p, Engine::Scene& scene) {
    StandInAdNetwork* ads = AdNetwork(p.adNetwork, scene);
    return ads && ads->IsShowing();
}

void GameApp::CloseAdWhenItMay(Parts& p, Engine::Scene& scene) {
    if (StandInAdNetwork* ads = AdNetwork(p.adNetwork, scene); ads && ads->IsShowing() && ads->CanClose()) ads->Close();
}

void GameApp::EnterBackground(float realSeconds) {
    Parts& p = *_parts;
    if (!p.scene) return;
    Engine::Time& time = p.scene->GetTime();
    p.backgroundUntil = realSeconds >= 0 ? time.DeviceNowPrecise() + realSeconds : -1;
    if (p.background) return;
    p.background = true;
    p.freeze->Hold(GameFreeze::Reason::Background);  // both clocks: offers and ads wait too
    // Every saved value is committed as it is set: nothing waits to be written.
    Engine::Log::Info(WHO, "In the background: the clocks and the sound are paused");
    if (p.trace) p.trace->Write({{"kind", "app"}, {"state", "background"}});
}

void GameApp::EnterForeground() {
    Parts& p = *_parts;
    if (!p.scene || !p.background) return;
    p.background = false;
    p.backgroundUntil = -1;
    p.freeze->Release(GameFreeze::Reason::Background);
    Engine::Log::Info(WHO, p.freeze->Frozen() ? "Back on the screen: the game stays paused"
                                              : "Back on the screen: the game clock and the sound go on");
    if (p.trace) p.trace->Write({{"kind", "app"}, {"state", "foreground"}});
}

void GameApp::LoseFocus() {
    Parts& p = *_parts;
    if (!p.scene) return;
    if (p.trace) p.trace->Write({{"kind", "app"}, {"state", "focus_lost"}});
    if (p.recorder && !p.runner) {
        ScenarioStep step;
        step.kind = ScenarioStep::Kind::FocusLost;
        p.recorder->Note(step, p.scene->GetTime().NowPrecise());
    }
    if (auto* pause = p.scene->FindComponent<UIPauseMenu>(true); pause && pause->Pause())
        Engine::Log::Info(WHO, "The window lost the focus: the match is paused");
}

void GameApp::DropCaches() {
    Parts& p = *_parts;
    if (!p.scene) return;
    // The pool is emptied first, so that templates it no longer has instances of can go in the
    // next step.
    const int pooled = p.pool ? p.pool->Clear() : 0;
    // A template the pool still has instances of keeps its address: the pool knows it by that.
    const int templates =
        p.content ? p.content->DropUnusedTemplates([&p](const Engine::Template& t) { return p.pool && p.pool->Uses(t); }) : 0;
    const Engine::AudioDevice::Dropped sound = p.audio ? p.audio->Device().DropIdleBuffers() : Engine::AudioDevice::Dropped{};
    Engine::Log::Info(WHO, "Low on memory: dropped " + std::to_string(pooled) + " idle pooled objects, " +
                               std::to_string(templates) + " parsed templates, " + std::to_string(sound.buffers) +
                               " sound buffers (" + std::to_string(sound.bytes) + " bytes)");
    if (p.trace)
        p.trace->Write({{"kind", "app"}, {"state", "low_memory"}, {"pooled", pooled}, {"templates", templates},
                        {"sound_buffers", sound.buffers}, {"sound_bytes", sound.bytes}});
}

// Feeds one frame to the measurement. A lower quality takes effect at once and the following
// frames are judged against it, until the picker is done.
void GameApp::PickQuality(float frameMs) {
    Parts& p = *_parts;
    if (!p.qualityPick) return;
    if (auto lower = p.qualityPick->Feed(frameMs, p.render->Quality())) {
        Engine::Log::Info(WHO, std::string("Frames over budget: render quality ") +
                                   std::string(Engine::RenderQualityName(*lower)));
        p.render->SetQuality(*lower);
    }
    if (!p.qualityPick->Done()) return;
    // Stored only once the measurement is complete, and then ApplyQuality finds it at the next
    // launch. A run that ends earlier stores nothing, so the next one measures again.
    p.prefs->SetString(UISettings::QUALITY, Engine::RenderQualityName(p.render->Quality()));
    p.qualityPick.reset();
}

bool GameApp::Loop() {
    Parts& p = *_parts;
    const GameOptions& o = _options;
    Engine::Scene& scene = *p.scene;
    Engine::FrameLimiter limiter;
    const bool realTime = p.window && !p.window->Offscreen();
    if (p.window)
        p.window->OnAppEvent([this](Engine::Window::AppEvent e) {
            if (e == Engine::Window::AppEvent::Background) EnterBackground(-1);
            else if (e == Engine::Window::AppEvent::Foreground) EnterForeground();
            else if (e == Engine::Window::AppEvent::FocusLost) LoseFocus();
            else DropCaches();
        });
    bool hooked = false;
    for (int frame = 0;; ++frame) {
        float dt = FRAME;
        if (realTime) {
            dt = limiter.Wait(scene.GetTime().TargetFrameRate());
            p.window->PollEvents([&](const SDL_Event& e) {
                // Alt+Enter is the desktop's other fullscreen key (F11 comes through the input).
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                    p.fullscreen.Toggle();
                    return;
                }
                p.sdlInput->HandleEvent(e);
            });
            if (p.window->QuitRequested()) {
                p.quit.Quit();  // the system's quit, as the game's own
                break;
            }
            p.ui->SetScreenSize({static_cast<float>(p.window->Width()), static_cast<float>(p.window->Height())});
        }
        const auto frameStart = std::chrono::steady_clock::now();
        scene.Tick(dt);
        if (p.input.KeyDown(FULLSCREEN_KEY)) p.fullscreen.Toggle();
        const auto swapStart = std::chrono::steady_clock::now();
        if (p.window) p.window->Swap();
        const auto frameEnd = std::chrono::steady_clock::now();
        const float frameMs = std::chrono::duration<float, std::milli>(frameEnd - frameStart).count();
        const float swapMs = std::chrono::duration<float, std::milli>(frameEnd - swapStart).count();
        if (p.qualityPick && scene.GetContainer().Resolve<GameController>()) PickQuality(frameMs);
        if (realTime)
            if (auto line = p.frameTimes.Feed(frameMs, swapMs, scene.GetTime().RealNowPrecise(), Engine::RenderQualityName(p.render->Quality())))
                Engine::LogFile::Detail(WHO, *line);

        if (p.background && p.backgroundUntil >= 0 && scene.GetTime().DeviceNowPrecise() >= p.backgroundUntil)
            EnterForeground();
        const float now = scene.GetTime().Now();
        auto* game = scene.GetContainer().Resolve<GameController>();
        if (p.report) p.report->Hook();
        if (game && !hooked) {
            hooked = true;
            p.subs.push_back(game->Started.Subscribe([&p, &scene] {
                p.startedAt = scene.GetTime().Now();
                p.gaveUp = false;
            }));
            p.subs.push_back(game->Stopped.Subscribe([&p, &scene] {
                ++p.matchesFinished;
                p.startedAt = -1;
                p.stoppedSince = scene.GetTime().Now();
            }));
            p.subs.push_back(game->MovedToMenu.Subscribe([&p, &scene] { p.menuSince = scene.GetTime().Now(); }));
            p.menuSince = now;
            // The panel comes with the main scene, so that it finds the main scene's marked members.
            if (o.debugPanel && !p.panelBuilt) BuildDebugPanel();
        }
        if (!game && now > MAIN_SCENE_TIMEOUT) {
            Engine::Log::Error(WHO, "The main scene did not arrive: nothing to play");
            return false;
        }
        if (Engine::TerminationSignal::Received()) p.quit.Quit();  // SIGTERM: as the game's own quit
        if (p.quit.Requested()) break;
        if (o.frames > 0 && frame + 1 >= o.frames) break;
        if (o.quitAfter > 0 && now >= o.quitAfter) break;
        if (p.runner && (p.runner->Finished(scene) || p.runner->Failed())) break;
        // Headless, nothing but the script can resume a paused game: with no step due now, none will ever come.
        if (o.headless && p.runner && p.freeze->Holds(GameFreeze::Reason::Pause) && !p.background &&
            p.runner->NothingDueAt(scene.GetTime().NowPrecise())) {
            if (p.runner->StepsOver()) {
                Engine::Log::Info(WHO, "The script ended with the game paused: the run ends here");
            } else {
                Engine::Log::Error(WHO, "The game is paused and the script's next step is at " +
                                            std::to_string(p.runner->Script().steps[p.runner->StepsDone()].at) +
                                            " s of game time, which never comes: resume it (click \"ResumeButton\") first");
                p.pausedForever = true;
            }
            break;
        }
        if (o.matches > 0 && p.matchesFinished >= o.matches) break;
        if (!game) continue;

        auto* ui = scene.GetContainer().Resolve<EventUIDispatcher>();
        // A match that runs too long is given up as the player would.
        if (p.maxMatchSeconds > 0 && game->IsGameStarted() && p.startedAt >= 0 && now - p.startedAt >= p.maxMatchSeconds) {
            if (p.report && !p.gaveUp) p.report->GiveUp();
            if (!p.gaveUp && ui) ui->Raise("Exit");
            else game->StopGame();
            p.gaveUp = true;
        }
        // On the autopilot a headless run plays match after match by itself.
        if (p.autopilot && ui) {
            CloseAdWhenItMay(p, scene);
            auto* loader = scene.GetContainer().Resolve<LevelController>();
            const bool idle = !game->IsGameStarted() && !(loader && loader->IsLoading());
            // A full box opened from the death screen: on past its reward panel (its CONTINUE, else
            // straight back) to the menu.
            if (idle && p.receivedReward && now - p.stoppedSince >= AUTOPLAY_STOP_WAIT) {
                p.receivedReward = false;
                p.stoppedSince = -1;
                auto* graph = Engine::NavigationGraphController::Of(scene);
                if (graph && graph->ActiveNode() != graph->Graph().Start() && !p.ui->Click(REWARD_CONTINUE)) {
                    Engine::Log::Error(WHO, std::string("No ") + REWARD_CONTINUE + " to press after the box was opened: back to the menu");
                    ++p.screensGivenUp;
                    game->ReturnToMenu();
                }
            }
            if (idle && p.stoppedSince >= 0 && game->LastMatchWon()) {
                // After a win the reward screens, played as a player plays them, then the menu.
                if (p.rewardPilotSince != p.stoppedSince) {
                    p.rewardPilot.Begin(now);
                    p.rewardPilotSince = p.stoppedSince;
                }
                bool stuck = false;
                if (p.rewardPilot.Step(scene, now, stuck)) {
                    p.stoppedSince = -1;
                    if (stuck) {
                        Engine::Log::Error(WHO, "The won level's screens did not let the autopilot on: back to the menu");
                        ++p.screensGivenUp;
                        game->ReturnToMenu();
                    }
                }
            } else if (idle && p.stoppedSince >= 0 && now - p.stoppedSince >= AUTOPLAY_STOP_WAIT && !AdOnScreen(p, scene) &&
                       !game->SecondChanceStarting()) {
                p.stoppedSince = -1;
                // After a death now and then the second chance (its video, once a match), else on.
                const bool second = Engine::Random::Value() < AUTOPLAY_SECOND_CHANCE;
                if (!p.deathView) p.deathView = scene.FindComponent<UIDeathView>(true);
                const bool offered = p.deathView && p.deathView->IsSecondChanceOffered();
                const ScreenButton& button = second && offered ? DEATH_SECOND_CHANCE : DeathOnward(scene);
                if (!Press(scene, button)) {
                    Engine::Log::Error(WHO, std::string("No ") + button.view + "/" + button.button + " to press: back to the menu");
                    ++p.screensGivenUp;
                    game->ReturnToMenu();
                } else if (&button == &DEATH_RECEIVE) {
                    p.receivedReward = true;
                    p.stoppedSince = now;
                } else if (&button == &DEATH_SECOND_CHANCE) {
                    p.stoppedSince = now;  // a video that brings no second chance: choose again after it
                }
            } else if (idle && p.stoppedSince < 0 && now - p.menuSince >= AUTOPLAY_MENU_WAIT) {
                p.menuSince = now + 3600;  // once per menu visit
                if (o.level > 0)
                    if (auto* levels = scene.GetContainer().Resolve<LevelSystem>()) levels->PlayFrom(o.level - 1);
                ui->Raise("start-clicked");
            }
        }
    }
    return true;
}

}  // namespace Game

namespace Game {

bool GameApp::SaveRecording() {
    Parts& p = *_parts;
    if (!p.recorder || !p.scene) return _options.recordFile.empty();
    const double end = p.scene->GetTime().NowPrecise();
    const fs::path replays = fs::path(_options.dataDir) / "replays";
    std::error_code ec;
    fs::create_directories(replays, ec);
    std::string error;
    if (!p.recorder->Save((replays / "last.json").string(), end, &error))
        Engine::Log::Error(WHO, "The replay was not saved: " + error);
    if (_options.recordFile.empty()) return true;
    if (p.recorder->Save(_options.recordFile, end, &error)) return true;
    Engine::Log::Error(WHO, "The recording asked for was not saved: " + error);
    return false;
}

}  // namespace Game
