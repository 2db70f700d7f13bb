#include "solver/AimSweep.h"
#include "solver/BoardCopy.h"

#include "game/board/BoardTestSupport.h"

#include <set>

namespace {

using boardtest::BoardFixture;

class AimSweepTest : public BoardFixture {
protected:
    AimSweep sweep{hx::Vec2{480, 360}};
};

TEST_F(AimSweepTest, EachAimLandsInItsCellAlsoALittleToEitherSide) {
    build({"11111111111", "2222222222", "...3333"});
    const std::vector<Aim> aims = sweep.aims(*board, {0, 0});
    ASSERT_FALSE(aims.empty());
    std::set<std::pair<int, int>> cells;
    for (const Aim& aim : aims) {
        for (float off : {-AimSweep::kTolerance, 0.0f, AimSweep::kTolerance})
            EXPECT_EQ(sweep.landing(*board, {0, 0}, aim.angle + off), aim.cell) << aim.angle;
        EXPECT_GT(aim.angle, 0.26f);
        EXPECT_LT(aim.angle, 2.88f);
        cells.insert({aim.cell.row, aim.cell.column});
    }
    // Cells under the bottom rows, straight and off the walls; none inside the board.
    EXPECT_GE(cells.size(), 8u);
    for (auto [row, column] : cells) EXPECT_EQ(board->getBubble(row, column), nullptr);
}

TEST_F(AimSweepTest, ShotOnACopyLandsWhereTheSweepSaid) {
    build({"11111111111", "2222222222"});
    for (const Aim& aim : sweep.aims(*board, {0, 0})) {
        BoardCopy copy(*board, {0, 0});
        copy.shoot({480, 360}, sweep.touchFor(aim.angle), 4);
        const Bubble* landed = copy.board().getBubble(aim.cell.row, aim.cell.column);
        ASSERT_NE(landed, nullptr) << aim.angle;
        EXPECT_EQ(landed->getBubbleColor(), 4);
        EXPECT_EQ(board->getBubble(aim.cell.row, aim.cell.column), nullptr);
    }
}

} // namespace
