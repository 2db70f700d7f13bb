/*
 * Drives a vertically scrolling table frame by frame and compares its offset, its cells and its
 * callbacks with values worked out by hand. One object serves as data source and delegate: it
 * hands out cells, counts the new ones and records taps and scrolls. Touches are queued and take
 * effect when a frame is stepped, so a drag has a speed and its release may coast. The table lives
 * in the scene and the fixture keeps only a plain pointer to it, so each round of a loop removes
 * its table before adding the next.
 */
#include "engine/ui/TableView.h"

#include "engine/core/Inspection.h"
#include "engine/input/Listeners.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using hx::TableFillOrder;
using hx::TouchPhase;
using hx::Vec2;

// The content is 88 × 1480 = 130240 high, which puts kTop at 1280 - 130240 = -128960. Offsets run
// from there up to 0, the bottom of the content.
constexpr std::size_t kCells = 88;
constexpr float kCellHeight = 1480;
constexpr float kViewHeight = 1280;
// The offset that shows the top of the map.
constexpr float kTop = kViewHeight - kCellHeight * kCells;

// The level map's rows: 88 cells of 960 × 1480, reused through dequeueCell.
class MapRows : public hx::TableViewDataSource, public hx::TableViewDelegate {
public:
    hx::Size cellSizeForTable(hx::TableView*) override { return size; }
    std::size_t numberOfCellsInTableView(hx::TableView*) override { return count; }
    hx::TableViewCell* tableCellAtIndex(hx::TableView* table, std::size_t idx) override {
        // Plays a data source that fails for one row.
        if (idx == missingIndex) return nullptr;
        // Gives null when no used cell is waiting, and then a new one has to be made.
        hx::TableViewCell* cell = table->dequeueCell();
        if (cell) {
            EXPECT_EQ(cell->getIndex(), hx::TableViewCell::kNoIndex) << "a recycled cell is reset";
            EXPECT_EQ(cell->getParent(), nullptr);
            return cell;
        }
        // Counts new cells only, so an unchanged count proves that a table lived on recycled ones.
        ++created;
        return hx::TableViewCell::create();
    }
    void tableCellTouched(hx::TableView* table, hx::TableViewCell* cell) override {
        // The index is recorded before the hook runs, because the hook may remove the table and
        // its cells with it.
        touched.push_back(cell->getIndex());
        if (onTouched) onTouched(table);
    }
    void scrollViewDidScroll(hx::TableView* table) override {
        ++scrolls;
        if (onScrolled) onScrolled(table);
    }

    std::size_t count = kCells;
    hx::Size size{960, kCellHeight};
    // While empty, no row is refused.
    std::optional<std::size_t> missingIndex;
    int created = 0;
    int scrolls = 0;
    std::vector<std::size_t> touched;
    std::function<void(hx::TableView*)> onTouched;
    std::function<void(hx::TableView*)> onScrolled;
};

class TableViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Frames and touches reach a table only through a running scene, so one is started before
        // each test.
        scene = hx::Scene::create();
        run(scene);
    }

    // A 960 × 1280 view at the window's lower-left corner, scale 1: touches are view points.
    hx::TableView* addTable(TableFillOrder order, float offsetY) {
        // The order matters: the fill order and delegate are set before the table joins the scene,
        // and the offset after it, because a table being laid out moves to the top of its content
        // and would overwrite an earlier offset.
        table = hx::TableView::create(&rows, {960, kViewHeight});
        table->setFillOrder(order);
        table->setDelegate(&rows);
        scene->addChild(table);
        table->setContentOffset({0, offsetY});
        return table;
    }

    static void touch(TouchPhase phase, Vec2 at) {
        // The touch waits in the queue until the step delivers it, so each call costs exactly one
        // frame.
        director().input().queueTouch(phase, at);
        step();
    }

    // A finger from `from` to `to` in equal moves, one a frame, lifted at `to` unless told not to.
    static void drag(Vec2 from, Vec2 to, int moves, bool lift = true) {
        touch(TouchPhase::Began, from);
        Vec2 each = (to - from) / static_cast<float>(moves);
        // Each point is computed from the start and not from the point before, so rounding errors
        // don't add up. From y 1100 to 100 in 10 moves, the finger goes down 100 a frame.
        for (int i = 1; i <= moves; ++i) touch(TouchPhase::Moved, from + each * static_cast<float>(i));
        if (lift) touch(TouchPhase::Ended, to);
    }

    // The limit turns a scroll that would not end into a failed check instead of a hang. Callers
    // compare the result with the limit.
    int stepUntilStill(int maxFrames = 600) const {
        int frames = 0;
        for (; table->isScrolling() && frames < maxFrames; ++frames) step();
        return frames;
    }

    float offsetY() const { return table->getContentOffset().y; }

    std::vector<std::size_t> shown() const {
        std::vector<std::size_t> indices;
        // The cast to a reference throws if the container holds anything but cells.
        for (hx::Node* child : table->getContainer()->getChildren())
            indices.push_back(dynamic_cast<hx::TableViewCell&>(*child).getIndex());
        // Recycled cells join the container in no useful order, so the indices are sorted before
        // they are compared.
        std::sort(indices.begin(), indices.end());
        return indices;
    }

    static float rowBottom(TableFillOrder order, std::size_t idx) {
        // Rows are counted from the bottom of the content: bottom-up, row 0 lies at 0; top-down,
        // it lies at 87 × 1480 = 128760. This holds only while the table has kCells rows.
        std::size_t fromBottom = order == TableFillOrder::BottomUp ? idx : kCells - 1 - idx;
        return static_cast<float>(fromBottom) * kCellHeight;
    }

    // Every row that overlaps the view has its cell, in its place, and no other cell exists.
    void expectExactlyTheRowsInView(TableFillOrder order) const {
        // The offset moves the content, so the view's lower edge lies at its negative. At -1000
        // the view covers 1000 to 2280, which touches row 0 (up to 1480) and row 1 (from 1480).
        float viewBottom = -offsetY();
        for (std::size_t idx = 0; idx < kCells; ++idx) {
            float bottom = rowBottom(order, idx);
            // Strict on both sides: at offset -1480 row 0 ends exactly at the view's edge and does
            // not count as visible.
            bool inView = bottom < viewBottom + kViewHeight && bottom + kCellHeight > viewBottom;
            hx::TableViewCell* cell = table->cellAtIndex(idx);
            ASSERT_EQ(cell != nullptr, inView) << "row " << idx << " at offset " << offsetY();
            if (cell) {
                EXPECT_FLOAT_EQ(cell->getPositionY(), bottom);
            }
        }
        // The loop finds missing or misplaced cells; this finds leftovers that are still in the
        // container but no longer belong to a live row.
        EXPECT_EQ(table->getContainer()->getChildrenCount(), table->liveCellCount());
    }

    static void expectNear(Vec2 actual, Vec2 expected) {
        // A tolerance is needed because a scale of 1.2 has no exact float value.
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }

    void listenBehind() {
        hx::Node* behind = hx::Node::create();
        // The lower z puts this node behind the table, so the table is asked first.
        scene->addChild(behind, -1);
        auto* listener = hx::TouchListener::create();
        // Returning true claims the touch, so that its end is reported here as well.
        listener->onTouchBegan = [this](hx::Touch*, hx::InputEvent*) {
            behindSaw.emplace_back("began");
            return true;
        };
        listener->onTouchEnded = [this](hx::Touch*, hx::InputEvent*) { behindSaw.emplace_back("ended"); };
        director().input().addTouchListener(listener, behind);
    }

    MapRows rows;
    hx::Scene* scene = nullptr;
    // Not an owning pointer: the scene tree keeps the table alive, and after removeFromParent it
    // must not be used unless someone has retained it.
    hx::TableView* table = nullptr;
    std::vector<std::string> behindSaw;
};

TEST_F(TableViewTest, ANewTableShowsTheTopOfItsContent) {
    using OrderAndTop = std::pair<TableFillOrder, std::size_t>;
    for (auto [order, top] : {OrderAndTop{TableFillOrder::BottomUp, kCells - 1},
                              OrderAndTop{TableFillOrder::TopDown, 0}}) {
        // The count runs on through both rounds, so each compares with its own starting value.
        int created = rows.created;
        table = hx::TableView::create(&rows, {960, kViewHeight});
        table->setFillOrder(order);
        EXPECT_EQ(rows.created, created) << "no cells before the view is laid out";
        // Joining the scene lays the view out, which creates the first cell and moves to the top.
        scene->addChild(table);
        EXPECT_FLOAT_EQ(offsetY(), kTop);
        EXPECT_EQ(shown(), std::vector<std::size_t>{top});
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, OnlyTheRowsInViewHaveCells) {
    struct Case {
        TableFillOrder order;
        float offset;
        std::vector<std::size_t> indices;
    };
    // Both orders show the same bands of content but number them from opposite ends: at -1000 the
    // two lowest rows are 0 and 1 bottom-up, and 87 and 86 top-down.
    const Case cases[] = {
        {TableFillOrder::BottomUp, 0, {0}},        {TableFillOrder::BottomUp, -1000, {0, 1}},
        {TableFillOrder::BottomUp, -1480, {1}},    {TableFillOrder::BottomUp, kTop, {87}},
        {TableFillOrder::TopDown, 0, {87}},        {TableFillOrder::TopDown, -1000, {86, 87}},
        {TableFillOrder::TopDown, kTop, {0}},      {TableFillOrder::TopDown, kTop + 1000, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        addTable(c.order, c.offset);
        EXPECT_EQ(shown(), c.indices);
        expectExactlyTheRowsInView(c.order);
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ScrollingReusesTheSameCellObjects) {
    addTable(TableFillOrder::BottomUp, 0);
    hx::TableViewCell* first = table->cellAtIndex(0);
    // At -2960 only row 2 is in view (2960 to 4440). Row 0's cell has to be given back before row
    // 2 asks for one, or a second object would be created.
    table->setContentOffset({0, -2 * kCellHeight});
    EXPECT_EQ(table->cellAtIndex(2), first);
    EXPECT_EQ(first->getIndex(), 2u);

    // The view is 1280 high and a row 1480, so at most two rows can overlap it at any offset. The
    // steps of 300 pass through positions with one row and with two.
    for (float y = 0; y > kTop; y -= 300) {
        table->setContentOffset({0, y});
        step();
        ASSERT_LE(table->getContainer()->getChildrenCount(), 2u);
    }
    EXPECT_EQ(rows.created, 2) << "never more than two rows are in view";
}

TEST_F(TableViewTest, ContainerOffsetsSpanTheContent) {
    struct Case {
        std::size_t count;
        float cellHeight;
        float minY;
    };
    // The minimum is the view height less the content height, but not above 0: one row of 1480
    // gives -200, while two rows of 100 fit inside the view and leave no range at all.
    const Case cases[] = {{88, 1480, kTop}, {1, 1480, -200}, {2, 100, 0}, {0, 1480, 0}};
    for (const Case& c : cases) {
        rows.count = c.count;
        rows.size = {960, c.cellHeight};
        table = hx::TableView::create(&rows, {960, kViewHeight});
        EXPECT_EQ(table->minContainerOffset(), (Vec2{0, c.minY})) << c.count << " cells";
        EXPECT_EQ(table->maxContainerOffset(), (Vec2{0, 0}));
        // Both parts are clamped: x has no range, and y 100 lies above the maximum of 0.
        table->setContentOffset({-500, 100});
        EXPECT_EQ(table->getContentOffset(), (Vec2{0, 0}));
        table->setContentOffset({0, -1e6f});
        EXPECT_EQ(table->getContentOffset(), (Vec2{0, c.minY}));
    }
}

TEST_F(TableViewTest, ShortContentStartsAtTheTopInTopDownOrder) {
    rows.count = 2;
    rows.size = {960, 100};
    addTable(TableFillOrder::TopDown, 0);
    // The 200 of content is shorter than the view, so rows are placed from the view's top edge:
    // row 0 at 1180 and row 1 at 1080. Measured from the content's own height, row 0 would lie at
    // 100.
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), kViewHeight - 100);
    EXPECT_FLOAT_EQ(table->cellAtIndex(1)->getPositionY(), kViewHeight - 200);
}

TEST_F(TableViewTest, AnimatedOffsetGetsThereInAFifthOfASecond) {
    addTable(TableFillOrder::BottomUp, 0);
    // Setting the table up has already caused scroll callbacks, so only the difference is compared
    // below.
    int scrollsBefore = rows.scrolls;
    table->setContentOffset({0, -5000}, true);
    EXPECT_FLOAT_EQ(offsetY(), 0) << "an animated set starts moving at the next frame";
    float previous = 0;
    // Frames 1 to 11 must each move on without arriving; the twelfth lands exactly, which at 60
    // frames a second makes the fifth of a second.
    for (int frame = 1; frame < 12; ++frame) {
        step();
        ASSERT_LT(offsetY(), previous) << "frame " << frame;
        ASSERT_GT(offsetY(), -5000) << "frame " << frame;
        previous = offsetY();
    }
    step();
    EXPECT_FLOAT_EQ(offsetY(), -5000);
    EXPECT_FALSE(table->isScrolling());
    // One callback for each frame of movement, and none for merely starting the animation.
    EXPECT_EQ(rows.scrolls - scrollsBefore, 12);
    expectExactlyTheRowsInView(TableFillOrder::BottomUp);
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndReusesTheCells) {
    addTable(TableFillOrder::BottomUp, -1000);
    int created = rows.created;
    // Two more rows lower the minimum to 1280 - 133200 = -131920, so -1000 stays valid and needs
    // no correction.
    rows.count = 90;
    table->reloadData();
    EXPECT_FLOAT_EQ(offsetY(), -1000);
    EXPECT_FLOAT_EQ(table->minContainerOffset().y, kViewHeight - 90 * kCellHeight);
    EXPECT_EQ(shown(), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(rows.created, created);

    rows.count = 1;
    table->reloadData();
    // A single row leaves a range of -200 to 0, so -1000 is raised to -200.
    EXPECT_FLOAT_EQ(offsetY(), kViewHeight - kCellHeight) << "pulled inside the smaller range";
    EXPECT_EQ(shown(), std::vector<std::size_t>{0});
}

TEST_F(TableViewTest, InspectionShowsOffsetAndLiveCells) {
    addTable(TableFillOrder::BottomUp, -1000);
    hx::Inspection out;
    table->describe(out);
    // Both stay empty if the field is absent, and an empty optional equals no number, so a missing
    // field fails the checks below.
    std::optional<double> offset;
    std::optional<std::int64_t> cells;
    for (const auto& [key, value] : out.fields()) {
        // std::get throws if the field holds another type, so the type is tested along with the
        // value.
        if (key == "offset_y") offset = std::get<double>(value);
        if (key == "cells") cells = std::get<std::int64_t>(value);
    }
    EXPECT_EQ(offset, -1000.0);
    EXPECT_EQ(cells, 2);
}

TEST_F(TableViewTest, BadDataSourcesLeaveRowsEmptyWithAnError) {
    // One capture spans the whole test, so the expected counts add up: each bad input brings
    // exactly one more error.
    LogCapture log;
    rows.missingIndex = 1;
    addTable(TableFillOrder::BottomUp, -1000);
    EXPECT_EQ(shown(), std::vector<std::size_t>{0});
    EXPECT_EQ(log.errors(), 1);

    // NaN compares false with everything and would slip through a plain clamp. The request is
    // refused and the old offset stays.
    table->setContentOffset({0, std::nanf("")});
    EXPECT_FLOAT_EQ(offsetY(), -1000);
    EXPECT_EQ(log.errors(), 2);

    rows.missingIndex.reset();
    // Rows without height can't be placed or counted against the view, so the table ends up with
    // no cells.
    rows.size = {960, 0};
    table->reloadData();
    EXPECT_EQ(table->liveCellCount(), 0u);
    EXPECT_EQ(log.errors(), 3);

    hx::TableView* empty = hx::TableView::create(nullptr, {960, kViewHeight});
    ASSERT_NE(empty, nullptr);
    scene->addChild(empty);
    EXPECT_EQ(empty->minContainerOffset(), (Vec2{0, 0}));
    EXPECT_EQ(log.errors(), 4);
    // A drag over a table without a source has nothing to scroll and must not ask for a cell.
    drag({100, 100}, {100, 500}, 4);
    EXPECT_EQ(empty->liveCellCount(), 0u);
}

TEST_F(TableViewTest, DragScrollsInBothFillOrders) {
    struct Case {
        TableFillOrder order;
        std::vector<std::size_t> afterDrag;
    };
    for (const Case& c : {Case{TableFillOrder::BottomUp, {0, 1}}, Case{TableFillOrder::TopDown, {86, 87}}}) {
        addTable(c.order, 0);
        // The finger goes down 1000 and the content follows it one to one, from 0 to -1000. It is
        // not lifted yet, so the offset can be read before the coast begins.
        drag({360, 1100}, {360, 100}, 10, false);
        EXPECT_FLOAT_EQ(offsetY(), -1000);
        EXPECT_EQ(shown(), c.afterDrag);
        touch(TouchPhase::Ended, {360, 100});
        EXPECT_LT(stepUntilStill(), 600);
        EXPECT_LT(offsetY(), -1000) << "a release coasts on";
        expectExactlyTheRowsInView(c.order);
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ReleaseCoastsOnSlowsDownAndStops) {
    // Far enough from both ends that neither the drag nor the coast can run into one.
    addTable(TableFillOrder::BottomUp, -50000);
    drag({360, 200}, {360, 800}, 3);
    // The huge first value lets the first frame pass; from then on no frame may move further than
    // the one before.
    float previous = offsetY(), lastStep = 1e9f;
    int frames = 0;
    while (table->isScrolling() && frames < 600) {
        step();
        ++frames;
        float moved = offsetY() - previous;
        ASSERT_GE(moved, 0) << "frame " << frames;
        ASSERT_LE(moved, lastStep) << "frame " << frames;
        lastStep = moved;
        previous = offsetY();
    }
    EXPECT_LT(frames, 200);
    // The drag alone ends at -49400, so the coast has to add more than 2000 of its own.
    EXPECT_GT(offsetY(), -49400 + 2000);
    expectExactlyTheRowsInView(TableFillOrder::BottomUp);
}

TEST_F(TableViewTest, AFingerHeldStillBeforeLiftingDoesNotCoast) {
    addTable(TableFillOrder::BottomUp, -50000);
    drag({360, 200}, {360, 800}, 3, false);
    // Three frames without a move make the finger's recent speed drop to nothing, so the lift has
    // no motion to carry on. Lifted at once, the same drag would coast.
    step(3);
    touch(TouchPhase::Ended, {360, 800});
    EXPECT_FALSE(table->isScrolling());
    EXPECT_FLOAT_EQ(offsetY(), -49400);
}

TEST_F(TableViewTest, DraggingPastAnEndBouncesOrStops) {
    struct Case {
        bool bounce;
        float end;
        Vec2 from, to; // the finger pulls 400 outwards
        float pulled;  // the offset while held there
    };
    // With bounce, a pull past the end counts half: 400 of finger gives 200 of offset, 0 to 200 at
    // the bottom and kTop to kTop - 200 at the top. Without it the offset stays at the end.
    const Case cases[] = {
        {true, 0, {360, 200}, {360, 600}, 200},
        {true, kTop, {360, 1000}, {360, 600}, kTop - 200},
        {false, 0, {360, 200}, {360, 600}, 0},
        {false, kTop, {360, 1000}, {360, 600}, kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bounce " << c.bounce << " end " << c.end);
        addTable(TableFillOrder::BottomUp, c.end);
        table->setBounceable(c.bounce);
        drag(c.from, c.to, 4, false);
        EXPECT_FLOAT_EQ(offsetY(), c.pulled);
        touch(TouchPhase::Ended, c.to);
        // The return to the end is short and limited in time, unlike a coast.
        EXPECT_LE(stepUntilStill(), 13);
        EXPECT_FLOAT_EQ(offsetY(), c.end);
        expectExactlyTheRowsInView(TableFillOrder::BottomUp);
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ACoastStopsAtTheEnd) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(testing::Message() << "bounce " << bounce);
        addTable(TableFillOrder::BottomUp, -3000);
        table->setBounceable(bounce);
        // The drag brings the offset to -2400, near enough to the end that the coast reaches 0
        // with speed to spare.
        drag({360, 200}, {360, 800}, 3);
        float furthest = offsetY();
        for (int frame = 0; frame < 600 && table->isScrolling(); ++frame) {
            step();
            // The last offset is 0 either way, so the highest one on the way is what tells an
            // overshoot from a hard stop.
            furthest = std::max(furthest, offsetY());
        }
        EXPECT_FALSE(table->isScrolling());
        EXPECT_FLOAT_EQ(offsetY(), 0);
        if (bounce)
            EXPECT_GT(furthest, 0) << "overshoots, then springs back";
        else
            EXPECT_FLOAT_EQ(furthest, 0);
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ATapTellsTheDelegateWhichCell) {
    struct Case {
        TableFillOrder order;
        float offset;
        float fingerY;
        std::size_t cell;
    };
    // The touched point in the content is the finger's y less the offset: 600 + 1000 = 1600 lies
    // in row 1 (from 1480), and 300 + 1000 = 1300 in row 0. Top-down at kTop, 100 + 128960 =
    // 129060 lies in row 0, which starts at 128760.
    const Case cases[] = {
        {TableFillOrder::BottomUp, -1000, 600, 1},
        {TableFillOrder::BottomUp, -1000, 300, 0},
        {TableFillOrder::TopDown, kTop, 100, 0},
        {TableFillOrder::TopDown, 0, 100, 87},
    };
    for (const Case& c : cases) {
        addTable(c.order, c.offset);
        touch(TouchPhase::Began, {360, c.fingerY});
        touch(TouchPhase::Ended, {360, c.fingerY});
        EXPECT_EQ(rows.touched, std::vector<std::size_t>{c.cell}) << "finger at " << c.fingerY;
        rows.touched.clear();
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, OnlyATouchThatBarelyMovedIsATap) {
    struct Case {
        Vec2 stray;
        bool tap;
    };
    // A stray of 8 is still a tap and 9 is not, judged on each axis alone: (8, -8) is about 11.3
    // away in a straight line and yet passes.
    const Case cases[] = {{{0, 0}, true}, {{8, -8}, true}, {{9, 0}, false}, {{0, 9}, false}, {{0, -300}, false}};
    addTable(TableFillOrder::BottomUp, -50000);
    for (const Case& c : cases) {
        Vec2 start{360, 600};
        touch(TouchPhase::Began, start);
        touch(TouchPhase::Moved, start + c.stray);
        touch(TouchPhase::Ended, start + c.stray);
        EXPECT_EQ(rows.touched.size(), c.tap ? 1u : 0u) << "strayed " << c.stray.x << ", " << c.stray.y;
        rows.touched.clear();
        // The last case leaves the view coasting, so each case waits for it to come to rest.
        stepUntilStill();
    }
}

TEST_F(TableViewTest, TheDelegateMayRemoveTheViewFromItsCallbacks) {
    // This drops the scene's reference while the view is still in the middle of handling the
    // touch, so the view has to stay alive until its own callback has returned.
    auto removeView = [](hx::TableView* view) { view->removeFromParent(); };
    // A tap, then a drag whose lifting moves the content once more.
    for (bool tap : {true, false}) {
        addTable(TableFillOrder::BottomUp, -1000);
        touch(TouchPhase::Began, {360, 600});
        if (tap) {
            rows.onTouched = removeView;
            touch(TouchPhase::Ended, {360, 600});
        } else {
            touch(TouchPhase::Moved, {360, 700});
            // Set only after the move, so that the scroll which removes the view is the one caused
            // by lifting 100 further up.
            rows.onScrolled = removeView;
            touch(TouchPhase::Ended, {360, 800});
        }
        EXPECT_EQ(scene->getChildrenCount(), 0u) << (tap ? "tap" : "drag");
        // One more frame, in which nothing may still reach for the removed view.
        step();
        // Hooks left in place would act on the next round's table as well.
        rows.onTouched = nullptr;
        rows.onScrolled = nullptr;
    }
}

TEST_F(TableViewTest, WithoutSwallowingTheListenersBehindSeeTheTouch) {
    for (bool swallow : {true, false}) {
        behindSaw.clear();
        listenBehind();
        addTable(TableFillOrder::BottomUp, -50000);
        table->setSwallowTouches(swallow);
        // The content moves 400 with the finger, from -50000 to -49600, while the listener behind
        // may or may not be told.
        drag({360, 200}, {360, 600}, 4, false);
        EXPECT_FLOAT_EQ(offsetY(), -49600) << "the view scrolls either way";
        touch(TouchPhase::Ended, {360, 600});
        std::vector<std::string> expected;
        if (!swallow) expected = {"began", "ended"};
        EXPECT_EQ(behindSaw, expected);
        // Removes the node behind together with the table, since the next round adds its own and
        // would otherwise have two listeners.
        scene->removeAllChildren();
    }
}

TEST_F(TableViewTest, ScaledLikeTheLevelMapItTakesTouchesInItsScaledRectangle) {
    addTable(TableFillOrder::BottomUp, -1000);
    table->setAnchorPoint({0.5f, 0});
    // The position of -120 places the unscaled lower-left corner, and the scale works around the
    // anchor at -120 + 480 = 360. The scaled width is 1152, so the view spans 360 - 576 = -216 to
    // 936.
    table->setPosition(720 * 0.5f - 480, 0);
    table->setScale(1.2f);
    expectNear(table->convertToWorldSpace({0, 0}), {-216, 0});
    expectNear(table->convertToWorldSpace({960, kViewHeight}), {936, 1536});

    drag({360, 700}, {360, 580}, 2, false);
    EXPECT_FLOAT_EQ(offsetY(), -1100) << "120 on screen is 100 in the view";
    // Waiting out the finger's speed keeps the lift from coasting, which would disturb the offset
    // set next.
    step(3);
    touch(TouchPhase::Ended, {360, 580});
    table->setContentOffset({0, -1000});

    // Screen distances are divided by 1.2 first: 540 becomes 450, and 1450 lies in row 0; 600
    // becomes 500, and 1500 lies in row 1. Without the division 540 would hit row 1 too.
    for (auto [fingerY, cell] : {std::pair{540.0f, 0ul}, std::pair{600.0f, 1ul}}) {
        touch(TouchPhase::Began, {360, fingerY});
        touch(TouchPhase::Ended, {360, fingerY});
        EXPECT_EQ(rows.touched, std::vector<std::size_t>{cell}) << "finger at " << fingerY;
        rows.touched.clear();
    }

    struct Case {
        float fingerX;
        bool taken;
    };
    // Two fingers just inside the edges at -216 and 936, and two just outside. The unscaled
    // rectangle, -120 to 840, would refuse all four.
    for (const Case& c : {Case{-250, false}, Case{-200, true}, Case{930, true}, Case{950, false}}) {
        table->setContentOffset({0, -1000});
        drag({c.fingerX, 700}, {c.fingerX, 580}, 2, false);
        // An exact comparison works here because an ignored drag leaves the offset just as it was
        // set.
        EXPECT_EQ(offsetY() != -1000, c.taken) << "finger at x " << c.fingerX;
        step(3);
        touch(TouchPhase::Ended, {c.fingerX, 580});
    }
}

TEST_F(TableViewTest, HiddenOrMovedViewsTakeTouchesAsTheyShould) {
    hx::Node* holder = hx::Node::create();
    scene->addChild(holder);
    addTable(TableFillOrder::BottomUp, -50000);
    // Between the two parents nothing else holds the table, so without this reference
    // removeFromParent could destroy it. It is given back once the holder owns the table.
    table->retain();
    table->removeFromParent();
    holder->addChild(table);
    table->release();

    // Only the parent is hidden, so the table has to look at its ancestors and not just at its own
    // flag.
    holder->setVisible(false);
    drag({360, 200}, {360, 600}, 4);
    EXPECT_FLOAT_EQ(offsetY(), -50000) << "a hidden view ignores touches";

    holder->setVisible(true);
    drag({360, 200}, {360, 600}, 4, false);
    EXPECT_FLOAT_EQ(offsetY(), -49600) << "a view moved to another parent still listens";
    touch(TouchPhase::Ended, {360, 600});
    // The first movement of the coast comes in the same frame as the lift.
    EXPECT_GT(offsetY(), -49600) << "and still coasts";
}

} // namespace
