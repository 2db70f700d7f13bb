#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

#include "UiFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using hx::TouchPhase;
using hx::Vec2;

const char* eventName(hx::TouchEventType type) {
    switch (type) {
    case hx::TouchEventType::Began: return "began";
    case hx::TouchEventType::Moved: return "moved";
    case hx::TouchEventType::Ended: return "ended";
    case hx::TouchEventType::Cancelled: return "cancelled";
    }
    return "?";
}

class WidgetTouchTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene = hx::Scene::create();
        run(scene);
        // A full-window listener behind everything: it hears what the widgets let through.
        hx::Node* behind = hx::Node::create();
        scene->addChild(behind);
        auto* listener = hx::TouchListener::create();
        listener->onTouchBegan = [this](hx::Touch*, hx::InputEvent*) {
            seen.push_back("behind:began");
            return true;
        };
        director().input().addTouchListener(listener, behind);
    }

    // A 100 × 100 panel with its lower-left corner at (100, 100), touch on.
    hx::Panel* addPanel(hx::Node* parent, const std::string& name) {
        hx::Panel* panel = hx::Panel::create();
        panel->setName(name);
        panel->setContentSize({100, 100});
        panel->setPosition(100, 100);
        panel->setTouchEnabled(true);
        record(panel);
        parent->addChild(panel);
        return panel;
    }

    void record(hx::Widget* widget) {
        widget->addTouchEventListener([this](hx::Widget* sender, hx::TouchEventType type) {
            seen.push_back(sender->getName() + ":" + eventName(type));
        });
    }

    hx::Scene* scene = nullptr;
    std::vector<std::string> seen;
};

struct Gesture {
    const char* what;
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<std::string> expected;
};

TEST_F(WidgetTouchTest, EventsFollowTheFingerAndALiftElsewhereCancels) {
    const Vec2 in{150, 150}, out{300, 300};
    const Gesture gestures[] = {
        {"tap", {{TouchPhase::Began, in}, {TouchPhase::Moved, {160, 160}}, {TouchPhase::Ended, {160, 160}}},
         {"w:began", "w:moved", "w:ended"}},
        {"lift outside", {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Ended, out}},
         {"w:began", "w:moved", "w:cancelled"}},
        {"out and back", {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Moved, in}, {TouchPhase::Ended, in}},
         {"w:began", "w:moved", "w:moved", "w:ended"}},
        {"taken away", {{TouchPhase::Began, in}, {TouchPhase::Cancelled, in}}, {"w:began", "w:cancelled"}},
        {"begins outside", {{TouchPhase::Began, out}, {TouchPhase::Ended, in}}, {"behind:began"}},
    };
    hx::Panel* panel = addPanel(scene, "w");
    for (const Gesture& gesture : gestures) {
        seen.clear();
        for (const auto& [phase, at] : gesture.touches) touch(phase, at);
        EXPECT_EQ(seen, gesture.expected) << gesture.what;
        EXPECT_FALSE(panel->isHighlighted()) << gesture.what;
    }
}

TEST_F(WidgetTouchTest, TouchSettingsAndVisibilityDecideWhoGetsTheTouch) {
    struct Case {
        const char* what;
        bool touchEnabled, swallows, bright, parentVisible;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"enabled, swallowing", true, true, true, true, {"btn:began"}},
        {"not swallowing", true, false, true, true, {"btn:began", "behind:began"}},
        {"touch off", false, true, true, true, {"behind:began"}},
        {"hidden parent", true, true, true, false, {"behind:began"}},
        {"dimmed", true, true, false, true, {"btn:began"}},
        {"dimmed, touch off", false, true, false, true, {"behind:began"}},
    };
    for (const Case& c : cases) {
        hx::Widget* parent = hx::Widget::create();
        scene->addChild(parent);
        hx::Button* button = hx::Button::create("button.png"); // 40 × 20, centred on its position
        ASSERT_NE(button, nullptr);
        button->setName("btn");
        button->setPosition(150, 150);
        button->setTouchEnabled(c.touchEnabled);
        button->setSwallowTouches(c.swallows);
        button->setBright(c.bright);
        parent->setVisible(c.parentVisible);
        record(button);
        parent->addChild(button);
        seen.clear();
        touch(TouchPhase::Began, {150, 150});
        touch(TouchPhase::Ended, {150, 150});
        std::vector<std::string> began;
        for (const std::string& s : seen)
            if (s.ends_with(":began")) began.push_back(s);
        EXPECT_EQ(began, c.expected) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TheHitTestFollowsScaleAndRotation) {
    struct Case {
        const char* what;
        float rotation, scale, parentScale;
        Vec2 point;
        bool hit;
    };
    // A 100 × 20 panel with its lower-left corner at (100, 100).
    const Case cases[] = {
        {"plain", 0, 1, 1, {190, 110}, true},
        {"plain, above", 0, 1, 1, {190, 125}, false},
        {"quarter turn clockwise", 90, 1, 1, {110, 50}, true},
        {"quarter turn, where it was", 90, 1, 1, {190, 110}, false},
        {"scaled twice", 0, 2, 1, {290, 130}, true},
        {"inside a parent scaled to nothing", 0, 1, 0, {100, 100}, false},
    };
    for (const Case& c : cases) {
        hx::Widget* parent = hx::Widget::create();
        parent->setScale(c.parentScale);
        hx::Panel* panel = hx::Panel::create();
        panel->setContentSize({100, 20});
        panel->setPosition(100, 100);
        panel->setRotation(c.rotation);
        panel->setScale(c.scale);
        parent->addChild(panel);
        EXPECT_EQ(panel->hitTest(c.point), c.hit) << c.what;
    }
}

TEST_F(WidgetTouchTest, AWidgetMayRemoveItselfFromItsOwnHandler) {
    hx::Panel* tip = addPanel(scene, "tip");
    tip->addTouchEventListener([&](hx::Widget* sender, hx::TouchEventType type) {
        if (type != hx::TouchEventType::Ended) return;
        seen.push_back("tip:removed");
        sender->stopAllActions();
        sender->removeFromParent();
    });
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(seen, std::vector<std::string>{"tip:removed"});
    EXPECT_EQ(scene->getChildByName("tip"), nullptr);
    step(2);
}

TEST_F(WidgetTouchTest, AWidgetPutBackAfterCleanupTakesTouchesAgain) {
    hx::Widget* cell = hx::Widget::create();
    cell->retain();
    scene->addChild(cell);
    addPanel(cell, "level1");
    cell->removeFromParent(true); // as a table view recycles a cell
    scene->addChild(cell);
    cell->release();
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(seen, (std::vector<std::string>{"level1:began", "level1:ended"}));
}

TEST_F(WidgetTouchTest, TurningTouchOffMidTouchEndsThePressWithoutEvents) {
    hx::Panel* panel = addPanel(scene, "w");
    touch(TouchPhase::Began, {150, 150});
    EXPECT_TRUE(panel->isHighlighted());
    panel->setTouchEnabled(false);
    EXPECT_FALSE(panel->isHighlighted());
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(seen, std::vector<std::string>{"w:began"});
}

} // namespace
