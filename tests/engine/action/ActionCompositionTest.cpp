#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "tests/engine/action/ActionFixture.h"

#include <functional>

using namespace hx;
using ActionComposition = ActionFixture;

namespace {
struct Pose {
    Vec2 position;
    float rotation;
    float scale;
};

Pose poseOf(const Node* node) { return {node->getPosition(), node->getRotation(), node->getScaleX()}; }
} // namespace

// Two changes of the same value at once add up; a "To" action still ends where it is told.
TEST_F(ActionComposition, ByActionsAddUpWithEachOther) {
    struct Case {
        const char* name;
        std::function<Action*()> first, second;
        Pose expected;
    };
    const Case cases[] = {
        {"MoveBy + MoveBy", [] { return MoveBy::create(0.5f, {60, 0}); },
         [] { return MoveBy::create(0.25f, {0, -30}); }, {{70, -10}, 0, 1}},
        {"JumpBy + MoveBy", [] { return JumpBy::create(0.5f, {40, 0}, 25, 2); },
         [] { return MoveBy::create(0.5f, {0, 100}); }, {{50, 120}, 0, 1}},
        {"eased MoveBy + MoveBy", [] { return EaseElasticOut::create(MoveBy::create(0.5f, {-8, 0}), 0.3f); },
         [] { return MoveBy::create(0.1f, {0, 5}); }, {{2, 25}, 0, 1}},
        {"RotateBy + RotateBy", [] { return RotateBy::create(0.5f, 90); },
         [] { return RotateBy::create(0.3f, -30); }, {{10, 20}, 60, 1}},
        {"ScaleBy + ScaleBy", [] { return ScaleBy::create(0.5f, 3.0f); },
         [] { return ScaleBy::create(0.2f, 2.0f); }, {{10, 20}, 0, 4}},
        {"MoveTo over MoveBy", [] { return MoveBy::create(0.2f, {500, 500}); },
         [] { return MoveTo::create(0.5f, {-5, 7}); }, {{-5, 7}, 0, 1}},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        node->setPosition(10, 20);
        node->runAction(c.first());
        node->runAction(c.second());
        step(1 + 40);
        Pose pose = poseOf(node);
        EXPECT_NEAR(pose.position.x, c.expected.position.x, 1e-3) << c.name;
        EXPECT_NEAR(pose.position.y, c.expected.position.y, 1e-3) << c.name;
        EXPECT_NEAR(pose.rotation, c.expected.rotation, 1e-3) << c.name;
        EXPECT_NEAR(pose.scale, c.expected.scale, 1e-3) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        node->removeFromParent();
    }
}

// The node's own moves while a "By" action runs (a board scrolling under a falling bubble) are kept.
TEST_F(ActionComposition, ByActionsKeepTheNodesOwnMoves) {
    Node* node = addNode();
    node->setPosition(10, 20);
    node->runAction(JumpBy::create(0.5f, {0, -100}, 30, 1));
    step(1 + 10);
    node->setPosition(node->getPosition() + Vec2{0, 50}); // scrolled
    Vec2 before = node->getPosition();
    step(1);
    EXPECT_GT(node->getPositionY(), before.y - 10) << "the scroll was undone";
    step(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20 - 100 + 50, 1e-3);
}
