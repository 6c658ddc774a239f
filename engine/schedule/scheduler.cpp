/*
 * Keeps timed calls and per-frame node updates in two lists and runs both from update(). Since a
 * callback may schedule or unschedule anything, entries are only marked dead while update() runs,
 * and compact() removes them when it ends. Every entry records the frame it was added on and is
 * passed over until beginFrame() has moved the counter on, so beginFrame() must come before
 * update() in each frame. Targets and nodes are held as raw pointers and must be unscheduled
 * before they are destroyed.
 */
#include "engine/schedule/scheduler.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace pc {
namespace {
// Sums of 1/60 s frames land within this of the exact interval.
constexpr double kEpsilon = 1e-5;
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Fn fn, const void* target, const std::string& key, float interval, uint32_t repeat,
                         float delay, bool paused) {
    // For a live timer the new function, repeat count, delay and pause flag are dropped, and the
    // time already elapsed still counts toward the new interval. Dead timers are not found, so a
    // call that unschedules itself can schedule the same key afresh.
    if (Timer* t = findTimer(target, key)) {
        t->interval = interval;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    // Without a positive delay the first call waits for one interval instead.
    t->delayDone = delay <= 0;
    t->paused = paused;
    t->addedOn = frame_;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(target, key)) {
        t->dead = true;
        // During update() the removal has to wait: it would shift the indices the loops run on and
        // destroy a timer that fire() is still using.
        if (!updating_) compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto& u : updaters_)
        if (u.node == target) u.dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* node, bool paused) {
    for (auto& u : updaters_)
        if (u.node == node && !u.dead) return;
    updaters_.push_back({node, paused, false, frame_});
}

void Scheduler::unscheduleUpdate(const Node* node) {
    for (auto& u : updaters_)
        if (u.node == node) u.dead = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto& u : updaters_)
        if (u.node == target) u.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto& u : updaters_)
        if (u.node == target) u.paused = false;
}

size_t Scheduler::timerCount() const {
    // Paused timers count; per-frame updates don't.
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }), timers_.end());
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [](auto& u) { return u.dead; }),
                    updaters_.end());
}

// Calls the timer as often as the elapsed time allows. The call may
// unschedule it, or schedule others, so the timer is re-checked each time.
void Scheduler::fire(Timer& t, float dt) {
    t.elapsed += dt;
    auto call = [&](double interval) {
        // Taking off the interval rather than resetting to zero carries the remainder to the next
        // call.
        t.elapsed -= interval;
        // fired still excludes this call, so a repeat of 2 gives three calls and a repeat of 0
        // gives one.
        bool last = t.repeat != kRepeatForever && t.fired >= t.repeat;
        ++t.fired;
        // Marked before the call runs, so inside its last call the timer already counts as
        // unscheduled and its key can be used again.
        if (last) t.dead = true;
        // A copy: the call may replace or remove the timer's function.
        Fn fn = t.fn;
        fn(static_cast<float>(interval > 0 ? interval : dt));
    };
    // With delay 0.5, interval 0.2 and a frame of 1.0, the delay's call leaves 0.5, the loop at
    // the end fires twice more, and 0.1 is carried over.
    if (!t.delayDone) {
        if (t.elapsed + kEpsilon < t.delay) return;
        t.delayDone = true;
        call(t.delay);
        if (t.dead || t.paused) return;
        if (t.interval <= 0) {
            // Every frame: the call that ended the delay was this frame's.
            t.elapsed = 0;
            return;
        }
    }
    // A zero interval means one call per frame, handed all the elapsed time; the loop below would
    // never end with it.
    if (t.interval <= 0) {
        call(t.elapsed);
        t.elapsed = 0;
        return;
    }
    while (!t.dead && !t.paused && t.elapsed + kEpsilon >= t.interval) call(t.interval);
}

void Scheduler::update(float dt) {
    updating_ = true;
    // The count is taken up front because callbacks can append timers. Growing the vector moves
    // only the pointers, so the reference t stays valid during its call.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = *timers_[i];
        if (t.dead || t.paused || t.addedOn >= frame_) continue;
        fire(t, dt);
    }
    size_t ucount = updaters_.size();
    for (size_t i = 0; i < ucount; ++i) {
        // A copy, since updaters are stored by value and a node that schedules another update may
        // make the vector reallocate.
        Updater u = updaters_[i];
        if (u.dead || u.paused || u.addedOn >= frame_) continue;
        // Holds a reference so that the node survives its own update even if that drops the last
        // other one. A node whose count is zero gets no guard.
        Ptr<Node> guard(u.node->refCount() > 0 ? u.node : nullptr);
        u.node->update(dt);
    }
    updating_ = false;
    compact();
}

}  // namespace pc
