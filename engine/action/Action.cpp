#include "engine/action/Action.h"

#include <algorithm>

namespace hx {

namespace {
// Frame steps of 1/60 s add up with rounding; a tolerance far below a frame keeps frame counts exact.
constexpr double kTimeEpsilon = 1e-4;
} // namespace

bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(seconds, 0.0f);
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    if (elapsed_ + kTimeEpsilon >= duration_) t = 1.0;
    update(static_cast<float>(std::max(0.0, t)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0f);
}

} // namespace hx
