// One PrefsStore write is one SQLite transaction in WAL mode
// (synchronous=NORMAL), on a file in the system's temporary folder.
#include "engine/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using Engine::PrefsStore;

namespace {

/// A store file in a folder of its own, removed afterwards.
struct BenchStore {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wreckyard-bench-prefs-" + std::to_string(getpid()));
    std::unique_ptr<PrefsStore> store;
    BenchStore() {
        std::filesystem::create_directories(dir);
        store = PrefsStore::Open(dir / "prefs.sqlite");
        for (int i = 0; i < 50; ++i) store->SetInt("key_" + std::to_string(i), i);  // a store of typical size
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore s;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.store->SetInt("Currency_Soft", ++value));
    if (s.store->IsInMemory()) state.SkipWithError("the store fell back to memory");
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsSetString(benchmark::State& state) {
    BenchStore s;
    std::string record(120, 'x');  // a skin record's size
    int value = 0;
    for (auto _ : state) {
        record[0] = static_cast<char>('a' + (++value % 26));
        benchmark::DoNotOptimize(s.store->SetString("Skin_jeep", record));
    }
}
BENCHMARK(BM_PrefsSetString)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore s;
    s.store->SetInt("Currency_Soft", 5);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->GetInt("Currency_Soft"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
