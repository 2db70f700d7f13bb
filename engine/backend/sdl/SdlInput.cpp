/*
 * Reduces SDL's mouse, finger and key events to one touch sequence and a run of key changes,
 * queued on the InputDispatcher. handle converts each position to design units, then press, move
 * and lift let through only the pointer recorded in active_. A touch therefore goes out as Began,
 * any number of Moved, then one Ended or Cancelled, and no other can begin in between.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/input/InputDispatcher.h"
#include "engine/platform/View.h"

#include <SDL.h>

#include <optional>

namespace hx {

namespace {
std::optional<KeyCode> gameKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return std::nullopt;
    }
}

// Mouse events count in window points: with 2 pixels per point, (100, 50) is pixel (200, 100).
Vec2 mousePixel(int x, int y, Vec2 pixelsPerPoint) {
    return {static_cast<float>(x) * pixelsPerPoint.x, static_cast<float>(y) * pixelsPerPoint.y};
}

// SDL gives fingers as fractions of the window, so 0.5 across a frame 720 wide is pixel 360 and
// pixelsPerPoint plays no part.
Vec2 fingerPixel(const SDL_TouchFingerEvent& finger, const View& view) {
    Size frame = view.getFrameSize();
    return {finger.x * frame.width, finger.y * frame.height};
}
} // namespace

bool SdlInput::handle(const SDL_Event& event, const View& view, Vec2 pixelsPerPoint, InputDispatcher& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& button = event.button;
        // Mouse events that SDL makes up from fingers come through the finger events.
        if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return true;
        Vec2 at = view.frameToDesign(mousePixel(button.x, button.y, pixelsPerPoint));
        if (event.type == SDL_MOUSEBUTTONDOWN)
            press(Pointer::Mouse, 0, at, input);
        else
            lift(Pointer::Mouse, 0, at, input);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            move(Pointer::Mouse, 0, view.frameToDesign(mousePixel(event.motion.x, event.motion.y, pixelsPerPoint)), input);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        // The reverse case: fingers that SDL makes up from the mouse are dropped, as the mouse
        // events already bring them.
        if (finger.touchId == SDL_MOUSE_TOUCHID) return true;
        Vec2 at = view.frameToDesign(fingerPixel(finger, view));
        if (event.type == SDL_FINGERDOWN) press(Pointer::Finger, finger.fingerId, at, input);
        if (event.type == SDL_FINGERMOTION) move(Pointer::Finger, finger.fingerId, at, input);
        if (event.type == SDL_FINGERUP) lift(Pointer::Finger, finger.fingerId, at, input);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Keys without a mapping are dropped, yet still count as input, so the result is true.
        auto key = gameKey(event.key.keysym.sym);
        if (key && !event.key.repeat) input.queueKey(*key, event.type == SDL_KEYDOWN);
        return true;
    }
    default: return false;
    }
}

// Several fingers can be down at once, so a finger must also match by id; for the mouse the
// pointer kind is enough.
bool SdlInput::owns(Pointer pointer, std::int64_t finger) const {
    return active_ == pointer && (pointer != Pointer::Finger || finger_ == finger);
}

void SdlInput::press(Pointer pointer, std::int64_t finger, Vec2 at, InputDispatcher& input) {
    // A second finger is not remembered: when the first lifts, the second does not take over, and
    // its moves and lift fail owns until it is pressed anew.
    if (active_ != Pointer::None) return;
    active_ = pointer;
    finger_ = finger;
    last_ = at;
    input.queueTouch(TouchPhase::Began, at);
}

void SdlInput::move(Pointer pointer, std::int64_t finger, Vec2 at, InputDispatcher& input) {
    // Positions equal to the last one sent are dropped, so a Moved always carries a change.
    if (!owns(pointer, finger) || at == last_) return;
    last_ = at;
    input.queueTouch(TouchPhase::Moved, at);
}

void SdlInput::lift(Pointer pointer, std::int64_t finger, Vec2 at, InputDispatcher& input) {
    if (!owns(pointer, finger)) return;
    // Clearing active_ is enough to end the touch; finger_ and last_ go stale but are set again by
    // the next press. `at` may differ from last_, and no Moved is sent for that last step.
    active_ = Pointer::None;
    input.queueTouch(TouchPhase::Ended, at);
}

void SdlInput::cancel(InputDispatcher& input) {
    if (active_ == Pointer::None) return;
    active_ = Pointer::None;
    // No event brings a position here, so the last one sent is used.
    input.queueTouch(TouchPhase::Cancelled, last_);
}

} // namespace hx
