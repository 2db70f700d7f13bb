/*
 * Checks the values that actions write to a node, halfway and at the end, and the curves of the
 * easing actions. Tests start an action through run(), step on with more() and read the node.
 * Halfway values are compared with a tolerance, while most end values must match exactly, because
 * an action has to land on its target and not merely near it. The easing test uses no scene and
 * calls the actions directly.
 */
#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "tests/engine/action/ActionFixture.h"

#include <functional>

using namespace hx;

namespace {
// Each run() makes a fresh node at (10, 20) and points node at it; the earlier one stays in the
// scene. Set rotation before run(), as it is applied before the action starts.
class ActionValues : public ActionFixture {
protected:
    // A node in the scene running `action`, stepped through the start frame and `frames` more.
    Node* run(Action* action, int frames) {
        node = addNode();
        node->setPosition(10, 20);
        node->setRotation(rotation);
        node->runAction(action);
        step(1 + frames);
        return node;
    }
    void more(int frames) { step(frames); }

    Node* node = nullptr;
    float rotation = 0;
};
} // namespace

TEST_F(ActionValues, MoveByAndMoveTo) {
    // 15 of 30 frames is halfway: x = 10 + 60 / 2 = 40 and y = 20 - 30 / 2 = 5.
    run(MoveBy::create(0.5f, {60, -30}), 15);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    more(15);
    EXPECT_EQ(node->getPosition(), Vec2(70, -10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The new node starts from (10, 20) again, so halfway to 110 is x = 60.
    run(MoveTo::create(0.5f, {110, 120}), 15);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    more(15);
    EXPECT_EQ(node->getPosition(), Vec2(110, 120));
}

TEST_F(ActionValues, ScaleToAndScaleBy) {
    run(ScaleTo::create(0.5f, 3.0f, 2.0f), 15);
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-4);
    more(15);
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 2.0f);
    // ScaleBy multiplies the scale reached so far: 3 * 0.5 = 1.5 and 2 * 0.5 = 1.
    node->runAction(ScaleBy::create(0.5f, 0.5f));
    more(1 + 30);
    EXPECT_EQ(node->getScaleX(), 1.5f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(ActionValues, RotateToTakesTheShortWay) {
    rotation = 350;
    // From 350 the short way to 10 is +20, which passes 360 halfway. The end must read 10 as
    // asked, not the equivalent 370.
    run(RotateTo::create(0.5f, 10), 15);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    more(15);
    EXPECT_EQ(node->getRotation(), 10);

    rotation = 10;
    // 710 is the same direction as -10, so the turn from 10 is -20 and passes 0 halfway, yet the
    // node ends with the 710 it was given.
    run(RotateTo::create(0.5f, -10 + 720), 15);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);
    more(15);
    EXPECT_EQ(node->getRotation(), 710);

    // RotateBy does not shorten the turn: rotation is still 10, and 10 + 270 = 280.
    run(RotateBy::create(0.5f, 270), 30);
    EXPECT_EQ(node->getRotation(), 280);
}

TEST_F(ActionValues, JumpByHopsAndLandsExactly) {
    run(JumpBy::create(1.0f, {100, 40}, 50, 2), 15); // t = 0.25: top of the first hop
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
    // Start height 20, a quarter of the 40 rise, and the full hop height of 50.
    EXPECT_NEAR(node->getPositionY(), 20 + 10 + 50, 1e-3);
    more(15); // t = 0.5: between hops
    EXPECT_NEAR(node->getPositionY(), 20 + 20, 1e-3);
    more(30);
    EXPECT_EQ(node->getPosition(), Vec2(110, 60));

    run(JumpTo::create(0.5f, {0, 0}, 30, 1), 30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionValues, FadeToSetsOpacity) {
    // Halfway from 255 to 55 is 155. The later FadeOut starts from the 55 reached here.
    run(FadeTo::create(0.5f, 55), 15);
    EXPECT_EQ(node->getOpacity(), 155);
    more(15);
    EXPECT_EQ(node->getOpacity(), 55);
    node->runAction(FadeOut::create(0.1f));
    more(1 + 6);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionValues, InstantsSetVisibilityAndRemove) {
    // With 0 further frames only the start frame runs, which is enough for an instant action.
    run(Sequence::create({Hide::create()}), 0);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    more(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(RemoveSelf::create());
    more(1);
    // The check asks the scene and not node, since the scene may have held the last reference to
    // it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Easing, CurvesAtStartMiddleAndEnd) {
    struct Row {
        const char* name;
        std::function<EaseAction*(ActionInterval*)> make;
        float mid;
    };
    // The middle values are the curves at t = 0.5, for example sin(45°) = 0.7071068 for SineOut
    // and 1 - cos(45°) = 0.2928932 for SineIn. The Back and Elastic rows go below 0 or above 1, so
    // the inner action must be given such values unclamped.
    const Row rows[] = {
        {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); }, 1.015625f},
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.2928932f},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.7071068f},
    };
    RefPtr<Node> node = Node::create();
    for (const Row& row : rows) {
        std::vector<std::string> log;
        Probe* probe = Probe::create(0.5f, &log);
        EaseAction* ease = row.make(probe);
        ASSERT_NE(ease, nullptr) << row.name;
        EXPECT_FLOAT_EQ(ease->getDuration(), 0.5f) << row.name;
        ease->startWithTarget(node);
        // Both ends are compared exactly: an eased action that stopped a little short of 1 would
        // leave its target off the end value.
        ease->update(0);
        EXPECT_EQ(probe->last, 0.0f) << row.name;
        ease->update(0.5f);
        EXPECT_NEAR(probe->last, row.mid, 1e-5) << row.name;
        ease->update(1);
        EXPECT_EQ(probe->last, 1.0f) << row.name;
        ease->stop();
        EXPECT_EQ(log.front(), "start") << row.name;
        EXPECT_EQ(log.back(), "stop") << row.name;
    }
    // No frame is stepped here, so the pool is drained by hand, after the last use of the raw
    // pointers probe and ease.
    AutoreleasePool::drain();
}
