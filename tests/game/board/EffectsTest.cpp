#include "BoardTestSupport.h"

#include "board/Shake.h"
#include "engine/anim/Armature.h"

namespace {

using boardtest::BoardFixture;

class EffectsTest : public BoardFixture {
protected:
    hx::Armature* armatureOn(hx::Node* node) const {
        for (hx::Node* child : node->getChildren())
            if (auto* a = dynamic_cast<hx::Armature*>(child)) return a;
        return nullptr;
    }
};

TEST_F(EffectsTest, MatchedGroupBurstsOneAfterAnotherIntoArmatures) {
    build({"..22"});
    std::vector<hx::RefPtr<Bubble>> group{board->getBubble(0, 3), board->getBubble(0, 2)};
    board->addMoveBubble({422, 600}, {422, 2000}, 2);
    group.insert(group.begin(), hx::RefPtr<Bubble>(board->getMoveBubble()));
    while (board->isMoveBubble()) board->updateMoveBubbles();
    // Bursts at 0.15, 0.20 and 0.25 s: frames 9, 12 and 15 after the landing.
    const int burstFrames[] = {9, 12, 15};
    int frame = 0;
    for (int k = 0; k < 3; ++k) {
        step(burstFrames[k] - frame);
        frame = burstFrames[k];
        EXPECT_EQ(group[k]->getParent(), layer) << k;
        EXPECT_EQ(group[k]->getState(), Bubble::Bursting);
        step(1);
        ++frame;
        EXPECT_EQ(group[k]->getParent(), nullptr) << k;
    }
    hx::Armature* burst = armatureOn(layer);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getArmatureName(), "PPLqiubaozhazarko0702");
    EXPECT_EQ(burst->getAnimation().getCurrentMovementName(), "Animation_bubble2");
    EXPECT_EQ(burst->getLocalZOrder(), 300);
    EXPECT_TRUE(burst->isVisible());
    step(20);
    EXPECT_EQ(armatureOn(layer), nullptr); // each removes itself when its movement has played
}

TEST_F(EffectsTest, GreyAndDecorationBubblesJustVanish) {
    for (BubbleColor color : {8, 9}) {
        hx::RefPtr<Bubble> b = Bubble::create(color, 0);
        layer->addChild(b);
        b->BombAction("PPLqiubaozhazarko0702", 0);
        step(1);
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_EQ(armatureOn(layer), nullptr);
    }
}

TEST_F(EffectsTest, FallingBubbleHopsFallsAndBurstsAboveTheBottom) {
    build({"", "1"});
    hx::RefPtr<Bubble> b = board->getBubble(1, 0);
    const hx::Vec2 start = b->getPosition();
    board->checkFallBubble();
    EXPECT_EQ(board->getBubble(1, 0), nullptr);
    EXPECT_EQ(b->getState(), Bubble::Falling);
    EXPECT_GE(b->getFallSpeed().x, -6.0f);
    EXPECT_LE(b->getFallSpeed().x, 5.8f);
    EXPECT_GE(b->getFallSpeed().y, 15);
    EXPECT_LE(b->getFallSpeed().y, 19);
    layer->setPositionY(50); // the panel, not the board layer, is where it falls
    step(30);
    EXPECT_EQ(b->getParent(), layer);
    EXPECT_EQ(b->getPosition(), start);
    step(1);
    ASSERT_EQ(b->getParent(), panel);
    EXPECT_EQ(b->getPosition(), (start + hx::Vec2{0, 50}));
    EXPECT_EQ(b->getGlobalZOrder(), 99);
    const float ground = b->getGroundLine();
    EXPECT_GE(ground, 400);
    EXPECT_LE(ground, 547);
    EXPECT_EQ(std::fmod(ground - 400, 3.0f), 0);
    float highest = start.y;
    played();
    int frames = 0;
    while (b->getParent() && frames < 600) {
        highest = std::max(highest, b->getPositionY());
        step(1);
        ++frames;
    }
    EXPECT_GT(highest, start.y + 50); // it hopped up first
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(b->getState(), Bubble::Bursting);
    EXPECT_FLOAT_EQ(b->getScale(), 0.8f);
    EXPECT_LT(b->getPositionY(), ground);
    EXPECT_GT(b->getPositionY(), ground - 80); // burst on the way down past the line, not far below
    EXPECT_EQ(played(), (std::vector<std::string>{"sound/bubblefall.mp3"}));
    hx::Armature* burst = armatureOn(panel);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getArmatureName(), "baol00");
}

TEST_F(EffectsTest, DelayedArmatureWaitsHidden) {
    hx::Armature* a = Bubble::getAnimation("baol00", "Animation_bubble1", 0.1f);
    ASSERT_NE(a, nullptr);
    layer->addChild(a);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->getAnimation().isPaused());
    step(7);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->getAnimation().isPlaying());
    hx::Armature* now = Bubble::getAnimation("baol00", "Animation_bubble1", 0);
    EXPECT_TRUE(now->isVisible());
    EXPECT_TRUE(now->getAnimation().isPlaying());
    EXPECT_EQ(Bubble::getAnimation("no-such-armature", "Animation_bubble1", 0), nullptr);
}

TEST_F(EffectsTest, ShakeJittersMoreAndMoreAndEndsWhereItBegan) {
    struct Case {
        float strengthX, strengthY;
    };
    for (const Case& c : {Case{20, 20}, Case{30, 0}}) {
        hx::Node* node = hx::Node::create();
        node->setPosition(100, 200);
        layer->addChild(node);
        node->runAction(Shake::createWithStrength(0.5f, c.strengthX, c.strengthY));
        float largest = 0;
        for (int i = 0; i < 29; ++i) {
            step(1);
            hx::Vec2 off = node->getPosition() - hx::Vec2{100, 200};
            EXPECT_LE(std::abs(off.x), c.strengthX);
            EXPECT_LE(std::abs(off.y), c.strengthY);
            largest = std::max(largest, std::abs(off.x));
        }
        EXPECT_GT(largest, 0);
        step(2);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), (hx::Vec2{100, 200}));
    }
    EXPECT_NE(Shake::create(0.5f, 20), nullptr);
}

} // namespace
