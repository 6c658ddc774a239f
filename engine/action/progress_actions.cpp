/*
 * Drives a progress timer's percentage from one value to another. Starting the action looks up the
 * timer behind the node once, and update writes through that pointer until stop clears it; on
 * another kind of node the pointer stays null and update does nothing.
 */
#include "engine/action/progress_actions.h"

#include "engine/action/tween.h"
#include "engine/core/log.h"
#include "engine/scene/progress_timer.h"

namespace pc {

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return Ptr<ProgressFromTo>(new ProgressFromTo(duration, fromPercent, toPercent));
}
Ptr<Action> ProgressFromTo::clone() const { return create(duration_, from_, to_); }
// Swapping the ends works because both are known up front, unlike in ProgressTo, whose start is
// read from the timer.
Ptr<FiniteTimeAction> ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_)
        PC_LOGW("progress action: the node is a %s, not a progress timer", target->typeName().c_str());
}

void ProgressFromTo::stop() {
    timer_ = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t) {
    if (timer_ && target_) timer_->setPercentage(tween::lerp(from_, to_, t));
}

Ptr<ProgressTo> ProgressTo::create(float duration, float percent) {
    return Ptr<ProgressTo>(new ProgressTo(duration, percent));
}
Ptr<Action> ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Replaces the 0 given by the constructor; it must follow the base call, which sets timer_.
    if (timer_) from_ = timer_->getPercentage();
}

}  // namespace pc
