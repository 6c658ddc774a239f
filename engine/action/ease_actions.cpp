/*
 * Plays an interval action with its progress bent by a curve. Each create() first rejects an inner
 * action it cannot use, then replaces a bad rate or period, and only then constructs. Starting the
 * wrapper starts the inner action on the same node; from then on update(t) passes ease(t) straight
 * to the inner update(), so the inner action follows the wrapper's progress. Clones and reverses
 * build a new wrapper around a cloned or reversed inner action, and reverse() gives null when the
 * inner action cannot be reversed.
 */
#include "engine/action/ease_actions.h"

#include <cmath>

#include "engine/action/easing.h"
#include "engine/core/log.h"

namespace pc {

// --- the common part --------------------------------------------------------

ActionEase::ActionEase(const Ptr<ActionInterval>& inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

// Must run before the constructor, which reads inner->getDuration() without a null check. The null
// test comes first here for the same reason.
bool ActionEase::usable(const Ptr<ActionInterval>& inner, const char* who) {
    if (!inner) {
        PC_LOGW("%s: no action to ease", who);
        return false;
    }
    // Progress over an endless duration would never reach 1. The test turns away NaN as well as
    // infinity.
    if (!std::isfinite(inner->getDuration())) {
        PC_LOGW("%s: cannot ease an action that never ends", who);
        return false;
    }
    return true;
}

float ActionEase::checkedRate(float rate, const char* who) {
    // Written as "greater than zero" so that NaN also fails and falls through to the fallback, as
    // do 0 and -2. What is stored can therefore be used as the divisor in 1 / rate.
    if (rate > 0) return rate;
    PC_LOGW("%s: rate %g is not positive, using 1", who, static_cast<double>(rate));
    return 1;
}

float ActionEase::checkedPeriod(float period, const char* who) {
    // The elastic curves divide by the period, so zero must not get through; NaN fails this test
    // too.
    if (period > 0) return period;
    PC_LOGW("%s: period %g is not positive, using 0.3", who, static_cast<double>(period));
    return 0.3f;
}

Ptr<ActionInterval> ActionEase::reversedInner() const { return ptr_cast<ActionInterval>(inner_->reverse()); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action takes its own start values from the node here, so this has to happen before
    // the first update().
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped before the wrapper, and only while it is running, so one that
    // has already stopped is not stopped again.
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Back and elastic curves return values below 0 or above 1 along the way, so the inner
    // update() has to accept progress outside [0, 1].
    if (target_) inner_->update(ease(t));
}

// --- rate curves ------------------------------------------------------------

Ptr<EaseIn> EaseIn::create(const Ptr<ActionInterval>& inner, float rate) {
    if (!usable(inner, "EaseIn")) return nullptr;
    return Ptr<EaseIn>(new EaseIn(inner, checkedRate(rate, "EaseIn")));
}
// The inner action is cloned too, so the copy can run on another node without sharing progress.
// The stored rate has already been checked and passes through unchanged.
Ptr<Action> EaseIn::clone() const { return create(clonedInner(), rate_); }
// Keeps the class and inverts the rate: rate 2 becomes 0.5, so t^2 turns into t^0.5, the curve of
// an EaseOut with rate 2.
Ptr<FiniteTimeAction> EaseIn::reverse() const {
    auto r = reversedInner();
    return r ? create(r, 1 / rate_) : nullptr;
}
float EaseIn::ease(float t) const { return ease::in(t, rate_); }

Ptr<EaseOut> EaseOut::create(const Ptr<ActionInterval>& inner, float rate) {
    if (!usable(inner, "EaseOut")) return nullptr;
    return Ptr<EaseOut>(new EaseOut(inner, checkedRate(rate, "EaseOut")));
}
Ptr<Action> EaseOut::clone() const { return create(clonedInner(), rate_); }
// Rate 2 becomes 0.5 here as well, and since out() raises t to 1/rate, the reverse follows t^2.
Ptr<FiniteTimeAction> EaseOut::reverse() const {
    auto r = reversedInner();
    return r ? create(r, 1 / rate_) : nullptr;
}
float EaseOut::ease(float t) const { return ease::out(t, rate_); }

Ptr<EaseInOut> EaseInOut::create(const Ptr<ActionInterval>& inner, float rate) {
    if (!usable(inner, "EaseInOut")) return nullptr;
    return Ptr<EaseInOut>(new EaseInOut(inner, checkedRate(rate, "EaseInOut")));
}
Ptr<Action> EaseInOut::clone() const { return create(clonedInner(), rate_); }
Ptr<FiniteTimeAction> EaseInOut::reverse() const {
    auto r = reversedInner();
    // The rate stays, because the curve is symmetric about its middle: with rate 2 it gives 0.125
    // at t = 0.25 and 0.875 at t = 0.75.
    return r ? create(r, rate_) : nullptr;
}
float EaseInOut::ease(float t) const { return ease::inOut(t, rate_); }

// --- back -------------------------------------------------------------------

Ptr<EaseBackIn> EaseBackIn::create(const Ptr<ActionInterval>& inner) {
    if (!usable(inner, "EaseBackIn")) return nullptr;
    return Ptr<EaseBackIn>(new EaseBackIn(inner));
}
Ptr<Action> EaseBackIn::clone() const { return create(clonedInner()); }
// Swaps to the out curve, which is this one mirrored: backOut(t) equals 1 - backIn(1 - t). Over
// the reversed inner action this retraces the same path, overshoot included.
Ptr<FiniteTimeAction> EaseBackIn::reverse() const {
    auto r = reversedInner();
    return r ? EaseBackOut::create(r) : nullptr;
}
float EaseBackIn::ease(float t) const { return ease::backIn(t); }

Ptr<EaseBackOut> EaseBackOut::create(const Ptr<ActionInterval>& inner) {
    if (!usable(inner, "EaseBackOut")) return nullptr;
    return Ptr<EaseBackOut>(new EaseBackOut(inner));
}
Ptr<Action> EaseBackOut::clone() const { return create(clonedInner()); }
Ptr<FiniteTimeAction> EaseBackOut::reverse() const {
    auto r = reversedInner();
    return r ? EaseBackIn::create(r) : nullptr;
}
float EaseBackOut::ease(float t) const { return ease::backOut(t); }

Ptr<EaseBackInOut> EaseBackInOut::create(const Ptr<ActionInterval>& inner) {
    if (!usable(inner, "EaseBackInOut")) return nullptr;
    return Ptr<EaseBackInOut>(new EaseBackInOut(inner));
}
Ptr<Action> EaseBackInOut::clone() const { return create(clonedInner()); }
Ptr<FiniteTimeAction> EaseBackInOut::reverse() const {
    auto r = reversedInner();
    // This curve is its own mirror image, so only the inner action needs reversing.
    return r ? create(r) : nullptr;
}
float EaseBackInOut::ease(float t) const { return ease::backInOut(t); }

// --- elastic ----------------------------------------------------------------

Ptr<EaseElasticIn> EaseElasticIn::create(const Ptr<ActionInterval>& inner, float period) {
    if (!usable(inner, "EaseElasticIn")) return nullptr;
    return Ptr<EaseElasticIn>(new EaseElasticIn(inner, checkedPeriod(period, "EaseElasticIn")));
}
Ptr<Action> EaseElasticIn::clone() const { return create(clonedInner(), period_); }
// In and out mirror each other as the back curves do, provided both use the same period, so it is
// handed on.
Ptr<FiniteTimeAction> EaseElasticIn::reverse() const {
    auto r = reversedInner();
    return r ? EaseElasticOut::create(r, period_) : nullptr;
}
float EaseElasticIn::ease(float t) const { return ease::elasticIn(t, period_); }

Ptr<EaseElasticOut> EaseElasticOut::create(const Ptr<ActionInterval>& inner, float period) {
    if (!usable(inner, "EaseElasticOut")) return nullptr;
    return Ptr<EaseElasticOut>(new EaseElasticOut(inner, checkedPeriod(period, "EaseElasticOut")));
}
Ptr<Action> EaseElasticOut::clone() const { return create(clonedInner(), period_); }
Ptr<FiniteTimeAction> EaseElasticOut::reverse() const {
    auto r = reversedInner();
    return r ? EaseElasticIn::create(r, period_) : nullptr;
}
float EaseElasticOut::ease(float t) const { return ease::elasticOut(t, period_); }

Ptr<EaseElasticInOut> EaseElasticInOut::create(const Ptr<ActionInterval>& inner, float period) {
    if (!usable(inner, "EaseElasticInOut")) return nullptr;
    return Ptr<EaseElasticInOut>(new EaseElasticInOut(inner, checkedPeriod(period, "EaseElasticInOut")));
}
Ptr<Action> EaseElasticInOut::clone() const { return create(clonedInner(), period_); }
Ptr<FiniteTimeAction> EaseElasticInOut::reverse() const {
    auto r = reversedInner();
    // Symmetric about t = 0.5, so the class and period both stay.
    return r ? create(r, period_) : nullptr;
}
float EaseElasticInOut::ease(float t) const { return ease::elasticInOut(t, period_); }

}  // namespace pc
