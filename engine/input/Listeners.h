#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <functional>

namespace hx {

// Takes touches one at a time. A listener claims a touch by answering true on began; only
// claimers see its moves, end and cancel. A swallowing claimer hides it from listeners behind.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch*, InputEvent*)> onTouchBegan;
    std::function<void(Touch*, InputEvent*)> onTouchMoved;
    std::function<void(Touch*, InputEvent*)> onTouchEnded;
    std::function<void(Touch*, InputEvent*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

class KeyListener : public Ref {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(KeyCode, InputEvent*)> onKeyPressed;
    std::function<void(KeyCode, InputEvent*)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

} // namespace hx
