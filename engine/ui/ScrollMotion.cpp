#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hx {

namespace {
constexpr float kFrictionPerFrame = 0.95f;
// Past an end a coast dies quickly, so the overshoot stays short before the spring back.
constexpr float kPastEndDampingPerFrame = 0.5f;
constexpr float kStopSpeed = 0.5f;
// Beyond an end the content follows the finger at half its motion.
constexpr float kDragResistance = 0.5f;
constexpr float kSpringBackSeconds = 0.2f;
// Frame times add up 1/60 s steps: a move of 0.2 s ends in its 12th frame, not the 13th.
constexpr float kTimeTolerance = 1e-4f;
} // namespace

void ScrollMotion::setBounds(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    if (state_ == State::Dragging) return;
    state_ = State::Idle;
    offset_ = clamped(offset_);
}

float ScrollMotion::clamped(float offset) const { return std::clamp(offset, min_, max_); }

void ScrollMotion::jumpTo(float offset) {
    offset_ = clamped(offset);
    if (state_ != State::Dragging) state_ = State::Idle;
}

void ScrollMotion::easeTo(float offset, float seconds) {
    float target = clamped(offset);
    if (seconds <= 0 || target == offset_) {
        offset_ = target;
        state_ = State::Idle;
        return;
    }
    easeFrom_ = offset_;
    easeTo_ = target;
    easeSeconds_ = seconds;
    easeElapsed_ = 0;
    state_ = State::Easing;
}

void ScrollMotion::beginDrag() {
    state_ = State::Dragging;
    frameDelta_ = 0;
    recentDeltas_.fill(0);
    recordedFrames_ = 0;
    velocity_ = 0;
}

void ScrollMotion::dragBy(float delta) {
    if (state_ != State::Dragging) return;
    frameDelta_ += delta;
    float next = offset_ + delta;
    if (!bounceable_) {
        offset_ = clamped(next);
    } else if (delta > 0 && next > max_) {
        float edge = std::max(offset_, max_);
        offset_ = edge + (next - edge) * kDragResistance;
    } else if (delta < 0 && next < min_) {
        float edge = std::min(offset_, min_);
        offset_ = edge + (next - edge) * kDragResistance;
    } else {
        offset_ = next;
    }
}

void ScrollMotion::endDrag() {
    if (state_ != State::Dragging) return;
    if (frameDelta_ != 0) recordDragFrame();
    std::size_t frames = std::min(recordedFrames_, kVelocityFrames);
    float dragged = std::accumulate(recentDeltas_.begin(), recentDeltas_.end(), 0.0f);
    velocity_ = frames ? dragged / static_cast<float>(frames) : 0;
    if (isPastEnd() || std::abs(velocity_) < kStopSpeed)
        settle();
    else
        state_ = State::Coasting;
}

void ScrollMotion::recordDragFrame() {
    recentDeltas_[recordedFrames_ % kVelocityFrames] = frameDelta_;
    ++recordedFrames_;
    frameDelta_ = 0;
}

void ScrollMotion::settle() {
    if (isPastEnd())
        easeTo(clamped(offset_), kSpringBackSeconds);
    else
        state_ = State::Idle;
}

void ScrollMotion::step(float dt) {
    switch (state_) {
    case State::Dragging: recordDragFrame(); break;
    case State::Coasting: stepCoast(); break;
    case State::Easing: stepEase(dt); break;
    case State::Idle: break;
    }
}

void ScrollMotion::stepCoast() {
    offset_ += velocity_;
    velocity_ *= kFrictionPerFrame;
    if (!bounceable_) {
        float inside = clamped(offset_);
        if (inside != offset_) {
            offset_ = inside;
            state_ = State::Idle;
            return;
        }
    } else if (isPastEnd()) {
        velocity_ *= kPastEndDampingPerFrame;
    }
    if (std::abs(velocity_) < kStopSpeed) settle();
}

void ScrollMotion::stepEase(float dt) {
    easeElapsed_ += dt;
    float t = std::min(1.0f, easeElapsed_ / easeSeconds_);
    if (t >= 1 - kTimeTolerance) {
        offset_ = easeTo_;
        state_ = State::Idle;
        return;
    }
    float remaining = 1 - t;
    offset_ = easeFrom_ + (easeTo_ - easeFrom_) * (1 - remaining * remaining * remaining);
}

} // namespace hx
