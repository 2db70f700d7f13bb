#pragma once

#include <array>
#include <cstddef>

namespace hx {

// The offset of a scroll view along its scrolling axis and how it moves: following a finger,
// coasting after a release until friction or an end stops it, springing back from past an end,
// and timed eased moves. Units are the view's own; step() is called once per 1/60 s frame, so
// speeds are in units per frame.
class ScrollMotion {
public:
    enum class State { Idle, Dragging, Coasting, Easing };

    float offset() const { return offset_; }
    State state() const { return state_; }
    bool isMoving() const { return state_ != State::Idle; }
    float minOffset() const { return min_; }
    float maxOffset() const { return max_; }

    // Offsets outside [min, max] are past an end. A new range ends a coast or timed move,
    // pulling the offset inside; a drag goes on.
    void setBounds(float min, float max);
    // With bounce a drag may pull past an end (with resistance) and a release springs back;
    // without, the offset never leaves the range.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // Sets the offset at once, inside the range; a drag under way goes on from there.
    void jumpTo(float offset);
    // Moves to the offset (inside the range) over `seconds`, slowing towards the end.
    void easeTo(float offset, float seconds);

    void beginDrag();
    void dragBy(float delta);
    // Coasts on at the speed of the last frames, or springs back when past an end.
    void endDrag();

    void step(float dt);

private:
    static constexpr std::size_t kVelocityFrames = 3;

    float clamped(float offset) const;
    bool isPastEnd() const { return offset_ < min_ || offset_ > max_; }
    void recordDragFrame();
    void settle();
    void stepCoast();
    void stepEase(float dt);

    float offset_ = 0;
    float min_ = 0;
    float max_ = 0;
    bool bounceable_ = true;
    State state_ = State::Idle;

    float frameDelta_ = 0; // dragged since the last step
    std::array<float, kVelocityFrames> recentDeltas_{};
    std::size_t recordedFrames_ = 0;
    float velocity_ = 0;

    float easeFrom_ = 0;
    float easeTo_ = 0;
    float easeSeconds_ = 0;
    float easeElapsed_ = 0;
};

} // namespace hx
