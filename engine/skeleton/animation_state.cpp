/*
 * Plays animations on numbered tracks, each with a current entry and a queue behind it.
 * addAnimation() fixes the moment of each switch when it queues, on the clock of the entry ahead;
 * update() moves the clocks and makes the switches, and apply() writes the result to a pose.
 * Animations are held by raw pointer and must outlive their entries.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {
// Frames of 1/60 s summed in floating point land a hair off whole seconds;
// a switch that is due within this much counts as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void AnimationState::setAnimation(int track, const AnimationData* anim, bool loop) {
    Track t;
    t.current = Entry{anim, loop, 0, 0};
    tracks_[track] = std::move(t);
}

void AnimationState::addAnimation(int track, const AnimationData* anim, bool loop, float delay) {
    double d = std::max(0.0, static_cast<double>(delay));
    auto it = tracks_.find(track);
    if (it == tracks_.end()) {
        Track t;
        if (d <= 0) {
            t.current = Entry{anim, loop, 0, 0};
        } else {
            // An entry without an animation serves as the clock for the delay: with a delay of 0.5
            // the queued one starts once this has run 0.5 seconds.
            t.current = Entry{};  // waits on the empty track
            t.queue.push_back(Entry{anim, loop, 0, d});
        }
        tracks_[track] = std::move(t);
        return;
    }
    Track& t = it->second;
    Entry next{anim, loop, 0, 0};
    // The current entry has already run for a while, but a queued one will start from 0, so its
    // switch is worked out from there.
    if (t.queue.empty())
        next.startAt = switchPoint(t.current, t.current.time, d);
    else
        next.startAt = switchPoint(t.queue.back(), 0, d);
    t.queue.push_back(next);
}

double AnimationState::switchPoint(const Entry& ahead, double aheadTime, double delay) {
    double duration = ahead.anim ? ahead.anim->duration : 0;
    // If the entry ahead has already ended, the delay counts from now: duration 2, time 3 and
    // delay 0.5 give 3.5. An empty or zero-length loop also ends here, which avoids dividing by
    // zero.
    if (!ahead.loop || duration <= 0) return std::max(duration, aheadTime) + delay;
    // With cycles of 1 second, time 2.3 and delay 0.5, 2.8 rounds up to a switch at 3. The slack
    // keeps a sum a hair over a cycle end from costing a whole extra cycle, and at least one cycle
    // is played.
    double cycles = std::ceil((aheadTime + delay - kTimeSlack) / duration);
    return std::max(1.0, cycles) * duration;
}

void AnimationState::clearTrack(int track) { tracks_.erase(track); }

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float dt) {
    for (auto& [index, t] : tracks_) {
        t.current.time += dt;
        // A loop, because a long frame can pass several short entries. A switch due at 1.0 and
        // reached at 1.25 starts the next entry at 0.25; the slack can switch slightly early,
        // hence the clamp to 0.
        while (!t.queue.empty() && t.current.time + kTimeSlack >= t.queue.front().startAt) {
            double over = std::max(0.0, t.current.time - t.queue.front().startAt);
            t.current = t.queue.front();
            t.current.time = over;
            t.queue.pop_front();
        }
    }
}

void AnimationState::apply(Pose& pose) const {
    for (const auto& [index, t] : tracks_)
        if (t.current.anim) applyAnimation(*t.current.anim, t.current.time, t.current.loop, pose);
}

// A finished non-looping entry is still returned, since it stays current until something replaces
// it. The pointer is good only until the track is cleared, and a later switch changes the entry
// behind it.
const AnimationState::Entry* AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.current.anim) return nullptr;
    return &it->second.current;
}

size_t AnimationState::queued(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

}  // namespace pc
