// Composite actions: Sequence (one after another), Spawn (together), Repeat
// (n cycles, a 32-bit unsigned count, so (uint32_t)-1 is practically endless)
// and RepeatForever.
//
// Composites are exact to the frame: time a child did not need when it
// finished goes to the next child (or the next cycle) in the same frame,
// and instant children run the moment they are reached. After each child
// step a composite checks it is still the same run, so a call-back that
// stops, restarts or removes the node ends the step there. A repeat of
// something that takes no time runs one cycle per frame.
//
// Under an easing (update(t) instead of steps) a sequence or repeat moves
// forward through its children and never goes back into a finished one: the
// current child follows the curve, swinging back within itself.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"

namespace pc {

using ActionList = std::vector<Ptr<FiniteTimeAction>>;

class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
        return create(ActionList(actions));
    }
    // Null entries are dropped with a log line.
    static Ptr<Sequence> create(const ActionList& actions);
    Ptr<Action> clone() const override;
    // Null unless every child has a reverse.
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;

private:
    explicit Sequence(ActionList actions);
    ActionList children_;
    size_t index_ = 0;
};

class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
        return create(ActionList(actions));
    }
    static Ptr<Spawn> create(const ActionList& actions);
    Ptr<Action> clone() const override;
    // The children reversed, each delayed so they all end together.
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;

private:
    explicit Spawn(ActionList actions);
    ActionList children_;
};

class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(const Ptr<FiniteTimeAction>& action, uint32_t times);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    uint32_t cyclesDone() const { return cycles_; }

private:
    Repeat(const Ptr<FiniteTimeAction>& action, uint32_t times);
    void nextCycle();
    Ptr<FiniteTimeAction> inner_;
    uint32_t times_;
    uint32_t cycles_ = 0;
};

class RepeatForever : public ActionInterval {
public:
    static Ptr<RepeatForever> create(const Ptr<FiniteTimeAction>& action);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(const Ptr<FiniteTimeAction>& action);
    Ptr<FiniteTimeAction> inner_;
};

}  // namespace pc
