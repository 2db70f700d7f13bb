#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <vector>

namespace hx {

// The keyboard's way through a dialog's buttons: left and right (or up and down) move a focus
// between the buttons added, in their reading order on the screen (left to right, a column top
// to bottom), and the focused one shows larger; enter presses it (runs what a tap on it runs).
// The focus shows from the first of these keys on, at the first button added.
class ButtonFocus {
public:
    static constexpr float kFocusScale = 1.15f;

    void add(Widget* button, std::function<void()> press);
    // Left, right, up, down or enter; false for other keys.
    bool handle(KeyCode key);
    // -1 is back (left, up), +1 on (right, down).
    void move(int step);
    // Presses the focused button; the first key only shows the focus.
    void enter();
    // The focused button, null while the focus is not shown.
    Widget* focused() const;
    // No focus shown until the next key (the buttons were put away).
    void hide();

private:
    struct Entry {
        RefPtr<Widget> button;
        std::function<void()> press;
        float restScale = 1;
    };
    void focus(int index);
    // Indices of the entries in reading order as they stand on the screen.
    std::vector<int> readingOrder() const;

    std::vector<Entry> entries_;
    int focused_ = -1;
};

} // namespace hx
