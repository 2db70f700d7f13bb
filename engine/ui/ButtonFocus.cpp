/*
 * Keeps a list of buttons and an index into it, -1 while no focus shows. Keys reach move or enter
 * through handle; either one, with nothing focused, just enlarges the first button added. The
 * screen order is worked out afresh on each later move.
 */
#include "engine/ui/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hx {

void ButtonFocus::add(Widget* button, std::function<void()> press) {
    // The scale at this moment is what hide puts back, so a scale set later is lost once the focus
    // has come and gone.
    entries_.push_back({button, std::move(press), button->getScale()});
}

Widget* ButtonFocus::focused() const { return focused_ < 0 ? nullptr : entries_[static_cast<std::size_t>(focused_)].button.get(); }

std::vector<int> ButtonFocus::readingOrder() const {
    std::vector<int> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Where each stands (its own scale, the focus's, does not move that), rounded to a point.
    auto place = [this](int i) {
        const Widget* button = entries_[static_cast<std::size_t>(i)].button.get();
        const Node* parent = button->getParent();
        const Vec2 at = parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition();
        // Y is negated so that higher comes first: (10, 50) and (10, 20) give (10, -50) before
        // (10, -20).
        return std::pair{std::lround(at.x), -std::lround(at.y)};
    };
    // Stable, so buttons at one rounded place keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
    return order;
}

bool ButtonFocus::handle(KeyCode key) {
    switch (key) {
    case KeyCode::Left:
    case KeyCode::Up: move(-1); return true;
    case KeyCode::Right:
    case KeyCode::Down: move(1); return true;
    case KeyCode::Enter: enter(); return true;
    default: return false;
    }
}

void ButtonFocus::move(int step) {
    if (entries_.empty()) return;
    if (focused_ < 0) return focus(0);
    const std::vector<int> order = readingOrder();
    const auto at = static_cast<int>(std::find(order.begin(), order.end(), focused_) - order.begin());
    // The ends hold instead of wrapping: with three buttons, stepping on from place 2 gives 3,
    // clamped back to 2.
    focus(order[static_cast<std::size_t>(std::clamp(at + step, 0, static_cast<int>(order.size()) - 1))]);
}

void ButtonFocus::enter() {
    if (entries_.empty()) return;
    if (focused_ < 0) return focus(0);
    // The press may close the dialog and end this object: it runs from a copy.
    auto press = entries_[static_cast<std::size_t>(focused_)].press;
    press();
}

void ButtonFocus::hide() {
    if (focused_ < 0) return;
    Entry& was = entries_[static_cast<std::size_t>(focused_)];
    was.button->setScale(was.restScale);
    focused_ = -1;
}

void ButtonFocus::focus(int index) {
    hide();
    focused_ = index;
    Entry& now = entries_[static_cast<std::size_t>(index)];
    now.button->setScale(now.restScale * kFocusScale);
}

} // namespace hx
