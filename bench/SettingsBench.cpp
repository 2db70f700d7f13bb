#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// One durable write (WAL, synchronous=FULL: the WAL is fsynced before setInt returns) on a store
// in a fresh folder under $TMPDIR (else /tmp). Budget: median ≤ 2 ms. Run with
// --benchmark_filter=BM_SettingsWrite --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
static void BM_SettingsWrite(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "hx-settings-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        auto store = hx::SettingsStore::open(dir + "/settings.db");
        if (store->inMemory()) state.SkipWithError("the store fell back to memory");
        int value = 0;
        for (auto _ : state) {
            if (!store->setInt("save_gold", ++value)) state.SkipWithError("write failed");
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();
