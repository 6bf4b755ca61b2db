// What the engine core costs: one frame of a scene of 10,000 entities with two
// updating components each, against calling the same 20,000 components' Update
// in a plain loop (the ratio is printed at the end, from the medians); building
// a 50-entity template; taking and returning it through the object pool; and
// advancing a thousand tweens.
#include "engine/content/ContentLibrary.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int ENTITIES = 10000;
constexpr float FRAME = 1.0f / 60.0f;  // s

/// Turns at its own speed: reads the frame time and writes a float.
class Spinner : public Component {
    WY_COMPONENT(Spinner)
public:
    float _speed = 90.0f;  // degrees/s
    float angle = 0;       // degrees
    void Update() override { angle += _speed * GetTime().DeltaTime(); }
    void Visit(SettingsVisitor& v) override { v.Field("_speed", _speed); }
};

/// Counts its frames.
class Ticker : public Component {
    WY_COMPONENT(Ticker)
public:
    int frames = 0;
    void Update() override { ++frames; }
};

struct UpdateWorld {
    Scene scene;
    std::vector<Component*> components;
    UpdateWorld() {
        components.reserve(ENTITIES * 2);
        for (int i = 0; i < ENTITIES; ++i) {
            Entity& e = scene.CreateEntity("E" + std::to_string(i));
            components.push_back(&e.AddComponent<Spinner>());
            components.push_back(&e.AddComponent<Ticker>());
        }
        scene.Tick(FRAME);  // Start() for everyone
    }
};

UpdateWorld& World() {
    static UpdateWorld world;
    return world;
}

void BM_SceneFrame10kEntities(benchmark::State& state) {
    UpdateWorld& w = World();
    for (auto _ : state) w.scene.Tick(FRAME);
    state.counters["components"] = static_cast<double>(w.components.size());
}
BENCHMARK(BM_SceneFrame10kEntities)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_PlainLoop20kComponents(benchmark::State& state) {
    UpdateWorld& w = World();
    for (auto _ : state) {
        for (Component* c : w.components) c->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop20kComponents)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same loop calling every hook a frame calls (Update, LateUpdate, and
// FixedUpdate for the 50/60 of a fixed step a 60 Hz frame owes on average):
// what part of the ratio is the scene's bookkeeping rather than the calls.
void BM_PlainLoop20kComponentsAllHooks(benchmark::State& state) {
    UpdateWorld& w = World();
    int frame = 0;
    for (auto _ : state) {
        bool fixedStep = (++frame % 6) != 0;
        for (Component* c : w.components) {
            if (fixedStep) c->FixedUpdate();
        }
        for (Component* c : w.components) c->Update();
        for (Component* c : w.components) c->LateUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop20kComponentsAllHooks)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

/// A 50-entity template: a root, 7 groups, 6 parts in each; every entity with a setting-reading component.
Json FiftyEntityTemplate() {
    Json root = {{"name", "Wreck"}, {"components", Json::array({{{"type", "Spinner"}, {"_speed", 10}}})}};
    Json groups = Json::array();
    for (int g = 0; g < 7; ++g) {
        Json parts = Json::array();
        for (int p = 0; p < 6; ++p)
            parts.push_back({{"name", "Part" + std::to_string(p)},
                             {"position", {p, 0, g}},
                             {"components", Json::array({{{"type", "Ticker"}}})}});
        groups.push_back({{"name", "Group" + std::to_string(g)},
                          {"rotation", {0, g * 10, 0}},
                          {"components", Json::array({{{"type", "Spinner"}, {"_speed", g}}})},
                          {"children", parts}});
    }
    root["children"] = groups;
    return root;
}

struct ContentWorld {
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> library;
    Scene scene;
    Template tpl{"bench/wreck.json", FiftyEntityTemplate()};
    ContentWorld() {
        registry.RegisterComponent<Spinner>();
        registry.RegisterComponent<Ticker>();
        library = std::make_unique<ContentLibrary>(WY_SOURCE_DIR, registry);
        scene.SetContent(library.get());
    }
    ~ContentWorld() { scene.Shutdown(); }
};

void BM_InstantiateTemplate50Entities(benchmark::State& state) {
    ContentWorld w;
    std::vector<Entity*> made;
    made.reserve(256);
    for (auto _ : state) {
        made.push_back(w.scene.Instantiate(w.tpl));
        if (made.size() == 256) {
            state.PauseTiming();
            for (Entity* e : made) w.scene.DestroyImmediate(*e);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplate50Entities)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PoolTakeReturnTemplate50Entities(benchmark::State& state) {
    ContentWorld w;
    ObjectPool pool(w.scene);
    pool.Prewarm(w.tpl, 1);
    for (auto _ : state) {
        Entity* e = pool.Take(w.tpl, Vec3{1, 0, 1}, Quat{1, 0, 0, 0});
        pool.Return(*e);
    }
}
BENCHMARK(BM_PoolTakeReturnTemplate50Entities)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Advance1000Tweens(benchmark::State& state) {
    TweenSystem tweens;
    std::vector<float> values(1000, 0.0f);
    for (float& v : values)
        tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(Tween::INFINITE_LOOPS,
                                                                                             LoopType::Yoyo);
    for (auto _ : state) tweens.Advance(FRAME, FRAME);
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// The console output, plus the medians kept for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> medians;  // benchmark -> median real time per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto frame = reporter.medians.find("BM_SceneFrame10kEntities");
    auto loop = reporter.medians.find("BM_PlainLoop20kComponents");
    if (frame != reporter.medians.end() && loop != reporter.medians.end() && loop->second > 0)
        std::printf("scene frame / plain loop (medians): %.2f\n", frame->second / loop->second);
    auto hooks = reporter.medians.find("BM_PlainLoop20kComponentsAllHooks");
    if (frame != reporter.medians.end() && hooks != reporter.medians.end() && hooks->second > 0)
        std::printf("scene frame / plain loop of every hook (medians): %.2f\n", frame->second / hooks->second);
    benchmark::Shutdown();
    return 0;
}
