// Easings wrapping an interval action: the inner action runs over the same
// duration with its time bent by a curve (see easing.h). EaseIn, EaseOut,
// EaseInOut (with a rate), EaseBackIn/Out/InOut, EaseElasticIn/Out/InOut
// (with a period, 0.3 by default). Linear is the plain action.
//
// create() with no inner action, or one that never ends, logs and returns
// null; a rate or period that is not positive logs and falls back to 1 (rate)
// or 0.3 (period).
#pragma once

#include "engine/action/action.h"

namespace pc {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInner() const { return inner_.get(); }

protected:
    explicit ActionEase(const Ptr<ActionInterval>& inner);
    virtual float ease(float t) const = 0;
    // The inner action's reverse as an interval (null if it has none).
    Ptr<ActionInterval> reversedInner() const;
    Ptr<ActionInterval> clonedInner() const { return cloneAs<ActionInterval>(*inner_); }
    static bool usable(const Ptr<ActionInterval>& inner, const char* who);
    static float checkedRate(float rate, const char* who);
    static float checkedPeriod(float period, const char* who);
    Ptr<ActionInterval> inner_;
};

class EaseIn : public ActionEase {
public:
    static Ptr<EaseIn> create(const Ptr<ActionInterval>& inner, float rate);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    EaseIn(const Ptr<ActionInterval>& inner, float rate) : ActionEase(inner), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseOut : public ActionEase {
public:
    static Ptr<EaseOut> create(const Ptr<ActionInterval>& inner, float rate);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    EaseOut(const Ptr<ActionInterval>& inner, float rate) : ActionEase(inner), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseInOut : public ActionEase {
public:
    static Ptr<EaseInOut> create(const Ptr<ActionInterval>& inner, float rate);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    EaseInOut(const Ptr<ActionInterval>& inner, float rate) : ActionEase(inner), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseBackIn : public ActionEase {
public:
    static Ptr<EaseBackIn> create(const Ptr<ActionInterval>& inner);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    explicit EaseBackIn(const Ptr<ActionInterval>& inner) : ActionEase(inner) {}
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static Ptr<EaseBackOut> create(const Ptr<ActionInterval>& inner);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    explicit EaseBackOut(const Ptr<ActionInterval>& inner) : ActionEase(inner) {}
    float ease(float t) const override;
};

class EaseBackInOut : public ActionEase {
public:
    static Ptr<EaseBackInOut> create(const Ptr<ActionInterval>& inner);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    explicit EaseBackInOut(const Ptr<ActionInterval>& inner) : ActionEase(inner) {}
    float ease(float t) const override;
};

class EaseElasticIn : public ActionEase {
public:
    static Ptr<EaseElasticIn> create(const Ptr<ActionInterval>& inner, float period = 0.3f);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    EaseElasticIn(const Ptr<ActionInterval>& inner, float period) : ActionEase(inner), period_(period) {}
    float ease(float t) const override;
    float period_;
};

class EaseElasticOut : public ActionEase {
public:
    static Ptr<EaseElasticOut> create(const Ptr<ActionInterval>& inner, float period = 0.3f);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    EaseElasticOut(const Ptr<ActionInterval>& inner, float period) : ActionEase(inner), period_(period) {}
    float ease(float t) const override;
    float period_;
};

class EaseElasticInOut : public ActionEase {
public:
    static Ptr<EaseElasticInOut> create(const Ptr<ActionInterval>& inner, float period = 0.3f);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    EaseElasticInOut(const Ptr<ActionInterval>& inner, float period) : ActionEase(inner), period_(period) {}
    float ease(float t) const override;
    float period_;
};

}  // namespace pc
