// Instant actions: they happen on their first step and take no time, so a
// sequence runs them the moment it reaches them.
//
// Place (set the position), Show, Hide, CallFunc (a call-back), CallFuncN (a
// call-back given the node) and RemoveSelf (take the node out of its parent,
// by default with clean-up).
#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/core/math.h"

namespace pc {

class Place : public ActionInstant {
public:
    static Ptr<Place> create(Vec2 pos);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    explicit Place(Vec2 pos) : pos_(pos) {}
    Vec2 pos_;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void update(float t) override;
};

class CallFunc : public ActionInstant {
public:
    using Fn = std::function<void()>;
    static Ptr<CallFunc> create(Fn fn);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

private:
    explicit CallFunc(Fn fn) : fn_(std::move(fn)) {}
    Fn fn_;
};

class CallFuncN : public ActionInstant {
public:
    using Fn = std::function<void(Node*)>;
    static Ptr<CallFuncN> create(Fn fn);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

private:
    explicit CallFuncN(Fn fn) : fn_(std::move(fn)) {}
    Fn fn_;
};

class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

}  // namespace pc
