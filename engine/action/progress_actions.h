// Interval actions on a ProgressTimer's percentage: ProgressTo (from the
// timer's percentage when it starts) and ProgressFromTo. On a node that is
// not a progress timer they log one line and do nothing.
#pragma once

#include "engine/action/action.h"

namespace pc {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static Ptr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
    float from_, to_;
    ProgressTimer* timer_ = nullptr;  // the target, when it is a progress timer
};

class ProgressTo : public ProgressFromTo {
public:
    static Ptr<ProgressTo> create(float duration, float percent);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    ProgressTo(float duration, float percent) : ProgressFromTo(duration, 0, percent) {}
};

}  // namespace pc
