// The scheduler: timed calls keyed by (target, key) and per-frame updates.
//
// Each frame the timed calls run first, in the order they were scheduled,
// then the per-frame updates in the order they were registered. A call
// scheduled during a frame is first considered on the next frame. A
// repeating call fires as many times as its interval fits in the elapsed
// time and carries the remainder; with a positive delay its first call
// comes after the delay, later ones every interval. `repeat` counts the
// calls after the first (kRepeatForever for endless). Scheduling an existing
// (target, key) again only changes its interval. Unscheduling from inside a
// call is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pc {

class Node;

class Scheduler {
public:
    using Fn = std::function<void(float)>;
    static constexpr uint32_t kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Fn fn, const void* target, const std::string& key, float interval,
                  uint32_t repeat, float delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update: node->update(dt) every frame.
    void scheduleUpdate(Node* node, bool paused);
    void unscheduleUpdate(const Node* node);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    size_t timerCount() const;
    // Called by the stage as a frame starts (see ActionManager::beginFrame).
    void beginFrame() { ++frame_; }
    void update(float dt);

private:
    struct Timer {
        Fn fn;
        const void* target;
        std::string key;
        double interval;
        double delay;
        uint32_t repeat;
        uint32_t fired = 0;
        double elapsed = 0;
        bool delayDone = false;
        bool paused = false;
        bool dead = false;
        uint64_t addedOn = 0;
    };
    struct Updater {
        Node* node;
        bool paused;
        bool dead;
        uint64_t addedOn;
    };
    Timer* findTimer(const void* target, const std::string& key);
    const Timer* findTimer(const void* target, const std::string& key) const;
    void fire(Timer& t, float dt);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Updater> updaters_;
    uint64_t frame_ = 0;
    bool updating_ = false;
};

}  // namespace pc
