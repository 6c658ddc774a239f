/*
 * Hands callbacks between threads under one mutex and runs them in the order they were posted.
 */
#include "engine/platform/main_queue.h"

namespace pc {

void MainThreadQueue::post(std::function<void()> fn) {
    // Calling an empty function in drain() would throw.
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    // Runs unlocked, so a callback can call post() without deadlocking.
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace pc
