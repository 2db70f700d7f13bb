#include "play/KeyAim.h"

#include "engine/core/Director.h"
#include "play/GameScene.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kTurnKey = "KeyAim.turn";
// How far from the launcher the finger stands (in the play panel's units), below the counters
// at every accepted angle.
constexpr float kReach = 400;
constexpr float kSideMargin = 2;
// Held a little inside the launcher's accepted range, whose ends it refuses.
constexpr float kRangeMargin = 0.01f;
} // namespace

bool KeyAim::playable() const { return scene_.getLauncher() && !scene_.isPauseOpen() && !GameScene::isDialogAbove(); }

void KeyAim::press(hx::KeyCode key) {
    if (!playable()) return;
    switch (key) {
    case hx::KeyCode::Left: leftHeld_ = true; return startTurning();
    case hx::KeyCode::Right: rightHeld_ = true; return startTurning();
    case hx::KeyCode::Up:
    case hx::KeyCode::Space:
        if (scene_.isAiming() || putDown()) {
            hx::Touch touch = touchAtAim();
            scene_.onTouchsEnded(&touch, nullptr);
        }
        return;
    case hx::KeyCode::Tab: scene_.getLauncher()->changeBubble(nullptr, hx::TouchEventType::Ended); return;
    default: return;
    }
}

void KeyAim::release(hx::KeyCode key) {
    if (key == hx::KeyCode::Left) leftHeld_ = false;
    if (key == hx::KeyCode::Right) rightHeld_ = false;
    if (!leftHeld_ && !rightHeld_) scene_.unschedule(kTurnKey);
}

void KeyAim::startTurning() {
    scene_.schedule([this](float dt) { turn(dt); }, 0, kTurnKey);
}

void KeyAim::turn(float dt) {
    // A shot in flight refuses the finger; it goes down once the board has settled.
    if (!scene_.isAiming() && !putDown()) return;
    const float direction = (leftHeld_ ? 1.0f : 0.0f) - (rightHeld_ ? 1.0f : 0.0f);
    angle_ = std::clamp(angle_ + direction * kTurnRate * dt, Launcher::kMinAim + kRangeMargin, Launcher::kMaxAim - kRangeMargin);
    hx::Touch touch = touchAtAim();
    scene_.onTouchsMoved(&touch, nullptr);
}

bool KeyAim::putDown() {
    angle_ = std::clamp(scene_.getLauncher()->getCurDegree(), Launcher::kMinAim + kRangeMargin, Launcher::kMaxAim - kRangeMargin);
    hx::Touch touch = touchAtAim();
    return scene_.onTouchsBegan(&touch, nullptr);
}

hx::Touch KeyAim::touchAtAim() const {
    const hx::Node* panel = scene_.getPlayPanel();
    const hx::Vec2 origin = panel->convertToWorldSpace(scene_.getLauncher()->getMoveBubbleStartPos());
    const hx::Vec2 direction{std::cos(angle_), std::sin(angle_)};
    // Low aims reach the window's side before kReach: the finger stays on the window.
    const float width = hx::Director::instance().getWinSize().width;
    const float toSide = direction.x < 0 ? (origin.x - kSideMargin) / -direction.x : (width - kSideMargin - origin.x) / direction.x;
    const float reach = std::min(kReach * panel->getScale(), toSide);
    const hx::Vec2 world{origin.x + reach * direction.x, origin.y + reach * direction.y};
    return hx::Touch{0, world, world, world};
}
