// One frame of a match with the player, 10 bots and a crowd of zombies held
// at 100, then 300 (every one that dies is replaced from the pool), headless
// on the null renderer: every component's update, the bots' trees, the
// zombies' turning, way checks and ground checks, the physics steps and the
// render system's work. The median over 10 s of match, once the first crowd
// has climbed out and walks; the counters show the load carried.
#include "bench/common/BenchMatch.h"

namespace {

void BM_MatchWithZombies(benchmark::State& state) {
    Bench::MatchSetup setup;
    setup.zombies = int(state.range(0));
    setup.immortalPlayer = true;
    for (auto _ : state) {
        Bench::Match match(setup);
        Bench::FrameLog warmUp;
        for (int i = 0; i < 240; ++i) warmUp.Frame(match);  // they climb out and start walking
        Bench::FrameLog log;
        log.frames.reserve(600);
        for (int i = 0; i < 600; ++i) log.Frame(match);
        log.Report(state);
        state.counters["zombies_replaced"] = match.zombiesReplaced;
    }
}
BENCHMARK(BM_MatchWithZombies)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
