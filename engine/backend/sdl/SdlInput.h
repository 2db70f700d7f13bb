#pragma once

#include "engine/core/Math.h"

#include <cstdint>

union SDL_Event;

namespace hx {

class InputDispatcher;
class View;

// Turns SDL mouse, finger and key events into the engine's touches and keys. One touch at a
// time: the left mouse button or the first finger down; others are ignored until it lifts.
// Escape and the Android back key are the back key; a held key arrives once (no repeats).
class SdlInput {
public:
    // `pixelsPerPoint`: window pixels per event coordinate (above 1 on high-density screens).
    // False when the event is not input.
    bool handle(const SDL_Event& event, const View& view, Vec2 pixelsPerPoint, InputDispatcher& input);
    // Ends the touch in progress as cancelled (the window lost focus).
    void cancel(InputDispatcher& input);

private:
    enum class Pointer { None, Mouse, Finger };

    void press(Pointer pointer, std::int64_t finger, Vec2 at, InputDispatcher& input);
    void move(Pointer pointer, std::int64_t finger, Vec2 at, InputDispatcher& input);
    void lift(Pointer pointer, std::int64_t finger, Vec2 at, InputDispatcher& input);
    bool owns(Pointer pointer, std::int64_t finger) const;

    Pointer active_ = Pointer::None;
    std::int64_t finger_ = 0;
    Vec2 last_;
};

} // namespace hx
