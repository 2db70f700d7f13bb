#pragma once

#include "engine/core/Math.h"

namespace hx {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) on the screen, in design units with y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// The event passed along with a touch or key: which node's listener is being called.
struct InputEvent {
    Node* currentTarget = nullptr;
    Node* getCurrentTarget() const { return currentTarget; }
};

// Key codes; Escape and the Android back key both arrive as Back.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    Enter = 35,
    Tab = 37,
    Space = 59,
    F11 = 57,
    F12 = 58,
    Other = 1000,
};

} // namespace hx
