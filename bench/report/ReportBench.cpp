// The balance report of a trace of N distinct car names (each spawned, hit and
// destroyed) and N matches' ends: the report must take time linear in N, so
// BigO reads N, never N².
#include "game/tooling/BalanceReport.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

std::string TraceOf(int names) {
    std::string trace;
    for (int i = 0; i < names; ++i) {
        const std::string id = std::to_string(i), car = "car_" + id;
        trace += R"({"t":1,"kind":"car_spawn","car":")" + car + R"(","id":)" + id + R"(,"temper":"calm"})" "\n";
        trace += R"({"t":2,"kind":"car_hit","car":")" + car + R"(","id":)" + id + R"(,"damage":3,"damager_id":0})" "\n";
        trace += R"({"t":2,"kind":"item_pickup","item":"item_)" + id + R"("})" "\n";
        trace += R"({"t":3,"kind":"match","state":"stopped"})" "\n";
    }
    return trace;
}

void BalanceReportOfDistinctNames(benchmark::State& state) {
    const std::string trace = TraceOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::istringstream in(trace);
        const Game::BalanceReport report = Game::BalanceReport::FromTrace(in);
        benchmark::DoNotOptimize(report.ToJson());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BalanceReportOfDistinctNames)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
