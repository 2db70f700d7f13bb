#include "LauncherTestSupport.h"

namespace {

using boardtest::LauncherFixture;

class AimLineTest : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        addLauncher(3, 20);
        setColors({4, 4, 4});
        launcher->setLauncherShow(true);
    }
    // How many dots lead the line (the shown ones are always a run from dot 0).
    int shownDots() const {
        int n = 0;
        while (n < 40 && launcher->getLine()[static_cast<std::size_t>(n)]->isVisible()) ++n;
        for (int k = n; k < 40; ++k) EXPECT_FALSE(launcher->getLine()[static_cast<std::size_t>(k)]->isVisible()) << k;
        return n;
    }
    hx::Vec2 dot(int i) const { return launcher->getLine()[static_cast<std::size_t>(i)]->getPosition(); }
    bool markerShown() const { return launcher->getBubbleDir()->isVisible(); }
};

TEST_F(AimLineTest, StraightUpAnEmptyColumnStopsAtTheCeiling) {
    launcher->setLauncherRotation(hx::kPi / 2);
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 29); // dot 28 at 1245, dot 29 would pass 1251
    EXPECT_NEAR(dot(0).y, 405, 1e-3);
    EXPECT_NEAR(dot(1).y - dot(0).y, 30, 1e-3);
    EXPECT_NEAR(dot(28).x, 480, 1e-3);
    EXPECT_FALSE(markerShown());
    EXPECT_TRUE(launcher->isLauncherShow());
}

TEST_F(AimLineTest, LineEndsBeforeABubbleAndMarksTheCell) {
    build({"", "", "", "", ".....1"}); // centre (487, 1019) on the board, (480, 1019) on the panel
    launcher->setLauncherRotation(hx::kPi / 2);
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 19); // dot 19 at 975 is within 50
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(launcher->getBubbleDir()->getPosition(), (hx::Vec2{512, 961})); // dot 18 is in cell (5, 5)
}

TEST_F(AimLineTest, MarkerStepsBackWhenTheLastDotsCellIsTaken) {
    build({"", "", "", "", ".....1", ".....2"});
    board->getBubble(5, 5)->setPositionX(900); // displaced: the line passes it but its cell is taken
    launcher->setLauncherRotation(hx::kPi / 2);
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 18);
    EXPECT_EQ(launcher->getBubbleDir()->getPosition(), (hx::Vec2{480, 903})); // dot 17's cell (6, 5)
}

TEST_F(AimLineTest, BubbleRightAboveTheLauncherHidesTheWholeLine) {
    std::vector<std::string> rows(15, "");
    rows[14] = ".....1"; // centre (487, 439): the first dot, at 405, already touches
    build(rows);
    launcher->setLauncherRotation(hx::kPi / 2);
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 0);
    EXPECT_FALSE(markerShown());
}

TEST_F(AimLineTest, BounceShowsThreeDotsAndNeverReachesTheOtherWall) {
    launcher->setLauncherRotation(2.8f);
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 13); // dot 10 bounces, 11 and 12 follow
    EXPECT_NEAR(dot(10).x, 2 * 162 - (480 + 15 * std::cos(2.8f) + 11 * 30 * std::cos(2.8f)), 1e-2);
    EXPECT_GT(dot(12).x, dot(11).x);
    EXPECT_FALSE(markerShown());
}

TEST_F(AimLineTest, ObstacleAtTheWallStopsTheLine) {
    hx::Node* wall = hx::Node::create();
    wall->setName("wall0");
    wall->setContentSize({20, 100});
    wall->setPosition(150, 475);
    panel->addChild(wall);
    launcher->setLauncherRotation(2.8f);
    EXPECT_EQ(board->checkLinePointInWall({300, 400}, {300, 400}, 2.8f), nullptr); // far from the walls
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 9); // dot 9 is near the wall and its line meets wall0
    wall->setName("wall1"); // numbering must start at 0
    board->setLauncherLength(launcher);
    EXPECT_EQ(shownDots(), 13);
}

TEST_F(AimLineTest, DotsCreepAlongTheLineAndWrapAfterThirtyOneFrames) {
    launcher->setLauncherRotation(hx::kPi / 2);
    board->setLauncherLength(launcher);
    const hx::Vec2 base = dot(3);
    const int start = LinePoint::getOffset();
    ASSERT_EQ(start, 0); // every new dot resets the shared offset
    int wraps = 0;
    for (int frame = 0; frame < 31; ++frame) {
        wraps += LinePoint::updateOffset();
        launcher->updateLinePointPos();
        if (frame == 9) {
            EXPECT_NEAR(dot(3).y, base.y + 10, 1e-3);
        }
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(LinePoint::getOffset(), start);
    EXPECT_EQ(dot(3), base);

    // A dot pushed past a wall is mirrored back in.
    LinePoint* p = launcher->getLine()[0].get();
    while (LinePoint::getOffset() != 20) LinePoint::updateOffset();
    p->setMoveStep(-30, 0);
    p->setPosition({170, 500});
    EXPECT_EQ(p->getPosition(), (hx::Vec2{174, 500})); // 150 mirrored about 162
    EXPECT_EQ(p->getBasePosition(), (hx::Vec2{170, 500}));
}

TEST_F(AimLineTest, HidingAndColouring) {
    launcher->updateLineColor(6);
    EXPECT_EQ(launcher->getLine()[39]->getPointColor(), 6);
    EXPECT_EQ(launcher->getLine()[39]->getImageName(), "ball/bubbleline_6.png");
    EXPECT_EQ(launcher->getLine()[40]->getPointColor(), 1);
    launcher->setLauncherShow(false);
    EXPECT_FALSE(launcher->isLauncherShow());
    EXPECT_FALSE(markerShown());
    launcher->setLength(10);
    EXPECT_TRUE(launcher->getLine()[9]->isVisible());
    EXPECT_FALSE(launcher->getLine()[10]->isVisible());
}

} // namespace
