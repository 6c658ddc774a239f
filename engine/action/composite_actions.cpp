/*
 * Combines actions into sequences, parallel groups and repeats that each run as one action on one
 * node. advance() drives the children by seconds and returns the time left over; the update()
 * methods here place them at a fraction of the whole instead. Either way a child is started before
 * it is driven and stopped once it has ended. The run number taken on entry is compared before the
 * loops go on, because a callback in a child may have stopped or restarted the composite.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/interval_actions.h"
#include "engine/core/log.h"

namespace pc {
namespace {

// Keeps the order and drops nulls, so the composites can dereference their children untested;
// `who` names the composite in the log.
ActionList withoutNulls(const ActionList& actions, const char* who) {
    ActionList out;
    out.reserve(actions.size());
    for (const auto& a : actions) {
        if (a)
            out.push_back(a);
        else
            PC_LOGW("%s: skipping a null action in the list", who);
    }
    return out;
}

// A deep copy, as each child holds its own target and progress and cannot serve two running
// composites.
ActionList cloneAll(const ActionList& actions) {
    ActionList out;
    out.reserve(actions.size());
    for (const auto& a : actions) out.push_back(cloneAs<FiniteTimeAction>(*a));
    return out;
}

// Below this tolerance a plain interval finishes on its first step even with dt 0.
bool takesNoTime(const FiniteTimeAction& a) { return a.getDuration() < ActionInterval::kEpsilon; }

// Bring a child to its end at once (instant ones run, if they have not yet).
void finishChild(FiniteTimeAction& c) {
    // An interval jumps to its end through finish(), which for a sequence leads to its update(1)
    // and so through the remaining children. An instant action runs by an advance of 0 unless it
    // already ran.
    if (auto* iv = dynamic_cast<ActionInterval*>(&c))
        iv->finish();
    else if (!c.isDone())
        c.advance(0);
}

// Put a child at local time `local` (an eased parent drives by time, not steps).
void seekChild(FiniteTimeAction& c, double local) {
    // `local` is a fraction of the child's duration and can leave 0..1 when the parent's curve
    // overshoots. A child without duration has no such position and is run to its end.
    if (c.getDuration() <= 0)
        finishChild(c);
    else
        c.update(static_cast<float>(local));
}

}  // namespace

// --- sequence ---------------------------------------------------------------

Sequence::Sequence(ActionList actions) : children_(std::move(actions)) {
    // Summed in double so that a long list does not pile up float rounding.
    double total = 0;
    for (const auto& c : children_) total += c->getDuration();
    duration_ = static_cast<float>(total);
}

Ptr<Sequence> Sequence::create(const ActionList& actions) {
    return Ptr<Sequence>(new Sequence(withoutNulls(actions, "Sequence")));
}

Ptr<Action> Sequence::clone() const { return Ptr<Sequence>(new Sequence(cloneAll(children_))); }

Ptr<FiniteTimeAction> Sequence::reverse() const {
    ActionList rev;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Ptr<FiniteTimeAction> r = (*it)->reverse();
        // One child that cannot be reversed makes the whole sequence irreversible.
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return Ptr<Sequence>(new Sequence(std::move(rev)));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    // Later children start only when reached, so one that reads the node's state at its start sees
    // what the earlier ones left.
    if (!children_.empty()) children_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // Only the current child can be running: those before it were stopped and those after it have
    // not started.
    if (index_ < children_.size() && children_[index_]->isRunning()) children_[index_]->stop();
    ActionInterval::stop();
}

double Sequence::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    const uint32_t run = runNumber();
    double left = dt;
    while (index_ < children_.size()) {
        FiniteTimeAction& c = *children_[index_];
        // With children of 0.1 s and 0.2 s and a first step of 0.15 s, the first returns 0.05,
        // which the second receives in this same call.
        left = c.advance(left);
        // Checked before anything else is read, since after a restart index_ belongs to the new
        // run.
        if (!stillRunning(run)) return 0;
        if (!c.isDone()) return 0;
        c.stop();
        if (++index_ < children_.size()) children_[index_]->startWithTarget(target_);
    }
    // An empty sequence arrives here on its first step and hands on the whole dt.
    done_ = true;
    return left;
}

void Sequence::update(float t) {
    // An endless child makes the duration infinite, and no fraction of that is a usable time.
    if (!target_ || !std::isfinite(duration_)) return;
    const uint32_t run = runNumber();
    const double goal = static_cast<double>(t) * duration_;
    double start = 0;
    for (size_t i = 0; i < index_; ++i) start += children_[i]->getDuration();
    while (index_ < children_.size()) {
        FiniteTimeAction& c = *children_[index_];
        const double d = c.getDuration();
        // Children of 1 s and 3 s at t = 0.5 give goal 2: the first is finished and the second
        // goes to (2 - 1) / 3. The last child also takes whatever lies past the end, so overshoot
        // reaches it.
        if (index_ + 1 == children_.size() || goal < start + d) {
            double local = d > 0 ? (goal - start) / d : 1.0;
            // Forward only: a later child does not swing back before its start.
            if (index_ > 0) local = std::max(0.0, local);
            seekChild(c, local);
            return;
        }
        finishChild(c);
        if (!stillRunning(run)) return;
        c.stop();
        start += d;
        if (++index_ < children_.size()) children_[index_]->startWithTarget(target_);
    }
}

// --- spawn ------------------------------------------------------------------

Spawn::Spawn(ActionList actions) : children_(std::move(actions)) {
    float longest = 0;
    for (const auto& c : children_) longest = std::max(longest, c->getDuration());
    duration_ = longest;
}

Ptr<Spawn> Spawn::create(const ActionList& actions) {
    return Ptr<Spawn>(new Spawn(withoutNulls(actions, "Spawn")));
}

Ptr<Action> Spawn::clone() const { return Ptr<Spawn>(new Spawn(cloneAll(children_))); }

Ptr<FiniteTimeAction> Spawn::reverse() const {
    ActionList rev;
    for (const auto& c : children_) {
        Ptr<FiniteTimeAction> r = c->reverse();
        if (!r) return nullptr;
        // Reversed, a shorter child must end where it once began: in a 3 s spawn, a 1 s child
        // becomes 2 s of delay followed by its 1 s reverse.
        float wait = duration_ - c->getDuration();
        if (wait > 0) r = Sequence::create({DelayTime::create(wait), r});
        rev.push_back(r);
    }
    return Ptr<Spawn>(new Spawn(std::move(rev)));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& c : children_) c->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& c : children_)
        if (c->isRunning()) c->stop();
    ActionInterval::stop();
}

double Spawn::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    const uint32_t run = runNumber();
    bool allDone = true, anyFinished = false;
    double left = dt;
    for (auto& p : children_) {
        FiniteTimeAction& c = *p;
        if (!c.isRunning()) continue;  // finished on an earlier step
        // The children run side by side, so each gets the full dt and not what another left.
        double l = c.advance(dt);
        if (!stillRunning(run)) return 0;
        if (!c.isDone()) {
            allDone = false;
            continue;
        }
        // Stopped as it ends, so a blink inside restores visibility on time.
        c.stop();
        // What is left over is what the last child to finish did not need.
        left = anyFinished ? std::min(left, l) : l;
        anyFinished = true;
    }
    if (!allDone) return 0;
    done_ = true;
    // Children of 0.1 s and 0.15 s that both end in a first step of 0.2 s leave 0.1 and 0.05, and
    // the smaller is returned. Without children it is the whole dt.
    return left;
}

void Spawn::update(float t) {
    if (!target_ || !std::isfinite(duration_)) return;
    const uint32_t run = runNumber();
    const double goal = static_cast<double>(t) * duration_;
    for (auto& p : children_) {
        FiniteTimeAction& c = *p;
        // A child that has ended stays ended, even if the parent's curve swings back before its
        // end.
        if (!c.isRunning()) continue;
        // In a 2 s spawn, a 1 s child at t = 0.25 is put at 0.5 / 1; from t = 0.5 on it is
        // finished and stopped.
        const double d = c.getDuration();
        // The longest child follows the curve, overshoot and all.
        if (d > 0 && (goal < d || d >= duration_)) {
            c.update(static_cast<float>(goal / d));
            continue;
        }
        finishChild(c);
        if (!stillRunning(run)) return;
        c.stop();
    }
}

// --- repeat -----------------------------------------------------------------

Repeat::Repeat(const Ptr<FiniteTimeAction>& action, uint32_t times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(action),
      times_(times) {}

// `times` is unsigned, so an int of -1 arrives as 4294967295 cycles.
Ptr<Repeat> Repeat::create(const Ptr<FiniteTimeAction>& action, uint32_t times) {
    if (!action) {
        PC_LOGW("Repeat: no action to repeat");
        return nullptr;
    }
    return Ptr<Repeat>(new Repeat(action, times));
}

Ptr<Action> Repeat::clone() const { return create(cloneAs<FiniteTimeAction>(*inner_), times_); }

Ptr<FiniteTimeAction> Repeat::reverse() const {
    Ptr<FiniteTimeAction> r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycles_ = 0;
    // With zero times the inner action is never started, and advance() ends on its first step.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void Repeat::nextCycle() {
    // Callers check stillRunning() first, because target_ is handed on here. The inner action is
    // stopped after the last cycle too, and cycles_ then equals times_.
    inner_->stop();
    if (++cycles_ < times_)
        inner_->startWithTarget(target_);
    else
        done_ = true;
}

double Repeat::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (times_ == 0) {
        done_ = true;
        return dt;
    }
    const uint32_t run = runNumber();
    const bool timeless = takesNoTime(*inner_);
    double left = dt;
    for (;;) {
        // Leftover time flows into the next cycle: a 0.1 s action with dt 0.25 completes two
        // cycles and enters the third by 0.05 s.
        left = inner_->advance(left);
        if (!stillRunning(run)) return 0;
        if (!inner_->isDone()) return 0;
        nextCycle();
        if (done_) return left;
        // A cycle that takes no time waits for the next frame, or an endless
        // count of them would never let the frame end.
        if (timeless) return 0;
    }
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0 || cycles_ >= times_ || !std::isfinite(duration_)) return;
    const uint32_t run = runNumber();
    const double d = inner_->getDuration();
    if (d <= 0) {
        // Without a duration there is no cycle to look up, so each call runs just one.
        finishChild(*inner_);
        if (stillRunning(run)) nextCycle();
        return;
    }
    const double goal = static_cast<double>(t) * d * times_;
    // A 2 s action repeated 3 times at t = 0.5 gives goal 3 and want 1: one cycle is finished and
    // the next is put at 1.5 - 1 = 0.5. The cap keeps t = 1 at the end of the last cycle.
    const double want = std::min(std::floor(goal / d), static_cast<double>(times_ - 1));
    while (cycles_ < want) {
        finishChild(*inner_);
        if (!stillRunning(run)) return;
        nextCycle();
    }
    // cycles_ does not go down, so a curve that falls back can make this fraction negative.
    seekChild(*inner_, goal / d - cycles_);
}

// --- repeat forever ---------------------------------------------------------

RepeatForever::RepeatForever(const Ptr<FiniteTimeAction>& action) : inner_(action) {
    // Infinity carries over to a sequence or spawn that holds this action, and their update() then
    // does nothing.
    duration_ = std::numeric_limits<float>::infinity();
}

Ptr<RepeatForever> RepeatForever::create(const Ptr<FiniteTimeAction>& action) {
    if (!action) {
        PC_LOGW("RepeatForever: no action to repeat");
        return nullptr;
    }
    return Ptr<RepeatForever>(new RepeatForever(action));
}

Ptr<Action> RepeatForever::clone() const { return create(cloneAs<FiniteTimeAction>(*inner_)); }

Ptr<FiniteTimeAction> RepeatForever::reverse() const {
    Ptr<FiniteTimeAction> r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

double RepeatForever::advance(double dt) {
    elapsed_ += dt;
    const uint32_t run = runNumber();
    const bool timeless = takesNoTime(*inner_);
    double left = dt;
    // Left when a cycle needs more time, when a callback stopped or restarted this action, or
    // after one cycle that takes no time. done_ is not set here, so the action goes on until it is
    // stopped.
    for (;;) {
        left = inner_->advance(left);
        if (!stillRunning(run)) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (timeless) return 0;
    }
}

}  // namespace pc
