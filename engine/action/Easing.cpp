#include "engine/action/Easing.h"

#include "engine/platform/Log.h"

#include <cmath>

namespace hx {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kBackOvershoot = 1.70158;
} // namespace

bool EaseAction::init(ActionInterval* inner) {
    if (!inner) {
        log::error("Action", "an easing was given no action to ease");
        return false;
    }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The ends are passed as they are: some curves miss 0 or 1 by a rounding error, and actions
// land exactly on their end value only at t = 1.
void EaseAction::update(float t) { inner_->update(t == 0.0f || t == 1.0f ? t : ease(t)); }

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return makeRef<EaseElasticOut>(inner, period);
}

bool EaseElasticOut::init(ActionInterval* inner, float period) {
    if (!(period > 0)) {
        log::error("Action", "EaseElasticOut needs a period above 0, got %g", static_cast<double>(period));
        return false;
    }
    period_ = period;
    return EaseAction::init(inner);
}

float EaseElasticOut::ease(float t) const {
    const double p = period_;
    return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin((t - p / 4) * kTwoPi / p) + 1.0);
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return makeRef<EaseBackIn>(inner); }

float EaseBackIn::ease(float t) const {
    const double s = kBackOvershoot;
    return static_cast<float>(t * t * ((s + 1) * t - s));
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return makeRef<EaseBackOut>(inner); }

float EaseBackOut::ease(float t) const {
    const double s = kBackOvershoot;
    const double u = t - 1.0;
    return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return makeRef<EaseSineIn>(inner); }

float EaseSineIn::ease(float t) const { return static_cast<float>(1.0 - std::cos(t * kHalfPi)); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return makeRef<EaseSineOut>(inner); }

float EaseSineOut::ease(float t) const { return static_cast<float>(std::sin(t * kHalfPi)); }

} // namespace hx
