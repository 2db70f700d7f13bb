#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextAtlasWidget.h"

#include "UiFixture.h"

#include <cmath>
#include <limits>

namespace {

using hx::TouchPhase;

class WidgetLookTest : public UiFixture {};

hx::DrawList drawn(hx::Node* node) {
    hx::DrawList list;
    node->draw(list, hx::Affine::identity(), 255);
    return list;
}

TEST_F(WidgetLookTest, ALoadingBarClampsItsPercentAndShowsThatShareOfItsImage) {
    hx::LoadingBar* bar = hx::LoadingBar::create("bar.png"); // 100 × 10
    ASSERT_NE(bar, nullptr);
    const std::pair<float, float> clamps[] = {
        {-5, 0}, {0, 0}, {40, 40}, {100, 100}, {150, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [given, kept] : clamps) {
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), kept) << given;
    }
    bar->setPercent(40);
    bar->setContentSize({200, 10}); // stretched: the left 40 % is 80 units of the 100-pixel image's 40
    hx::DrawList list = drawn(bar);
    ASSERT_EQ(list.quads().size(), 1u);
    const hx::DrawQuad& quad = list.quads()[0];
    EXPECT_FLOAT_EQ(quad.corners[3].position.x, 80);
    EXPECT_FLOAT_EQ(quad.corners[3].uv.x, 0.4f);
    bar->setPercent(0);
    EXPECT_TRUE(drawn(bar).quads().empty());
}

TEST_F(WidgetLookTest, AButtonShowsItsPressedImageUnderTheFingerAndDimsWhenNotBright) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    hx::Button* button = hx::Button::create("button.png", "button_pressed.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(100, 100);
    scene->addChild(button);
    hx::Texture* normal = hx::TextureCache::instance().load("button.png");
    hx::Texture* pressed = hx::TextureCache::instance().load("button_pressed.png");

    EXPECT_EQ(drawn(button).quads()[0].texture, normal);
    touch(TouchPhase::Began, {100, 100});
    EXPECT_EQ(drawn(button).quads()[0].texture, pressed);
    touch(TouchPhase::Moved, {300, 300});
    EXPECT_EQ(drawn(button).quads()[0].texture, normal) << "the finger left the button";
    touch(TouchPhase::Ended, {300, 300});

    button->setBright(false);
    hx::DrawQuad dimmed = drawn(button).quads()[0];
    EXPECT_EQ(dimmed.texture, normal);
    EXPECT_LT(dimmed.corners[0].color.r, 255);
    EXPECT_EQ(dimmed.corners[0].color.a, 255);
}

TEST_F(WidgetLookTest, ACloneCopiesTheTreeAndItsLooksButNotTheListener) {
    hx::Scene* scene = hx::Scene::create();
    run(scene);
    hx::ImageView* level = hx::ImageView::create("nice.png", true);
    ASSERT_NE(level, nullptr);
    level->setName("Level");
    level->setTag(1001);
    level->setPosition(30, 40);
    level->setContentSize({32, 32}); // stretched away from the frame's 16 × 16
    level->setScale(1.2f, 0.8f);
    level->setRotation(10);
    level->setOpacity(200);
    level->setColor({1, 2, 3});
    level->setGlobalZOrder(10);
    level->setTouchEnabled(true);
    level->setSwallowTouches(false);
    level->setBright(false);
    int calls = 0;
    level->addTouchEventListener([&](hx::Widget*, hx::TouchEventType) { ++calls; });
    hx::TextAtlasWidget* num = hx::TextAtlasWidget::create("12", "digits.png", 8, 12, '0');
    num->setName("num");
    level->addChild(num, 3);
    hx::Node* marker = hx::Node::create(); // added by code, not part of the template
    marker->setName("logo");
    level->addChild(marker);

    hx::Widget* copy = level->clone();
    ASSERT_NE(copy, nullptr);
    auto* image = dynamic_cast<hx::ImageView*>(copy);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getName(), "Level");
    EXPECT_EQ(image->getTag(), 1001);
    EXPECT_EQ(image->getPosition(), (hx::Vec2{30, 40}));
    EXPECT_EQ(image->getContentSize(), (hx::Size{32, 32}));
    EXPECT_EQ(image->getScaleX(), 1.2f);
    EXPECT_EQ(image->getScaleY(), 0.8f);
    EXPECT_EQ(image->getRotation(), 10);
    EXPECT_EQ(image->getOpacity(), 200);
    EXPECT_EQ(image->getColor(), (hx::Color3{1, 2, 3}));
    EXPECT_EQ(image->getGlobalZOrder(), 10);
    EXPECT_TRUE(image->isTouchEnabled());
    EXPECT_FALSE(image->isSwallowTouches());
    EXPECT_FALSE(image->isBright());
    EXPECT_EQ(image->getImage().name(), "nice.png");
    EXPECT_TRUE(image->getImage().isFrame());
    ASSERT_EQ(image->getChildrenCount(), 1u) << "the code-made marker is not copied";
    auto* numCopy = image->getChildByName<hx::TextAtlasWidget>("num");
    ASSERT_NE(numCopy, nullptr);
    EXPECT_NE(numCopy, num);
    EXPECT_EQ(numCopy->getString(), "12");
    EXPECT_EQ(numCopy->getStripFile(), "digits.png");
    EXPECT_EQ(numCopy->getLocalZOrder(), 3);
    numCopy->setString("345");
    EXPECT_EQ(num->getString(), "12") << "the copy's text is its own";

    image->setRotation(0);
    image->setScale(1);
    scene->addChild(image);
    touch(TouchPhase::Began, {30, 40});
    EXPECT_TRUE(image->isHighlighted()) << "the copy takes the touch";
    touch(TouchPhase::Ended, {30, 40});
    EXPECT_EQ(calls, 0) << "the listener stays with the original";
}

TEST_F(WidgetLookTest, APanelPaintsItsBackgroundWithItsOwnOpacityTimesTheNodes) {
    hx::Panel* panel = hx::Panel::create();
    panel->setContentSize({50, 20});
    EXPECT_TRUE(drawn(panel).quads().empty()) << "no background until one is chosen";
    panel->setBackgroundType(hx::Panel::Background::Solid);
    panel->setBackgroundColor({0, 0, 0});
    panel->setBackgroundOpacity(128);
    hx::DrawList list;
    panel->draw(list, hx::Affine::identity(), 128);
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].texture, nullptr);
    EXPECT_EQ(list.quads()[0].corners[0].color, (hx::Color4{0, 0, 0, 64}));
    EXPECT_EQ(list.quads()[0].corners[3].position, (hx::Vec2{50, 20}));
}

} // namespace
