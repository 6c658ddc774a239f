// The main-thread queue: callbacks that arrive from outside the frame loop
// (the service's reward and ad callbacks, possibly from another thread) are
// posted here and run on the main thread, once per frame, before the frame's
// step. A callback posted while the queue drains runs on the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace pc {

class MainThreadQueue {
public:
    // Safe from any thread.
    void post(std::function<void()> fn);
    // Runs what was posted before this call; returns how many ran.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace pc
