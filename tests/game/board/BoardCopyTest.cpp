#include "BoardTestSupport.h"

#include <cmath>

namespace {

using boardtest::BoardFixture;

class BoardCopyTest : public BoardFixture {
protected:
    // A copy on a layer outside the scene, at the world's origin like the fixture's layer.
    hx::RefPtr<BubbleMgr> copyBoard() {
        copyLayer = hx::Node::create();
        return board->copyOnto(copyLayer);
    }
    hx::RefPtr<hx::Node> copyLayer;
};

TEST_F(BoardCopyTest, CopyHasTheSameBubblesAndPlaysApartFromTheBoard) {
    build({"11.22", "3"});
    board->getBubble(0, 0)->setPosition({170, 1240}); // a bubble still rippling stays where it is
    hx::RefPtr<BubbleMgr> copy = copyBoard();
    EXPECT_EQ(copy->getTotalBubbleNum(), board->getTotalBubbleNum());
    EXPECT_EQ(copy->getLowestRow(), board->getLowestRow());
    EXPECT_EQ(copy->getPresentColors(), board->getPresentColors());
    EXPECT_EQ(copy->getColorWeights(), board->getColorWeights());
    EXPECT_EQ(copy->getBubble(0, 0)->getPosition(), hx::Vec2(170, 1240));
    EXPECT_EQ(copy->getBubble(0, 0)->getParent(), copyLayer.get());

    // Completing the pair of 1s in the copy bursts them and drops the 3 below, there only.
    copy->addMoveBubble({292, 360}, {292, 2000}, 1);
    while (copy->isMoveBubble()) copy->updateMoveBubbles();
    EXPECT_EQ(copy->getBubble(0, 0), nullptr);
    EXPECT_EQ(copy->getBubble(1, 0), nullptr);
    EXPECT_EQ(copy->getTotalBubbleNum(), 2);
    EXPECT_EQ(board->getTotalBubbleNum(), 5);
    EXPECT_EQ(picture(), (std::vector<std::string>{"11.22", "3"}));
    copyLayer->cleanup();
}

TEST_F(BoardCopyTest, LandingCellIsWhereTheShotSettles) {
    struct Case {
        hx::Vec2 from, to;
    };
    // Straight up under a bubble, into the ceiling, and off the left wall.
    for (const Case& c : {Case{{487, 360}, {487, 2000}}, Case{{292, 360}, {292, 2000}}, Case{{480, 360}, {200, 500}}}) {
        build({".....1", "....2"});
        auto predicted = board->landingCell(c.from, c.to);
        ASSERT_TRUE(predicted.has_value());
        hx::RefPtr<Bubble> shot;
        board->addMoveBubble(c.from, c.to, 5);
        shot = board->getMoveBubble();
        while (board->isMoveBubble()) board->updateMoveBubbles();
        EXPECT_EQ(board->getBubble(predicted->row, predicted->column), shot.get()) << c.to.x;
        EXPECT_EQ(shot->getPosition(), board->getBubblePosByIndex(predicted->row, predicted->column));
    }
}

TEST_F(BoardCopyTest, LandingCellChangesNothing) {
    build({"1"});
    played();
    EXPECT_TRUE(board->landingCell({480, 360}, {200, 500}).has_value()); // bounces off the wall
    EXPECT_FALSE(board->isMoveBubble());
    EXPECT_EQ(board->getTotalBubbleNum(), 1);
    EXPECT_EQ(data->getShootNum(), 0);
    EXPECT_TRUE(played().empty());
}

} // namespace
