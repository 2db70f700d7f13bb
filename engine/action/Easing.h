#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"

namespace hx {

// Runs an interval action with its time fraction reshaped by an easing curve.
class EaseAction : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    // The curve: 0 maps to 0 and 1 to 1.
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// Overshoots and settles, springing with the given period (0.3 is a good default).
class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period);

protected:
    float ease(float t) const override;

private:
    float period_ = 0.3f;
};

// Pulls back a little before moving.
class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

// Overshoots a little before settling.
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

class EaseSineIn : public EaseAction {
public:
    static EaseSineIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

class EaseSineOut : public EaseAction {
public:
    static EaseSineOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;
};

} // namespace hx
