// Frames of a headless match on the null renderer: every component's update,
// the bots' trees, the physics steps and the render system's work.
//  - BM_Match60s: the player and 10 bots as the game starts a match (bots
//    arrive one every 2.5 s), the median over the 3600 frames of 60 s.
//  - BM_FullMatch: the load of a busy match held for 20 s after a 5 s
//    warm-up: the player (who cannot die) and 10 bots spawned at once, 100
//    zombies kept alive and walking (the dead ones replaced), health packs and
//    crates in play. The time is the median frame; the counters show the load
//    the frames carried, so a benchmark that lost its load shows it.
//  - BM_HeldCars/10 and /40: the player (who cannot die, nor fall out) and 10
//    or 40 bots spawned at once and held there, health packs and crates, no
//    zombies, 20 s after a 5 s warm-up.
// At the end the program prints the busy match's median frame and the
// 41-car frame against the 11-car one (mean CPU a frame) beside their goals.
#include "bench/common/BenchGoals.h"
#include "bench/common/BenchMatch.h"

#include <string>

namespace {

void BM_Match60s(benchmark::State& state) {
    for (auto _ : state) {
        Bench::Match match(Bench::MatchSetup{});
        Bench::FrameLog log;
        log.frames.reserve(3600);
        for (int i = 0; i < 3600; ++i) log.Frame(match);
        log.Report(state);
        state.counters["cars_destroyed"] = match.destroyed;
    }
}
BENCHMARK(BM_Match60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_FullMatch(benchmark::State& state) {
    Bench::MatchSetup setup;
    setup.zombies = 100;
    setup.items = true;
    setup.botsAtOnce = true;
    setup.immortalPlayer = true;
    for (auto _ : state) {
        Bench::Match match(setup);
        const Bench::FrameLog log = Bench::PlayFrames(match, 300, 1200);  // cars land, zombies climb out and walk
        log.Report(state);
        state.counters["cars_destroyed"] = match.destroyed;
        state.counters["zombies_replaced"] = match.zombiesReplaced;
        state.counters["player_falls"] = match.playerFalls;
        Bench::Goals::Record("full", log.Quantile(0.5) / 1000);
    }
}
BENCHMARK(BM_FullMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_HeldCars(benchmark::State& state) {
    Bench::MatchSetup setup;
    setup.bots = int(state.range(0));
    setup.items = true;
    setup.botsAtOnce = true;
    setup.immortalPlayer = true;
    for (auto _ : state) {
        Bench::Match match(setup);
        const Bench::FrameLog log = Bench::PlayFrames(match, 300, 1200);
        log.Report(state);
        state.counters["cars_destroyed"] = match.destroyed;
        state.counters["player_falls"] = match.playerFalls;
        Bench::Goals::Record("cars/" + std::to_string(setup.bots + 1), log.CpuPerFrame());
    }
}
BENCHMARK(BM_HeldCars)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Bench::Goals::PrintFigure("busy match, median frame (pin to one core)", "full", 0.15, "ms");
    Bench::Goals::PrintRatio("41 cars / 11 cars, mean CPU a frame", "cars/41", "cars/11", 4.0);
    benchmark::Shutdown();
    return 0;
}
