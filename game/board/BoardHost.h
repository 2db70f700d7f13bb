#pragma once

#include "engine/core/Math.h"

namespace hx {
class Node;
}

// What the board needs from the play scene that owns it. The play scene implements it; the
// board finds the scene for the combo display as the running scene's child "GameScene".
class BoardHost {
public:
    // The panel that holds the launcher, the aim dots, the obstacles "wall%d" and falling bubbles.
    virtual hx::Node* getPlayPanel() const = 0;
    // `position` is in the coordinates of the board layer's parent; `kind` is the combo or 201
    // for a group of more than 14.
    virtual void showCombo(hx::Vec2 position, int number, int kind) = 0;
    virtual void showComboSound(hx::Vec2 position, int number, int kind) = 0;

protected:
    ~BoardHost() = default;
};
