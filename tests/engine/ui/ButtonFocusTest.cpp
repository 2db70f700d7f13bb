/*
 * Sends key codes to a focus controller and judges the outcome from outside: a button's scale
 * shows whether it is highlighted, and the callback registered with it records a press. The
 * buttons are added in an order that differs from their places on the screen, so insertion order
 * and screen order can be told apart. Until a key has shown the focus no button is focused, and
 * that first key does nothing else.
 */
#include "engine/ui/ButtonFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hx::KeyCode;

// Three buttons added out of their order across the screen: middle, right, left.
class ButtonFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [name, x, scale] : {std::tuple{"middle", 300.0f, 1.0f}, {"right", 500.0f, 0.7f}, {"left", 100.0f, 1.0f}}) {
            hx::Widget* button = hx::Widget::create();
            button->setContentSize({80, 40});
            button->setPosition(x, 50);
            button->setScale(scale);
            panel_->addChild(button);
            buttons_.emplace_back(button);
            // The callback owns a copy of the name as a string, so it stays valid after the loop
            // variable is gone.
            focus_.add(button, [this, name = std::string(name)] { pressed_.push_back(name); });
        }
    }
    // Which button shows the focus, by its scale against its resting one.
    std::string shown() const {
        const char* names[] = {"middle", "right", "left"};
        // Must match the scales and the order in SetUp. Two buttons raised at once would join
        // their names, so a match with one name also proves the others are at rest.
        const float rest[] = {1.0f, 0.7f, 1.0f};
        std::string out;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i]->getScale() > rest[i]) out += names[i];
        return out;
    }

    hx::RefPtr<hx::Node> panel_{hx::Node::create()};
    std::vector<hx::RefPtr<hx::Widget>> buttons_;
    hx::ButtonFocus focus_;
    std::vector<std::string> pressed_;
};

TEST_F(ButtonFocusTest, TheFirstKeyShowsTheFocusOnTheFirstButtonAdded) {
    EXPECT_EQ(focus_.focused(), nullptr);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(focus_.handle(KeyCode::Enter));
    EXPECT_EQ(shown(), "middle");
    EXPECT_TRUE(pressed_.empty()) << "nothing pressed while the focus was not shown";
    EXPECT_FALSE(focus_.handle(KeyCode::Space));
}

TEST_F(ButtonFocusTest, LeftAndRightFollowTheScreenAndStopAtItsEnds) {
    // The first Right only shows the focus on middle (x 300), the second goes to right (x 500),
    // and the third finds nothing further and stays.
    const struct {
        KeyCode key;
        const char* shown;
    } steps[] = {{KeyCode::Right, "middle"}, {KeyCode::Right, "right"}, {KeyCode::Right, "right"},
                 {KeyCode::Left, "middle"},  {KeyCode::Left, "left"},   {KeyCode::Left, "left"}};
    for (const auto& s : steps) {
        focus_.handle(s.key);
        EXPECT_EQ(shown(), s.shown);
    }
    EXPECT_FLOAT_EQ(buttons_[1]->getScale(), 0.7f) << "a button left goes back to its own scale";
    focus_.handle(KeyCode::Enter);
    EXPECT_EQ(pressed_, std::vector<std::string>{"left"});
}

TEST_F(ButtonFocusTest, UpAndDownGoDownAColumnAndHideRestoresTheButton) {
    for (hx::Widget* button : {buttons_[0].get(), buttons_[1].get(), buttons_[2].get()}) button->setPositionX(200);
    // Now one column: middle at the top (y 90), then left (50), then right (10).
    buttons_[0]->setPositionY(90);
    buttons_[1]->setPositionY(10);
    focus_.handle(KeyCode::Down);
    EXPECT_EQ(shown(), "middle");
    focus_.handle(KeyCode::Down);
    EXPECT_EQ(shown(), "left");
    focus_.handle(KeyCode::Down);
    EXPECT_EQ(shown(), "right");
    focus_.handle(KeyCode::Up);
    EXPECT_EQ(shown(), "left");
    focus_.hide();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(focus_.focused(), nullptr);
    focus_.handle(KeyCode::Down);
    EXPECT_EQ(shown(), "middle") << "after hiding, the first key shows the first button again";
}

TEST(ButtonFocus, WithoutButtonsKeysDoNothing) {
    // With an empty list neither a move nor a press may index a button.
    hx::ButtonFocus focus;
    focus.move(1);
    focus.enter();
    EXPECT_EQ(focus.focused(), nullptr);
}

} // namespace
