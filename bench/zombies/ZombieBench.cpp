// One frame of a match with the player (who cannot die, nor fall out) and 10
// bots, all spawned at once and held at 11 cars, and a crowd of zombies held
// at 100, 300 or 1000 (every one that dies is replaced from the pool),
// headless on the null renderer: every component's update, the bots' trees,
// the zombies' turning, way checks and ground checks, the physics steps and
// the render system's work. The median over 10 s of match, once the first
// crowd has climbed out and walks; the counters show the load carried
// (`cars_min`: the fewest cars in any timed frame). At the end the program
// prints the held crowds' cost against the 100-zombie frame, on the mean CPU
// time a frame.
#include "bench/common/BenchGoals.h"
#include "bench/common/BenchMatch.h"

#include <string>

namespace {

void BM_MatchWithZombies(benchmark::State& state) {
    Bench::MatchSetup setup;
    setup.zombies = int(state.range(0));
    setup.botsAtOnce = true;
    setup.immortalPlayer = true;
    for (auto _ : state) {
        Bench::Match match(setup);
        const Bench::FrameLog log = Bench::PlayFrames(match, 240, 600);  // they climb out and start walking
        log.Report(state);
        state.counters["zombies_replaced"] = match.zombiesReplaced;
        state.counters["player_falls"] = match.playerFalls;
        Bench::Goals::Record("zombies/" + std::to_string(setup.zombies), log.CpuPerFrame());
    }
}
BENCHMARK(BM_MatchWithZombies)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Bench::Goals::PrintRatio("held crowd 300/100, mean CPU a frame", "zombies/300", "zombies/100", 3.0);
    Bench::Goals::PrintRatio("held crowd 1000/100, mean CPU a frame", "zombies/1000", "zombies/100", 10.0);
    benchmark::Shutdown();
    return 0;
}
