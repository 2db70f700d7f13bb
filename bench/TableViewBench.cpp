// One level-map frame while the map scrolls: a table view of 88 cells of 960 × 1480 drawn at
// scale 1.2, its offset moved every frame, run through the engine's frame (input, updates,
// actions) and drawn by the software renderer at 720 × 1280. Budget: p99 ≤ 8 ms with only the
// visible cells alive. Reports p50_us and p99_us over all frames, and the most cells alive at once.
#include "engine/backend/sdl/SoftwareScreenshot.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/View.h"
#include "engine/render/ColorRect.h"
#include "engine/ui/TableView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr hx::Size kFrame{720, 1280};
constexpr hx::Size kCell{960, 1480};
constexpr std::size_t kCells = 88;
constexpr float kScrollPerFrame = 90;
constexpr int kButtonsPerCell = 8;

// Each cell: a painted background and a column of level buttons, built once per cell object.
class MapRows : public hx::TableViewDataSource {
public:
    hx::Size cellSizeForTable(hx::TableView*) override { return kCell; }
    std::size_t numberOfCellsInTableView(hx::TableView*) override { return kCells; }
    hx::TableViewCell* tableCellAtIndex(hx::TableView* table, std::size_t idx) override {
        hx::TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = makeCell();
        cell->getChildren().front()->setColor(idx % 2 ? hx::Color3{90, 170, 90} : hx::Color3{70, 140, 200});
        return cell;
    }

private:
    static hx::TableViewCell* makeCell() {
        hx::TableViewCell* cell = hx::TableViewCell::create();
        cell->addChild(hx::ColorRect::create({}, kCell), -1);
        for (int i = 0; i < kButtonsPerCell; ++i) {
            hx::ColorRect* button = hx::ColorRect::create({250, 200, 60}, {110, 110});
            button->setPosition(200 + static_cast<float>(i % 2) * 450, 100 + static_cast<float>(i) * 170);
            cell->addChild(button);
        }
        return cell;
    }
};

float percentile(std::vector<float> samples, double fraction) {
    if (samples.empty()) return 0;
    auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

} // namespace

static void BM_TableViewScroll(benchmark::State& state) {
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

    MapRows rows;
    hx::Scene* scene = hx::Scene::create();
    director.runWithScene(scene);
    hx::TableView* table = hx::TableView::create(&rows, {kCell.width, kFrame.height});
    table->setFillOrder(hx::TableFillOrder::BottomUp);
    table->setAnchorPoint({0.5f, 0});
    table->setPosition(kFrame.width * 0.5f - kCell.width * 0.5f, 0);
    table->setScale(1.2f);
    scene->addChild(table);
    director.mainLoop();

    float bottom = table->maxContainerOffset().y, top = table->minContainerOffset().y;
    float offset = bottom, direction = -1;
    std::size_t mostCells = 0;
    std::vector<float> frameMicros;
    for (auto _ : state) {
        offset += direction * kScrollPerFrame;
        if (offset <= top || offset >= bottom) direction = -direction;
        auto start = std::chrono::steady_clock::now();
        table->setContentOffset({0, offset});
        director.mainLoop();
        screen.render(scene, *view);
        frameMicros.push_back(
            std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
        mostCells = std::max(mostCells, table->getContainer()->getChildrenCount());
    }
    state.counters["p50_us"] = percentile(frameMicros, 0.50);
    state.counters["p99_us"] = percentile(frameMicros, 0.99);
    state.counters["cells_max"] = static_cast<double>(mostCells);
    director.reset();
    director.setView(nullptr);
}
BENCHMARK(BM_TableViewScroll)->Unit(benchmark::kMicrosecond);
