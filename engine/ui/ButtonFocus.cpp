#include "engine/ui/ButtonFocus.h"

#include <algorithm>

namespace hx {

void ButtonFocus::add(Widget* button, std::function<void()> press) {
    entries_.push_back({button, std::move(press), button->getScale()});
}

Widget* ButtonFocus::focused() const { return focused_ < 0 ? nullptr : entries_[static_cast<std::size_t>(focused_)].button.get(); }

std::vector<int> ButtonFocus::acrossTheScreen() const {
    std::vector<int> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    auto x = [this](int i) {
        const Widget* button = entries_[static_cast<std::size_t>(i)].button.get();
        return button->convertToWorldSpace({button->getContentSize().width / 2, 0}).x;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x(a) < x(b); });
    return order;
}

bool ButtonFocus::handle(KeyCode key) {
    switch (key) {
    case KeyCode::Left: move(-1); return true;
    case KeyCode::Right: move(1); return true;
    case KeyCode::Enter: enter(); return true;
    default: return false;
    }
}

void ButtonFocus::move(int step) {
    if (entries_.empty()) return;
    if (focused_ < 0) return focus(0);
    const std::vector<int> order = acrossTheScreen();
    const auto at = static_cast<int>(std::find(order.begin(), order.end(), focused_) - order.begin());
    focus(order[static_cast<std::size_t>(std::clamp(at + step, 0, static_cast<int>(order.size()) - 1))]);
}

void ButtonFocus::enter() {
    if (entries_.empty()) return;
    if (focused_ < 0) return focus(0);
    // The press may close the dialog and end this object: it runs from a copy.
    auto press = entries_[static_cast<std::size_t>(focused_)].press;
    press();
}

void ButtonFocus::focus(int index) {
    if (focused_ >= 0) {
        Entry& was = entries_[static_cast<std::size_t>(focused_)];
        was.button->setScale(was.restScale);
    }
    focused_ = index;
    Entry& now = entries_[static_cast<std::size_t>(index)];
    now.button->setScale(now.restScale * kFocusScale);
}

} // namespace hx
