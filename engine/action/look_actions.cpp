/*
 * Changes a node's opacity, colour or visibility over an interval. startWithTarget has to run
 * before update, since it stores the node's current value. Fades and tints then compute each new
 * value from that stored start and t, not from the previous frame, so rounding does not build up;
 * a change other code makes to the same property meanwhile is overwritten at the next update.
 */
#include "engine/action/look_actions.h"

#include <cmath>

#include "engine/action/tween.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace pc {

// --- fades ------------------------------------------------------------------

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return Ptr<FadeTo>(new FadeTo(duration, opacity)); }
Ptr<Action> FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(tween::toByte(tween::lerp(from_, to_, t)));
}

Ptr<FadeIn> FadeIn::create(float duration) { return Ptr<FadeIn>(new FadeIn(duration)); }
Ptr<Action> FadeIn::clone() const { return create(duration_); }
// Heads for opacity 0 from whatever the node has when the reverse starts; it does not bring back
// the opacity from before the fade in.
Ptr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(duration_); }

Ptr<FadeOut> FadeOut::create(float duration) { return Ptr<FadeOut>(new FadeOut(duration)); }
Ptr<Action> FadeOut::clone() const { return create(duration_); }
Ptr<FiniteTimeAction> FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- tints ------------------------------------------------------------------

Ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return Ptr<TintTo>(new TintTo(duration, Color3B(r, g, b)));
}
Ptr<Action> TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({tween::toByte(tween::lerp(from_.r, to_.r, t)), tween::toByte(tween::lerp(from_.g, to_.g, t)),
                       tween::toByte(tween::lerp(from_.b, to_.b, t))});
}

Ptr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return Ptr<TintBy>(new TintBy(duration, dr, dg, db));
}
Ptr<Action> TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
Ptr<FiniteTimeAction> TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // The sum is made in float and clamped afterwards: from 200 with d 100, t = 0.5 gives 250, and
    // t = 1 gives 300, which becomes 255.
    auto channel = [t](uint8_t from, int16_t d) { return tween::toByte(from + d * t); };
    target_->setColor({channel(from_.r, dr_), channel(from_.g, dg_), channel(from_.b, db_)});
}

// --- blink ------------------------------------------------------------------

Ptr<Blink> Blink::create(float duration, int times) {
    if (times < 0) {
        PC_LOGW("Blink: %d times is negative, not blinking", times);
        times = 0;
    }
    return Ptr<Blink>(new Blink(duration, times));
}
Ptr<Action> Blink::clone() const { return create(duration_, times_); }
Ptr<FiniteTimeAction> Blink::reverse() const { return create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::stop() {
    // Put back before the base class stops, so this does not depend on what the base does to
    // target_.
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // A count of zero leaves the node alone and keeps the division below from dividing by zero.
    if (!target_ || times_ == 0) return;
    // Each blink: hidden for the first half of its slice, shown for the second.
    float slice = 1.0f / static_cast<float>(times_);
    // With times_ 2 a slice is 0.5: t = 0.1 hides the node, t = 0.3 is past 0.25 and shows it. At
    // t = 1 the remainder is 0, which hides it again, so the final visibility has to come from
    // stop().
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

}  // namespace pc
