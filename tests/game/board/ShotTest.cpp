#include "BoardTestSupport.h"

namespace {

using boardtest::BoardFixture;

class ShotTest : public BoardFixture {};

TEST_F(ShotTest, FliesSixtyUnitsAFrame) {
    build({"1"});
    board->addMoveBubble({480, 360}, {480, 1000}, 2);
    ASSERT_TRUE(board->isMoveBubble());
    Bubble* shot = board->getMoveBubble();
    EXPECT_EQ(shot->getParent(), layer);
    board->updateMoveBubbles();
    EXPECT_FLOAT_EQ(shot->getPositionY(), 420);
    EXPECT_NEAR(shot->getPositionX(), 480, 1e-3);
}

TEST_F(ShotTest, BouncesOffTheWallsWithOneSound) {
    struct Case {
        float startX, towardX, afterFrameX, velocityX;
    };
    // First sub-step: 150 -> 174 (830 -> 794) and the x velocity turns; the second goes on from there.
    for (const Case& c : {Case{180, 100, 204, 30}, Case{800, 900, 764, -30}}) {
        build({"1"});
        played();
        board->addMoveBubble({c.startX, 400}, {c.towardX, 400.001f}, 2);
        board->updateMoveBubbles();
        EXPECT_NEAR(board->getMoveBubble()->getPositionX(), c.afterFrameX, 1e-3);
        EXPECT_NEAR(board->getMoveVelocity().x, c.velocityX, 1e-3);
        EXPECT_EQ(played(), (std::vector<std::string>{"sound/collisionwall.mp3"}));
        board->fixMoveBubble(board->getMoveBubble()->getPosition());
    }
}

TEST_F(ShotTest, ContactIsCloserThanFiftyUnits) {
    struct Case {
        float startY;
        bool landsInFirstFrame;
    };
    // The bubble in (0, 5) is centred at (487, 1251); the second sub-step ends 49.9 or 50 below it.
    for (const Case& c : {Case{1141.1f, true}, Case{1141, false}}) {
        build({".....1"});
        board->addMoveBubble({487, c.startY}, {487, 2000}, 2);
        board->updateMoveBubbles();
        EXPECT_EQ(!board->isMoveBubble(), c.landsInFirstFrame) << c.startY;
        if (board->isMoveBubble()) board->updateMoveBubbles();
        ASSERT_FALSE(board->isMoveBubble());
        // Either way it settles in the cell of its last free position, under the bubble.
        ASSERT_NE(board->getBubble(1, 5), nullptr) << c.startY;
        EXPECT_EQ(board->getBubble(1, 5)->getBubbleColor(), 2);
        EXPECT_EQ(board->getBubble(1, 5)->getPosition(), board->getBubblePosByIndex(1, 5));
        EXPECT_EQ(data->getShootNum(), c.landsInFirstFrame ? 1 : 2);
    }
}

TEST_F(ShotTest, CeilingTakesTheCellOfTheLastFreePosition) {
    build({"1"});
    shoot({487, 360}, {487, 2000}, 3); // last free at 1230: row 0
    EXPECT_NE(board->getBubble(0, 5), nullptr);
    EXPECT_EQ(data->getScore(), 0);

    // Last free at 1222, 58 below the ceiling: row 1, with nothing to hang from.
    shoot({357, 622}, {357, 2000}, 3);
    EXPECT_EQ(board->getBubble(1, 3), nullptr);
    EXPECT_EQ(data->getScore(), 200);
    EXPECT_EQ(data->getShootNum(), 2);
    EXPECT_EQ(board->getTotalBubbleNum(), 2);
}

TEST_F(ShotTest, EscapingShotBurstsAndClearsTheCombo) {
    build({"1"});
    data->addCombo();
    board->addMoveBubble({480, 160}, {480, 0}, 2);
    Bubble* shot = board->getMoveBubble();
    board->updateMoveBubbles(); // 130: still above 100
    EXPECT_TRUE(board->isMoveBubble());
    board->updateMoveBubbles(); // 100, then 70: bursts where it is
    EXPECT_FALSE(board->isMoveBubble());
    EXPECT_EQ(shot->getState(), Bubble::Bursting);
    EXPECT_FLOAT_EQ(shot->getPositionY(), 100);
    EXPECT_EQ(data->getCombo(), 0);
    EXPECT_EQ(data->getShootNum(), 0);
}

TEST_F(ShotTest, TakenCellGivesTheNearestFreeNeighbour) {
    build({".....1", ".....2"});
    Bubble* displaced = board->getBubble(1, 5);
    displaced->setPositionX(displaced->getPositionX() + 200); // pushed away, as an animation might
    // Up through (1, 5) until it meets (0, 5): the last free position is (519, 1193) in the taken cell.
    shoot({519, 1103}, {519, 2000}, 3);
    EXPECT_EQ(board->getBubble(1, 5), displaced);
    // (1, 4) and (1, 6) are equally near; the earlier in search order wins.
    ASSERT_NE(board->getBubble(1, 4), nullptr);
    EXPECT_EQ(board->getBubble(1, 4)->getBubbleColor(), 3);
    EXPECT_EQ(board->getTotalBubbleNum(), 3);
}

TEST_F(ShotTest, ShotBelowTheLastRowGrowsTheGrid) {
    build({"1"});
    board->addMoveBubble({480, 360}, {480, 1000}, 2);
    board->fixMoveBubble({480, -2000}); // row 56 of 50
    EXPECT_FALSE(board->isMoveBubble());
    EXPECT_EQ(board->getRowCount(), 100);
    EXPECT_EQ(data->getScore(), 200); // it has no support and falls
}

} // namespace
