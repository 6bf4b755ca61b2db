// Frames of the demo arena scaled to 10 cars and 100 zombie-like figures,
// rendered at 960×540 off screen on the GL backend (llvmpipe here). llvmpipe
// uses every core unless told otherwise, so the thread count is pinned
// (LP_NUM_THREADS, default 8) for figures that compare across machines.
// Each iteration is one whole frame: update, gather, draw, glFinish, swap.
//  - FullMatch/low|medium|high: the game's own match drawn at each render
//    quality: arena 03 with its surroundings, the player (who cannot die) and
//    10 bots, 100 zombies held alive, health packs and crates, the particles
//    of the fight and the HUD; after a 3 s warm-up, the median of 600 frames
//    (the time of the whole frame, simulation included) with the load seen.
#include "bench/common/BenchGoals.h"
#include "bench/common/BenchMatch.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraTypesRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Engine;

namespace {

// The size given to both the window and the render system's target, so the frame is drawn at the
// size it is shown.
constexpr int WIDTH = 960, HEIGHT = 540;
constexpr int CARS = 10, FIGURES = 100;

// The order of the members is the order of ownership: they are destroyed from the last up, so the
// scene goes before the render system it runs, that before the renderer it draws with, and the
// renderer before the window whose GL context it uses.
struct Arena {
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> library;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderSystem> render;
    CameraShake shake;
    Scene scene;

    bool Build(bool gl, std::string& error) {
        // The types are registered before any template is loaded, since the library builds
        // components through this registry.
        RegisterRenderTypes(registry);
        RegisterCameraTypes(registry);
        library = std::make_unique<ContentLibrary>(std::string(WY_SOURCE_DIR) + "/content", registry);
        if (gl) {
            WindowOptions o;
            o.width = WIDTH;
            o.height = HEIGHT;
            o.offscreen = true;
            // The window comes first because a GL renderer needs a context to be created in; its
            // kind, GLES or desktop, is then passed on.
            window = Window::Open(o, &error);
            if (!window) return false;
            renderer = GlRenderer::Create(window->IsGles(), &error);
            if (!renderer) return false;
        } else {
            renderer = std::make_unique<NullRenderer>();
        }
        render = std::make_unique<RenderSystem>(*renderer, library.get());
        render->SetTargetSize(WIDTH, HEIGHT);
        scene.SetContent(library.get());
        scene.AddSystem(*render);
        // Bound before anything is instantiated, so that components can find the shake in the
        // container when they are injected.
        scene.GetContainer().Bind(shake);
        ContentErrors errors;
        auto arena = library->LoadTemplate("demo/arena.json", errors);
        Entity* root = arena ? library->Instantiate(*arena, scene, nullptr, errors) : nullptr;
        if (!root) {
            error = errors.ToString();
            return false;
        }
        const char* colours[] = {"red", "blue", "yellow", "green", "purple"};
        int cars = static_cast<int>(root->FindChild("Cars")->ChildCount());
        // Tops up the cars the arena already has, and adds none if it has ten or more. With 4
        // there, i runs from 4 to 9: the first extra is purple at x = -20, turned 37 × 4 = 148
        // degrees, and the last is green at x = 30.
        for (int i = cars; i < CARS; ++i) {
            auto car = library->LoadTemplate(std::string("demo/car-") + colours[i % 5] + ".json", errors);
            Vec3 at{-20.0f + 10.0f * static_cast<float>(i - cars), 0, -4};
            Quat facing = Math::Euler(0, 37.0f * static_cast<float>(i), 0);
            if (!car || !library->Instantiate(*car, scene, nullptr, errors, nullptr, &at, &facing)) return false;
        }
        int figures = static_cast<int>(root->FindChild("Zombies")->ChildCount());
        // Loaded once and instantiated for each extra figure; the loop tests it, so a failed load
        // matters only when figures are to be added.
        auto zombie = library->LoadTemplate("demo/zombie.json", errors);
        for (int i = figures; i < FIGURES; ++i) {
            int k = i - figures;
            // Rows of ten, 6 units apart in x and 5.8 in z. For k = 23 the column is 3 and the row
            // 2, which gives x = -9 and z = -14.4.
            Vec3 at{-27.0f + 6.0f * static_cast<float>(k % 10), 0, -26.0f + 5.8f * static_cast<float>(k / 10)};
            Quat facing = Math::Euler(0, 23.0f * static_cast<float>(k), 0);
            if (!zombie || !library->Instantiate(*zombie, scene, nullptr, errors, nullptr, &at, &facing)) return false;
        }
        for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60);  // particles and trails up to speed
        return true;
    }

    // Tick also draws, as the render system is one of the scene's systems. Finish then waits for
    // the GL work, so that its cost falls in the frame that caused it and not in a later one.
    void Frame() {
        scene.Tick(1.0f / 60);
        renderer->Finish();
        if (window) window->Swap();
    }
};

// Building and settling the arena happen before the state loop, so only whole frames are timed.
void RunFrames(benchmark::State& state, bool gl, bool shadows) {
    Arena arena;
    std::string error;
    if (!arena.Build(gl, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (Light* light = Light::Find(arena.scene)) light->SetShadows(shadows);
    for (auto _ : state) arena.Frame();
    const RenderStats& s = arena.renderer->Stats();
    state.counters["instances"] = s.meshInstances;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["worldTris"] = s.worldTriangles;
    state.counters["visible"] = arena.render->VisibleRenderers();
}

void BM_ArenaFrameGl(benchmark::State& state) { RunFrames(state, true, true); }
void BM_ArenaFrameGlNoShadows(benchmark::State& state) { RunFrames(state, true, false); }
// With nothing rasterised, this shows the cost of the scene's update and the render system's own
// work; set against BM_ArenaFrameGl, it tells how much the drawing takes.
void BM_ArenaFrameNullRenderer(benchmark::State& state) { RunFrames(state, false, true); }

}  // namespace

// Registered with manual time, so the wall clock spent on building the match and warming up does
// not count as the result.
void BM_FullMatch(benchmark::State& state, RenderQuality quality) {
    Bench::MatchSetup setup;
    setup.level = "levels/arena_03.json";
    setup.gl = true;
    setup.quality = quality;
    setup.zombies = 100;
    setup.botsAtOnce = true;
    setup.immortalPlayer = true;
    for (auto _ : state) {
        Bench::Match match(setup);
        if (!match.gl || !match.error.empty()) {
            state.SkipWithError(match.error.empty() ? "no GL" : match.error.c_str());
            return;
        }
        // Warm-up frames go to a log of their own that is never reported, which keeps them out of
        // the median.
        Bench::FrameLog warmUp;
        warmUp.Frame(match);
        match.ShowMatch();
        for (int i = 0; i < 180; ++i) warmUp.Frame(match);  // cars land, zombies climb out, the fight starts
        // WY_BENCH_SHOT=PREFIX writes PREFIX-low.png (...) of the first timed frame: what the figures are of.
        if (const char* shot = std::getenv("WY_BENCH_SHOT"))
            match.render->RequestScreenshot(std::string(shot) + "-" + std::string(RenderQualityName(quality)) + ".png");
        Bench::FrameLog log;
        // Room for all the frames is made beforehand, so the log does not reallocate between timed
        // frames.
        log.frames.reserve(600);
        for (int i = 0; i < 600; ++i) log.Frame(match);
        log.Report(state);
        // Stored in milliseconds under the quality's name; main looks up the same names and prints
        // the figures as ms.
        Bench::Goals::Record(std::string(RenderQualityName(quality)), log.Quantile(0.5) / 1000);
        const RenderStats& s = match.gl->Stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["meshTris"] = s.meshTriangles;
        state.counters["worldTris"] = s.worldTriangles;
        state.counters["visible"] = match.render->VisibleRenderers();
    }
}

// Real time is used because llvmpipe draws on threads of its own, whose work the main thread's CPU
// time would miss. The fixed count makes every repetition cover the same 120 steps, two seconds of
// scene time.
BENCHMARK(BM_ArenaFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArenaFrameGlNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArenaFrameNullRenderer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        benchmark::RegisterBenchmark(("FullMatch/" + std::string(RenderQualityName(q))).c_str(), BM_FullMatch, q)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    // Set before any benchmark opens a window, as the driver reads it when it starts. It also
    // ensures that the getenv calls below find a value.
    setenv("LP_NUM_THREADS", "8", 0);  // keep a value the caller set
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleEnabled(false);
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
    benchmark::AddCustomContext("frame", "960x540, 10 cars, 100 figures");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("with LP_NUM_THREADS=%s:\n", std::getenv("LP_NUM_THREADS"));
    // Printed after the run, because the figures are recorded while the benchmarks execute.
    Bench::Goals::PrintFigure("FullMatch low, median frame (1 thread)", "low", 8.0, "ms");
    Bench::Goals::PrintFigure("FullMatch medium, median frame (1 thread)", "medium", 16.7, "ms");
    benchmark::Shutdown();
    return 0;
}
