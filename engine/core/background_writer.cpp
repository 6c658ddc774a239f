/*
 * Runs file-writing jobs on one worker thread, or inside the call when threading is off. A queued
 * path sits once in order_, which gives the turn, and once in queued_, which holds the job; the
 * worker takes both out together. mutex_ guards this state, while jobs and logging run with it
 * released. Failures collect in failures_ until a calling thread logs them.
 */
#include "engine/core/background_writer.h"

#include "engine/core/log.h"

namespace pc {

BackgroundWriter::~BackgroundWriter() {
    flush();
    stop();
    reportFailures();
}

void BackgroundWriter::run(const std::string& path, Job& job) {
    std::string reason;
    if (job(reason)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back("cannot write " + path + ": " + (reason.empty() ? "unknown reason" : reason));
}

void BackgroundWriter::reportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failures.swap(failures_);
    }
    for (const std::string& f : failures) PC_LOGW("%s", f.c_str());
}

void BackgroundWriter::write(const std::string& path, Job job) {
    reportFailures();
    if (!job) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!threaded_) {
        // run() locks mutex_ itself to store a failure, so holding it here would deadlock.
        lock.unlock();
        run(path, job);
        reportFailures();
        return;
    }
    auto it = queued_.find(path);
    if (it != queued_.end()) {
        // Only the job changes: with A, B queued, a new A still runs before B.
        it->second = std::move(job);
        return;
    }
    queued_.emplace(path, std::move(job));
    order_.push_back(path);
    if (!worker_.joinable()) {
        // After stop() has joined a worker, the next write starts a fresh one, which would quit
        // early if this stayed true.
        stopping_ = false;
        worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void BackgroundWriter::wait(const std::string& path) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return !queued_.count(path) && !(busy_ && running_ == path); });
    }
    reportFailures();
}

void BackgroundWriter::flush() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return order_.empty() && !busy_; });
    }
    reportFailures();
}

size_t BackgroundWriter::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return order_.size() + (busy_ ? 1 : 0);
}

void BackgroundWriter::setThreaded(bool on) {
    flush();
    stop();
    std::lock_guard<std::mutex> lock(mutex_);
    threaded_ = on;
}

void BackgroundWriter::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void BackgroundWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) return;  // stopping, and nothing left
        std::string path = std::move(order_.front());
        order_.pop_front();
        auto it = queued_.find(path);
        Job job = std::move(it->second);
        // Removed before the job runs, so a write to the same path meanwhile queues a second job.
        queued_.erase(it);
        running_ = path;
        busy_ = true;
        lock.unlock();
        run(path, job);
        // Frees what the job captured before waiters wake, and outside the lock.
        job = nullptr;
        lock.lock();
        busy_ = false;
        running_.clear();
        done_.notify_all();
    }
}

}  // namespace pc
