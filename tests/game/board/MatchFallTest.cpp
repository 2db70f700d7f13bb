#include "BoardTestSupport.h"

namespace {

using boardtest::BoardFixture;
using Cells = std::vector<BubbleMgr::BubbleIndex>;

class MatchFallTest : public BoardFixture {
protected:
    // Straight up the given x from far below, so it settles where the column meets the board.
    void shootUp(float x, BubbleColor color, float startY = 600) { shoot({x, startY}, {x, 2000}, color); }
};

TEST_F(MatchFallTest, NeighboursInSearchOrder) {
    build({"11111111111", "1111111111", "11111111111", "1111111111"});
    struct Case {
        int row, column;
        Cells expected;
    };
    for (const Case& c : {
             Case{2, 3, {{1, 2}, {1, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 3}}}, // even: (3, 4) is not a neighbour
             Case{1, 3, {{0, 3}, {0, 4}, {1, 2}, {1, 4}, {2, 3}, {2, 4}}}, // odd: (2, 2) is not
             Case{0, 0, {{0, 1}, {1, 0}}},
             Case{0, 10, {{0, 9}, {1, 9}}}, // odd rows have no column 10
         }) {
        Cells list;
        board->getNeighborBubble(list, c.row, c.column, Bubble::MatchCheck);
        EXPECT_EQ(list, c.expected) << c.row << "," << c.column;
        board->resetAllBubble();
    }
    Cells list;
    board->getNeighborBubble(list, 2, 3, Bubble::SupportCheck);
    Cells again;
    board->getNeighborBubble(again, 2, 3, Bubble::SupportCheck);
    EXPECT_TRUE(again.empty()); // marked the first time
}

TEST_F(MatchFallTest, RippleMovesFourRingsUpAndAwayThenBack) {
    build({"11111111111", "1111111111", "11111111111", "1111111111", "11111111111", "1111111111"});
    board->setBubbleAnimal(5, 5); // x0 = 519
    struct Case {
        int row, column;
        hx::Vec2 offset; // at the end of the 0.1 s push
    };
    const std::vector<Case> cases = {
        {4, 5, {-15, 15}}, {4, 6, {15, 15}}, {5, 4, {-15, 15}}, // ring 1
        {3, 5, {0, 11}},   {3, 4, {-11, 11}},                   // ring 2
        {2, 5, {-7, 7}},                                        // ring 3
        {1, 5, {0, 3}},                                         // ring 4
    };
    for (const Case& c : cases) ASSERT_NE(board->getBubble(c.row, c.column)->getActionByTag(121), nullptr);
    EXPECT_EQ(board->getBubble(0, 5)->getActionByTag(121), nullptr); // ring 5 stays still
    step(7);
    for (const Case& c : cases) {
        hx::Vec2 moved = board->getBubble(c.row, c.column)->getPosition() - board->getBubblePosByIndex(c.row, c.column);
        EXPECT_NEAR(moved.x, c.offset.x, 1e-3) << c.row << "," << c.column;
        EXPECT_NEAR(moved.y, c.offset.y, 1e-3) << c.row << "," << c.column;
    }
    step(92);
    for (const Case& c : cases) {
        hx::Vec2 moved = board->getBubble(c.row, c.column)->getPosition() - board->getBubblePosByIndex(c.row, c.column);
        EXPECT_NEAR(moved.length(), 0, 1e-3) << c.row << "," << c.column;
    }
}

TEST_F(MatchFallTest, LineOfThreeBurstsAndScoresAtTheBaseScore) {
    build({"..22", "..5"}); // the 5 hangs from the two 2s only
    shootUp(422, 2);
    EXPECT_EQ(picture(), std::vector<std::string>{});
    EXPECT_EQ(data->getScore(), 3 * 10 + 200);
    EXPECT_EQ(data->getCombo(), 1);
    EXPECT_EQ(data->getBaseScore(), 15);
    EXPECT_TRUE(host->shown.empty());
    EXPECT_EQ(board->getTotalBubbleNum(), 0);
}

TEST_F(MatchFallTest, ShotThatBurstsNothingResetsTheCombo) {
    build({"..2"});
    data->addCombo();
    data->addCombo();
    shootUp(357, 2);
    EXPECT_EQ(picture(), (std::vector<std::string>{"..22"}));
    EXPECT_EQ(data->getCombo(), 0);
    EXPECT_EQ(data->getBaseScore(), 10);
    EXPECT_EQ(data->getScore(), 0);
}

TEST_F(MatchFallTest, ConsecutiveGroupsRaiseTheComboDisplay) {
    build({"11.22"});
    shootUp(292, 1); // (0, 2): bursts the 1s
    EXPECT_TRUE(host->shown.empty());
    shootUp(292, 2); // (0, 2) again: bursts the 2s on the next shot
    EXPECT_EQ(data->getScore(), 3 * 10 + 3 * 15);
    EXPECT_EQ(data->getCombo(), 2);
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0].what, "combo");
    EXPECT_EQ(host->shown[0].position, (hx::Vec2{292, 1251}));
    EXPECT_EQ(host->shown[0].number, 2);
    EXPECT_EQ(host->shown[0].kind, 2);
}

TEST_F(MatchFallTest, BigGroupBurstsInOrderWithOneSoundAndThePraise) {
    build({"44444444444", "44444444"}); // 19; the shot in (1, 8) makes 20
    std::vector<hx::RefPtr<Bubble>> group;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 11; ++c)
            if (Bubble* b = board->getBubble(r, c)) group.emplace_back(b);
    auto stillThere = [&] {
        int n = 0;
        for (auto& b : group) n += b->getParent() != nullptr;
        return n;
    };
    played();
    shootUp(714, 4, 593);
    ASSERT_EQ(board->getTotalBubbleNum(), 0);
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0].what, "sound");
    EXPECT_EQ(host->shown[0].position, (hx::Vec2{714, 1193}));
    EXPECT_EQ(host->shown[0].number, 0);
    EXPECT_EQ(host->shown[0].kind, 201);
    EXPECT_EQ(data->getScore(), 20 * 10);
    step(12);
    EXPECT_TRUE(played().empty());
    step(1);
    EXPECT_EQ(played(), (std::vector<std::string>{"sound/bomb9.mp3"}));
    // The shot bursts first, at 0.15 s, then one every 0.05 s: the second at 0.20 s, the last at 1.10 s.
    EXPECT_EQ(stillThere(), 18);
    step(66 - 13);
    EXPECT_EQ(stillThere(), 1);
    step(1);
    EXPECT_EQ(stillThere(), 0);
}

TEST_F(MatchFallTest, BubblesHangingFromABurstGroupFallForTwoHundredEach) {
    build({".222", ".3", ".4", ".5"});
    data->addCombo();
    shootUp(422, 2);
    EXPECT_EQ(picture(), std::vector<std::string>{});
    EXPECT_EQ(data->getScore(), 4 * 15 + 3 * 200);
    EXPECT_EQ(data->getCombo(), 2);
}

TEST_F(MatchFallTest, SupportWindsDownAndBackUp) {
    // The 3 and 2 on the right hang from row 0 only through the bottom row; the 4 hangs from nothing.
    build({"1", "1....3", "1....2...4", "11111"});
    board->checkFallBubble();
    EXPECT_EQ(picture(), (std::vector<std::string>{"1", "1....3", "1....2", "11111"}));
    EXPECT_EQ(data->getScore(), 200);
}

TEST_F(MatchFallTest, RowZeroNeverFalls) {
    build({"1.2.3"});
    board->checkFallBubble();
    EXPECT_EQ(picture(), (std::vector<std::string>{"1.2.3"}));
    EXPECT_EQ(data->getScore(), 0);
}

TEST_F(MatchFallTest, GreyOutFromTheBottomRowUp) {
    std::vector<std::string> rows(10, "12");
    build(rows);
    EXPECT_NEAR(board->failBubbleState(), 0.5f, 1e-5);
    step(1);
    EXPECT_EQ(board->getBubble(9, 0)->getBubbleColor(), 9);
    EXPECT_EQ(board->getBubble(8, 1)->getBubbleColor(), 2);
    EXPECT_EQ(board->getBubble(0, 0)->getBubbleColor(), 1);
    step(3);
    EXPECT_EQ(board->getBubble(8, 1)->getBubbleColor(), 9);
    step(27);
    EXPECT_EQ(board->getBubble(0, 0)->getBubbleColor(), 9);
    EXPECT_EQ(board->getBubble(0, 0)->getImageName(), "ball/bubble_9.png");
}

} // namespace
