#pragma once

#include "engine/action/Action.h"
#include "engine/core/Math.h"

// Jitters its target around where it stood, more and more up to the full strength at the end,
// and puts it back there when it has run to its end.
class Shake : public hx::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* createWithStrength(float duration, float strengthX, float strengthY);
    bool init(float duration, float strengthX, float strengthY) { return initWithDuration(duration, strengthX, strengthY); }
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(hx::Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    hx::Vec2 start_;
    float strengthX_ = 0;
    float strengthY_ = 0;
};
