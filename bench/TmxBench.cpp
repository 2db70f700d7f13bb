// Loading one level map: an 11 x 60 hexagonal level with its external tileset, read from disk
// and parsed whole. Budget: ≤ 1 ms (median of 5 repetitions). Two layer encodings: csv (arg 0)
// and base64 + zlib (arg 1), both as Tiled saved them (tests/fixtures/tmx/tall-*.tmx).
#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/tilemap/TileMap.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_LoadTmx(benchmark::State& state) {
    const std::string file = state.range(0) == 0 ? "tall-csv.tmx" : "tall-zlib.tmx";
    const std::string savedRoot = hx::Files::instance().resourceRoot();
    hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/tmx");
    hx::log::setStderrLevel(hx::log::Level::Error);
    int rows = 0;
    for (auto _ : state) {
        hx::TileMap* map = hx::TileMap::create(file);
        const hx::TileLayer* layer = map ? map->getLayer("layer") : nullptr;
        rows = layer ? layer->height() : 0;
        hx::AutoreleasePool::drain();
    }
    if (rows != 60) state.SkipWithError(("the 60-row level did not load from " + file).c_str());
    state.SetLabel(file);
    state.counters["budget_ms"] = 1.0;
    hx::Files::instance().setResourceRoot(savedRoot);
}

BENCHMARK(BM_LoadTmx)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
