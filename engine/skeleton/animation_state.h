// Animation state: numbered tracks, each playing one animation and holding a
// queue of the ones to follow. The queuing rule (docs/skeleton.md): behind a
// non-looping entry the next starts at its end plus the delay; behind a
// looping one, at the first cycle end that comes after the delay; on an
// empty track, after the delay. Time overshooting a switch carries over.
#pragma once

#include <deque>
#include <map>

#include "engine/skeleton/pose.h"
#include "engine/skeleton/skeleton_data.h"

namespace pc {

class AnimationState {
public:
    struct Entry {
        const AnimationData* anim = nullptr;  // null: waiting on an empty track
        bool loop = false;
        double time = 0;     // seconds since this entry started
        double startAt = 0;  // queued: the time of the entry ahead at which this one starts
    };

    // Plays `anim` on `track` from time 0 at once, dropping what was queued.
    void setAnimation(int track, const AnimationData* anim, bool loop);
    // Queues `anim` behind the last entry of `track` (negative delay = 0).
    void addAnimation(int track, const AnimationData* anim, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    void update(float dt);
    // Every track's current animation onto the pose, lowest track first.
    void apply(Pose& pose) const;

    // The entry playing on `track`; null when none is (empty or waiting).
    const Entry* current(int track) const;
    size_t queued(int track) const;

private:
    struct Track {
        Entry current;
        std::deque<Entry> queue;
    };
    static double switchPoint(const Entry& ahead, double aheadTime, double delay);

    std::map<int, Track> tracks_;
};

}  // namespace pc
