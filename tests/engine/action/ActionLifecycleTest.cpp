/*
 * Checks what becomes of running actions when their node, their scene or the director changes
 * under them. Each test hands actions to a node, steps whole frames, then reads the action count,
 * the node or a Probe log. The first frame an action runs in is its start frame at t = 0, so n
 * frames of progress take 1 + n steps. A node kept past its removal or outside a scene is held by
 * a RefPtr.
 */
#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "support/LogCapture.h"
#include "tests/engine/action/ActionFixture.h"

#include <gmock/gmock.h>

using namespace hx;
using ::testing::ElementsAre;
using ActionLifecycle = ActionFixture;

TEST_F(ActionLifecycle, TagsFindAndStopActions) {
    std::vector<std::string> log;
    Node* node = addNode();
    Action* tagged = node->runAction(Probe::create(1.0f, &log, "t"));
    tagged->setTag(7);
    node->runAction(MoveBy::create(1.0f, {10, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    step(2);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(2);
    // Two frames ran before the stop: the start frame at t = 0 and one of 1/60 s, which is t =
    // 0.0167 of a 1 s action.
    EXPECT_THAT(log, ElementsAre("tstart", "t0", "t0.0167")); // stopped early: no stop(), no more steps

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycle, ActionRemovingItsOwnTargetIsSafe) {
    int after = 0;
    addNode()->runAction(Sequence::create({DelayTime::create(0.05f),
                                           CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                           CallFunc::create([&] { ++after; })}));
    addNode()->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.05f), CallFuncN::create([](Node* self) { self->removeFromParent(); })})));
    addNode()->runAction(Sequence::create({MoveBy::create(0.05f, {1, 1}), RemoveSelf::create(false)}));
    // 0.05 s is three frames at 60 per second, after the start frame, so all three nodes leave
    // during the last of these steps.
    step(1 + 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0); // its target left the scene: the rest of the sequence never runs
    step(10);
}

TEST_F(ActionLifecycle, RestOfSequenceWaitsWhileItsTargetIsOffTheScene) {
    int calls = 0;
    RefPtr<Node> node = addNode();
    node->runAction(Sequence::create({RemoveSelf::create(false), CallFunc::create([&] { ++calls; })}));
    // The removal happens in the first frame. Since false leaves the node's actions in place, the
    // sequence stays counted, yet its CallFunc must not run in these frames.
    step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycle, DetachedNodeWaitsUntilItRuns) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.1f, {60, 0}));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    // The ten frames spent detached don't count. Progress begins here with the start frame, then 3
    // of 6 frames give 60 * 3 / 6 = 30.
    step(1 + 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    step(3);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionLifecycle, ReplacedSceneNeverFiresPendingCallBack) {
    bool fired = false;
    addNode()->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { fired = true; })}));
    step(2);
    director().replaceScene(Scene::create());
    // The delay needs six frames after its start frame, so twenty would be ample for the callback
    // if the old scene's actions still ran.
    step(20);
    EXPECT_FALSE(fired);
}

TEST_F(ActionLifecycle, ResetDropsActionsWithoutStoppingThem) {
    std::vector<std::string> log;
    RefPtr<Node> detached = Node::create();
    detached->runAction(Probe::create(0.1f, &log));
    addNode()->runAction(Probe::create(0.1f, &log));
    director().reset();
    // Both starts are logged by runAction itself, even for the detached node, and no update or
    // stop follows. Tests that end with a Probe still running rely on this: the Probe keeps a raw
    // pointer to a local log that is gone when TearDown resets the director.
    EXPECT_THAT(log, ElementsAre("start", "start"));
}

TEST_F(ActionLifecycle, BadInputIsRefusedAndLogged) {
    LogCapture captured;
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticOut::create(DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({RepeatForever::create(DelayTime::create(1))}), nullptr);
    EXPECT_EQ(JumpBy::create(1, {}, 10, 0), nullptr);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    // Each of the seven refused calls logs exactly one error, so a new case here must raise this
    // count.
    EXPECT_EQ(captured.errors(), 7);
}
