/*
 * Checks on which frame actions fire, and in what order their starts, updates and stops come. Time
 * is counted in director frames: frame() read before stepping gives the number of the start frame,
 * and differences from it give the delay. Probe logs show the order of calls, while node positions
 * show whether long repeats gather error. Except where a test sets another interval, the figures
 * assume 60 frames per second.
 */
#include "engine/action/Actions.h"
#include "tests/engine/action/ActionFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace hx;
using ::testing::ElementsAre;
using ActionTiming = ActionFixture;

TEST_F(ActionTiming, TenthSecondDelayTakesSixFrames) {
    const int start = frame();
    int fired = -1;
    addNode()->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { fired = frame(); })}));
    // These six steps run frames start to start + 5. The first of them is the start frame at t =
    // 0, so the delay ends only on the seventh step, frame start + 6.
    step(6);
    EXPECT_EQ(fired, -1);
    step();
    EXPECT_EQ(fired - start, 6);
}

TEST_F(ActionTiming, RepeatedDelayFiresEverySixFramesForever) {
    const int start = frame();
    std::vector<int> fired;
    addNode()->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { fired.push_back(frame() - start); })})));
    // One start frame and 6000 more give 6000 / 6 = 1000 firings. The long run is the point: a
    // rounding error carried from round to round would in time move a firing to a neighbouring
    // frame.
    step(6000 + 1);
    ASSERT_EQ(fired.size(), 1000u);
    for (std::size_t i = 0; i < fired.size(); ++i) ASSERT_EQ(fired[i], 6 * static_cast<int>(i + 1)) << i;
}

TEST_F(ActionTiming, InstantsInSequenceFireOnceAtTheirPlace) {
    const int start = frame();
    std::vector<std::string> log;
    auto mark = [&](const char* name) {
        return CallFunc::create([&log, name, start] { log.push_back(name + std::to_string(frame() - start)); });
    };
    addNode()->runAction(Sequence::create(
        {mark("a@"), DelayTime::create(0.05f), mark("b@"), mark("c@"), DelayTime::create(0.1f), mark("d@")}));
    // b and c share frame 3, where the 0.05 s delay ends, and d follows six frames later at 9. The
    // remaining frames show that no instant fires twice.
    step(30);
    EXPECT_THAT(log, ElementsAre("a@0", "b@3", "c@3", "d@9"));
}

TEST_F(ActionTiming, ZeroDurationSequenceFiresAllAtFirstStep) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(Sequence::create({CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })}));
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, BigStepEndsEveryPassedChildBeforeTheNextStarts) {
    std::vector<std::string> log;
    addNode()->runAction(Sequence::create(
        {Probe::create(0.1f, &log, "a"), Probe::create(0.1f, &log, "b"), Probe::create(1.0f, &log, "c")}));
    director().setAnimationInterval(0.5);
    // The first step is the start frame. The second brings 0.5 s at once: 0.1 ends a, 0.1 ends b,
    // and the 0.3 left over goes to c, which lasts 1 s. So b gets only its final update, t = 1.
    step(2);
    EXPECT_THAT(log, ElementsAre("astart", "a0", "a1", "astop", "bstart", "b1", "bstop", "cstart", "c0.3"));
}

TEST_F(ActionTiming, CustomActionSeesStartUpdatesAndStopInOrder) {
    std::vector<std::string> log;
    Node* node = addNode();
    node->runAction(Probe::create(0.1f, &log));
    EXPECT_THAT(log, ElementsAre("start"));
    // A start frame and six more give t = k / 6 for k from 0 to 6. The stop comes in the same
    // frame as t = 1.
    step(7);
    EXPECT_THAT(log, ElementsAre("start", "0", "0.167", "0.333", "0.5", "0.667", "0.833", "1", "stop"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestAndStopsEachChildAtItsEnd) {
    std::vector<std::string> log;
    Node* node = addNode();
    auto* spawn = Spawn::create({Probe::create(0.1f, &log, "a"), Probe::create(0.2f, &log, "b"),
                                 MoveBy::create(0.1f, {60, 0})});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.2f);
    node->runAction(spawn);
    // At 0.1 s the first Probe is at its end and the second halfway. Children are updated in list
    // order, so "astop" comes just before "b0.5".
    step(1 + 6);
    EXPECT_EQ(log.back(), "b0.5");
    EXPECT_EQ(log[log.size() - 2], "astop");
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(6);
    EXPECT_EQ(log.back(), "bstop");
    EXPECT_EQ(std::count(log.begin(), log.end(), "astop"), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatedMovesCarryOnWithoutDrift) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {-30, 0})})));
    step(1 + 15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // This brings the total to 1 + 6000 frames, or 100 full rounds of 60, so the node must be back
    // at 0.
    step(60 * 100 - 30);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
}
