// The shipped level map scrolling from its bottom to its top and back: the real map screen with
// every region open, its offset moved every frame, run through the engine's frame and drawn by the
// software renderer at 720 × 1280, the window's way (only what changed). Budgets: update p99
// ≤ 100 µs, draw p99 ≤ 8 ms. Reports update and draw p50 and p99 in µs.
#include "app/Content.h"
#include "data/StoredSettings.h"
#include "engine/backend/sdl/Sdl.h"
#include "engine/backend/sdl/SoftwareScreenshot.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/View.h"
#include "engine/storage/SettingsStore.h"
#include "map/LevelListScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr hx::Size kFrame{720, 1280};
constexpr float kScrollPerFrame = 60;

float percentile(std::vector<float> samples, double fraction) {
    if (samples.empty()) return 0;
    auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

float microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

static void BM_MapScroll(benchmark::State& state) {
    const std::string data = (std::filesystem::temp_directory_path() / "hexpop-bench-map").string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/assets");
    hx::Files::instance().setDataDir(data);
    hx::SettingsStore::closeInstance();
    hx::sdl::installDecoders();
    hx::Director& director = hx::Director::instance();
    director.reset();
    hx::RefPtr<hx::View> view = hx::View::create("bench", kFrame);
    view->setDesignResolutionSize(kFrame.width, kFrame.height, hx::ResolutionPolicy::FixedWidth);
    director.setView(view);
    hx::SoftwareScreenshot screen(kFrame);
    if (!screen.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    content::loadAll();
    StoredSettings::setLevelOpen(4);
    hx::Scene* scene = LevelListScene::scene();
    director.runWithScene(scene);
    director.mainLoop();
    auto* map = scene->getChildByName<LevelListScene>("LevelListScene");
    hx::TableView* table = map->getTableView();

    const float bottom = table->maxContainerOffset().y, top = table->minContainerOffset().y;
    float offset = bottom, direction = -1;
    std::vector<float> update, draw;
    for (auto _ : state) {
        offset = std::clamp(offset + direction * kScrollPerFrame, top, bottom);
        if (offset <= top || offset >= bottom) direction = -direction;
        auto start = std::chrono::steady_clock::now();
        table->setContentOffset({0, offset});
        director.mainLoop();
        update.push_back(microsecondsSince(start));
        start = std::chrono::steady_clock::now();
        screen.renderChanges(scene, *view);
        draw.push_back(microsecondsSince(start));
    }
    state.counters["update_p50_us"] = percentile(update, 0.50);
    state.counters["update_p99_us"] = percentile(update, 0.99);
    state.counters["draw_p50_us"] = percentile(draw, 0.50);
    state.counters["draw_p99_us"] = percentile(draw, 0.99);
    director.reset();
    director.setView(nullptr);
    hx::SettingsStore::closeInstance();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MapScroll)->Unit(benchmark::kMicrosecond)->Iterations(600);
