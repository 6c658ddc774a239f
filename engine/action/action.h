// Action: something a node does over time.
//
// Life of an action: the node's runAction() hands it to the stage's action
// manager, which calls startWithTarget() at once and step(dt) once per frame
// from the next frame on (an action started during a frame gets its first
// step on the next one, with that frame's full dt). When isDone() the
// manager calls stop() and drops it. stop() clears the target: a composite
// action checks isRunning() after each child step, so stopping a node's
// actions from inside its own call-back runs no further step.
//
// An action object runs on one node at a time; clone() gives a fresh copy
// for another node (frame animations and repeats clone their inner action).
//
// Composites (sequence, spawn, repeat) drive their children through
// advance(dt), which returns the time a child had left over when it finished
// within the step; that time goes to whatever comes next in the same frame,
// so chains of actions stay exact to the frame however long they run.
#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace pc {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Ptr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advance by dt seconds of time.
    virtual void step(float dt) = 0;
    // Set the state at normalised time t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;

    bool isRunning() const { return target_ != nullptr; }
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    // Composites note the run they step and check it after each child: a
    // call-back may stop this action, or stop and start it again.
    uint32_t runNumber() const { return runs_; }
    bool stillRunning(uint32_t run) const { return target_ && runs_ == run; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

private:
    uint32_t runs_ = 0;
};

// An action with a duration, in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    // Advance by dt; once the action is done, returns the part of dt it did
    // not need (slightly negative when it finished within the tolerance just
    // short of its end, so the total time is kept exactly).
    virtual double advance(double dt) = 0;
    void step(float dt) override { advance(dt); }
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    virtual Ptr<FiniteTimeAction> reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// An action spread over its duration: update(t) is called with the elapsed
// fraction. The first step counts its full dt, so an action of D seconds
// started in frame N ends in frame N + D*60.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // Finish at once (used by composites that jump over a child).
    void finish();

    // Time tolerance: sums of 1/60 s steps land within this of the exact
    // duration.
    static constexpr double kEpsilon = 1e-5;

protected:
    explicit ActionInterval(float duration = 0);
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Happens at once and hands the whole of dt on.
    double advance(double dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// A fresh copy with its static type kept (composites clone their children).
template <class T>
Ptr<T> cloneAs(const T& action) {
    return ptr_cast<T>(action.clone());
}

}  // namespace pc
