// Interval actions on how a node looks: FadeTo, FadeIn, FadeOut (opacity),
// TintTo, TintBy (colour) and Blink.
//
// Fades and tints start from the node's values when they start. Blink
// toggles visibility `times` times over its duration; stopping it, or its
// end, puts back the visibility the node had when it started.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/core/math.h"

namespace pc {

class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    uint8_t to_;
    uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
    Color3B to_, from_;
};

// Adds a signed amount to each channel, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static Ptr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
        : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    int16_t dr_, dg_, db_;
    Color3B from_;
};

class Blink : public ActionInterval {
public:
    static Ptr<Blink> create(float duration, int times);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float duration, int times) : ActionInterval(duration), times_(times) {}
    int times_;
    bool wasVisible_ = true;
};

}  // namespace pc
