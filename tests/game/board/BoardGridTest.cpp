/*
 * Covers the bubble grid's geometry, loading, counting and growth, then the scrolling of the layer
 * that carries it. Grid tests load a layout or build one from text rows, and read back cells,
 * totals and colours. Scroll tests start from a ten-row board: a check call sets a target offset,
 * and repeated update calls move the layer toward it. Heights run upward, so row numbers grow as y
 * falls from the ceiling at 1280.
 */
#include "BoardTestSupport.h"

#include "engine/ui/Text.h"

namespace {

using boardtest::BoardFixture;
using boardtest::fixture;

class BoardGridTest : public BoardFixture {};

TEST_F(BoardGridTest, CellCentres) {
    struct Case {
        int row, column;
        hx::Vec2 centre;
    };
    // Columns are 65 apart and rows 58. Row 2, column 3 gives x = 162 + 3 * 65 = 357 and y = 1280
    // - 2 * 58 - 29 = 1135. Odd rows start 32 further right and hold ten cells, so their last
    // column is 9.
    for (const Case& c : {Case{0, 0, {162, 1251}}, Case{1, 0, {194, 1193}}, Case{1, 9, {779, 1193}},
                          Case{0, 10, {812, 1251}}, Case{2, 3, {357, 1135}}}) {
        EXPECT_EQ(board->getBubblePosByIndex(c.row, c.column), c.centre) << c.row << "," << c.column;
    }
}

TEST_F(BoardGridTest, PointToCellTruncatesTowardZero) {
    struct Case {
        hx::Vec2 point;
        int row, column;
    };
    const float ceiling = 1280;
    // Even rows begin at x 130 and odd ones at 162. At 87 below the ceiling the row is 87 / 58 =
    // 1; x 226 gives 64 / 65 = 0 and x 227 gives 65 / 65 = 1. Columns are held within the row, but
    // the row may come out negative, so callers have to check it.
    for (const Case& c : {
             Case{{162, ceiling - 1}, 0, 0},
             Case{{162, ceiling + 30}, 0, 0},   // -30 / 58 truncates to 0
             Case{{162, ceiling + 57.9f}, 0, 0},
             Case{{162, ceiling + 58}, -1, 0},  // row -1 begins 58 above the ceiling
             Case{{100, ceiling - 10}, 0, 0},   // left of 130
             Case{{150, ceiling - 70}, 1, 0},   // left of 162 on an odd row
             Case{{900, ceiling - 10}, 0, 10},  // far right: 10 on even rows
             Case{{900, ceiling - 70}, 1, 9},   //           9 on odd rows
             Case{{194, ceiling - 87}, 1, 0},
             Case{{226, ceiling - 87}, 1, 0},
             Case{{227, ceiling - 87}, 1, 1},
             Case{{400, ceiling - 150}, 2, 4},
         }) {
        // 99 is no expected answer, so an output left unwritten shows up. Note that the column
        // pointer is passed before the row pointer.
        int row = 99, column = 99;
        board->getCurIndex(c.point, &column, &row);
        EXPECT_EQ(row, c.row) << c.point.x << "," << c.point.y;
        EXPECT_EQ(column, c.column) << c.point.x << "," << c.point.y;
    }
}

TEST_F(BoardGridTest, LayoutFromTmx) {
    board->loadLayout(fixture("small.tmx"), layer);
    EXPECT_EQ(picture(), (std::vector<std::string>{"12345671234", "2233445566", "3.8.9", ".........4"}));
    EXPECT_EQ(board->getTotalBubbleNum(), 25);
    EXPECT_EQ(board->getLowestRow(), 3);
    // Colours 8 and 9 sit in row 2 and count toward the 25 bubbles, but are left out of the
    // present colours.
    EXPECT_EQ(board->getPresentColors(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(board->getRowCount(), 50);
    Bubble* b = board->getBubble(1, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), layer);
    EXPECT_EQ(b->getPosition(), board->getBubblePosByIndex(1, 2));
    EXPECT_EQ(b->getName(), "Bubble");
    EXPECT_EQ(b->getImageName(), "ball/bubble_3.png");
}

TEST_F(BoardGridTest, RowCountFollowsTallLayouts) {
    struct Case {
        const char* file;
        int rows;
    };
    for (const Case& c : {Case{"tall60.tmx", 70}, Case{"rows12.tmx", 50}}) {
        // A new manager for each file keeps the row count of one layout from carrying over to the
        // next.
        hx::RefPtr<BubbleMgr> fresh = BubbleMgr::create();
        fresh->loadLayout(fixture(c.file), layer);
        EXPECT_EQ(fresh->getRowCount(), c.rows) << c.file;
    }
}

TEST_F(BoardGridTest, LayoutWithoutLayerLeavesEmptyBoardAndToast) {
    board->loadLayout(fixture("no-layer.tmx"), layer);
    EXPECT_EQ(board->getTotalBubbleNum(), 0);
    EXPECT_EQ(board->getRowCount(), 50);
    // Even with no bubbles loaded, the collision query must work and report no hit.
    EXPECT_FALSE(board->isCollision({400, 900}, 0));
    hx::Node* toast = layer->getChildByName("toastLayer");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 100);
    ASSERT_EQ(toast->getChildrenCount(), 1u);
    auto* text = dynamic_cast<hx::Text*>(toast->getChildren()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(toast->getContentSize().width, text->getContentSize().width + 20);
    // The toast has to remove itself from the layer once its time is over.
    step(180 + 12 + 2);
    EXPECT_EQ(layer->getChildByName("toastLayer"), nullptr);
}

TEST_F(BoardGridTest, MissingLayoutFileLeavesEmptyBoard) {
    board->loadLayout("levels/none.tmx", layer);
    EXPECT_EQ(board->getTotalBubbleNum(), 0);
    EXPECT_EQ(board->getBubble(0, 0), nullptr);
    // Lookups outside the grid return null, so neighbour searches can step over an edge.
    EXPECT_EQ(board->getBubble(-1, 0), nullptr);
    EXPECT_EQ(board->getBubble(0, 11), nullptr);
    EXPECT_EQ(board->getBubble(500, 0), nullptr);
}

TEST_F(BoardGridTest, RecountKeepsLowestPlayingRow) {
    build({"1.2", "3", "..", "9"}); // row 3 holds only a grey bubble
    EXPECT_EQ(board->getTotalBubbleNum(), 4);
    // Row 3 counts toward the total of 4 but not toward the lowest row, because its single bubble
    // is grey; row 2 is empty, which leaves row 1.
    EXPECT_EQ(board->getLowestRow(), 1);
    EXPECT_EQ(board->getPresentColors(), (std::vector<int>{1, 2, 3}));
}

TEST_F(BoardGridTest, PresentColoursAndWeights) {
    build({"25"});
    EXPECT_EQ(board->getPresentColors(), (std::vector<int>{2, 5}));
    // A weight's index is the colour minus one, so colours 2 and 5 fill slots 1 and 4.
    EXPECT_EQ(board->getColorWeights(), (std::array<int, 7>{0, 5, 0, 0, 5, 0, 0}));
    board->getProbabilityColor();
    auto kept = board->getColorWeights();
    // Whatever weights the draw leaves behind, a recount must not set them back.
    board->resetAllBubble();
    EXPECT_EQ(board->getColorWeights(), kept);
}

TEST_F(BoardGridTest, GridDoublesWhenTheLowestRowNearsTheEnd) {
    std::vector<std::string> rows(47, "");
    rows[0] = "1";
    rows[45] = "2";
    build(rows);
    EXPECT_EQ(board->getRowCount(), 50);
    Bubble* top = board->getBubble(0, 0);
    // Row 46 brings the lowest row close enough to the end of the 50 rows; row 45 did not. The
    // growth is seen after resetAllBubble, and existing bubbles must keep their identity, cell and
    // position.
    board->placeBubble(46, 0, 3);
    board->resetAllBubble();
    EXPECT_EQ(board->getRowCount(), 100);
    EXPECT_EQ(board->getBubble(0, 0), top);
    EXPECT_EQ(top->getPosition(), board->getBubblePosByIndex(0, 0));
    EXPECT_NE(board->getBubble(46, 0), nullptr);
    EXPECT_TRUE(board->placeBubble(99, 0, 1));
}

TEST_F(BoardGridTest, PlacingOutsideTheGridOrOnATakenCellIsRefused) {
    build({"1"});
    EXPECT_EQ(board->placeBubble(0, 0, 2), nullptr);
    EXPECT_EQ(board->placeBubble(-1, 0, 2), nullptr);
    EXPECT_EQ(board->placeBubble(0, 11, 2), nullptr);
    // Row 50 is the first one past a 50-row grid, whose last index is 49.
    EXPECT_EQ(board->placeBubble(50, 0, 2), nullptr);
    EXPECT_EQ(board->getBubble(0, 0)->getBubbleColor(), 1);
}

TEST_F(BoardGridTest, CeilingLineMovesIntoTheBoardLayer) {
    build({"1"});
    hx::Node* line = hx::Node::create();
    panel->addChild(line);
    board->setStartLine(line);
    // The line changes parent from the panel to the board layer, so it scrolls with the bubbles.
    EXPECT_EQ(line->getParent(), layer);
    EXPECT_EQ(line->getPositionY(), 1290);
}

// Lowest row 9: its centre is at 1280 - 9 * 58 - 29 = 729.
class BoardScrollTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<std::string> rows(10, "1");
        build(rows);
    }
    // Frames until the slide ends, or -1 after 500.
    int slide() {
        // Advances before testing, so the result counts updates made, including the one that
        // reaches the target.
        for (int frame = 1; frame <= 500; ++frame) {
            board->updateBubbleNodeByMove();
            if (!board->isMoveAllBubbles()) return frame;
        }
        return -1;
    }
};

TEST_F(BoardScrollTest, LiftStartsAtOnceAndEndsOnTheTarget) {
    EXPECT_TRUE(board->checkBubbleMinY(750, 5));
    // The offset is the wanted height less the unlifted one: 750 - 729 = 21. At 5 a frame the
    // layer goes 5, 10, 15, 20, 21, with the last step cut short to land exactly.
    EXPECT_EQ(board->getBubbleOffsetY(), 21);
    EXPECT_EQ(board->getMoveDelay(), 0);
    EXPECT_TRUE(board->updateBubbleNodeByMove());
    EXPECT_EQ(layer->getPositionY(), 5);
    EXPECT_EQ(slide(), 4);
    EXPECT_EQ(layer->getPositionY(), 21);
    EXPECT_EQ(board->getCurBubbleMinY(), 750);
}

TEST_F(BoardScrollTest, SameHeightChangesNothing) {
    board->checkBubbleMinY(750, 5);
    slide();
    // A repeated target is refused before the new step length is stored, so the step stays 5 and
    // not 10.
    EXPECT_FALSE(board->checkBubbleMinY(750, 10));
    EXPECT_FALSE(board->isMoveAllBubbles());
    EXPECT_EQ(board->getMoveSteplength(), 5);
}

TEST_F(BoardScrollTest, ComingDownWaitsFiftyFramesAndNeverSinksBelowHome) {
    board->checkBubbleMinY(1000, 10);
    slide();
    EXPECT_EQ(layer->getPositionY(), 271);
    // 500 - 729 = -229 is raised to 0. Downward moves also wait: 50 updates return false and the
    // 51st takes the first step, 271 to 261.
    EXPECT_TRUE(board->checkBubbleMinY(500, 10)); // would be -229: clamped to home
    EXPECT_EQ(board->getBubbleOffsetY(), 0);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(board->updateBubbleNodeByMove());
    EXPECT_EQ(layer->getPositionY(), 271);
    EXPECT_TRUE(board->updateBubbleNodeByMove());
    EXPECT_EQ(layer->getPositionY(), 261);
}

TEST_F(BoardScrollTest, FastModeOnlyComesDown) {
    EXPECT_FALSE(board->checkFastBubbleMinY(900)); // lowest row already below 900
    // A negative argument lifts the layer: 729 + 300 = 1029. Coming down to 900 then needs an
    // offset of 900 - 729 = 171.
    board->setAutoOffsetY(-300);                     // lifted: the lowest centre is at 1029
    EXPECT_EQ(board->getCurBubbleMinY(), 1029);
    EXPECT_TRUE(board->checkFastBubbleMinY(900));
    EXPECT_EQ(board->getBubbleOffsetY(), 171);
    EXPECT_EQ(board->getMoveDelay(), 50);
    // This setter puts the layer on the target at once, without using up the 50-frame delay.
    board->updateBubbleNodeBySet();
    EXPECT_EQ(layer->getPositionY(), 171);
}

TEST_F(BoardScrollTest, BubblesSettleTenUnitsAFrame) {
    Bubble* b = board->getBubble(0, 0);
    // Starting 25 too high, the bubble goes 15, 5, then 0 above its cell; the last step is
    // shortened so it does not overshoot. The moving flag stays set until that third update.
    b->setPositionY(b->getPositionY() + 25);
    board->setMoveAllBubbles(true);
    EXPECT_TRUE(board->updateBubbles());
    EXPECT_EQ(b->getPositionY(), 1251 + 15);
    EXPECT_TRUE(board->isMoveAllBubbles());
    board->updateBubbles();
    board->updateBubbles();
    EXPECT_EQ(b->getPositionY(), 1251);
    EXPECT_FALSE(board->isMoveAllBubbles());
}

} // namespace
