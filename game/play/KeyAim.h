#pragma once

#include "engine/input/Touch.h"

class GameScene;

// Keyboard play on the play screen, as the touches it stands for: a turn key held is a finger
// put down and dragged round the launcher at a steady rate (the aim line shows as for a drag),
// a shoot key lets the finger go there, tab is a tap on the swap widget. The screen's touch
// handlers do the rest, so every rule of aiming and shooting stays theirs.
class KeyAim {
public:
    // Radians per second while a turn key is held.
    static constexpr float kTurnRate = 1.2f;

    explicit KeyAim(GameScene& scene) : scene_(scene) {}

    // Left and right turn, up and space shoot, tab swaps; other keys are not the play screen's.
    void press(hx::KeyCode key);
    void release(hx::KeyCode key);
    // The held turn keys move the aim by `dt` seconds' worth (every frame while one is held).
    void turn(float dt);

private:
    // Puts the finger down at the launcher's last aim; false when the screen takes no touch now.
    bool putDown();
    hx::Touch touchAtAim() const;
    void startTurning();
    bool playable() const;

    GameScene& scene_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    float angle_ = 0;
};
