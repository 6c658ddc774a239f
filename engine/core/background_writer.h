// BackgroundWriter: files written off the main thread, so that a frame never
// waits for an encoder or the disk.
//
// Each job is keyed by the file it writes. A newer job for a file whose job
// has not started yet takes its place (and its turn): the older content is
// never written, so a burst of saves of one file costs one write. Jobs run
// one at a time, in the order their files were first queued. A job that
// fails gives a reason, logged as one warning on the owner's thread (at the
// next write, wait, flush or reportFailures; the stage reports once a
// frame), so the log and its hooks are only ever used from one thread.
//
// wait(path) and flush() block until that file's job (or every job) is done:
// for a reader that needs a file whole (a screen reading back a picture it
// saved, a test, the end of the program). The destructor flushes. Builds
// without threads (the browser) run each job at once inside write().
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pc {

class BackgroundWriter {
public:
    // Writes its file; false with a reason when it could not.
    using Job = std::function<bool(std::string& reason)>;

    BackgroundWriter() = default;
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void write(const std::string& path, Job job);
    // Until no job for `path` is queued or running.
    void wait(const std::string& path);
    // Until every job queued so far is done.
    void flush();
    // Jobs queued or running.
    size_t pending() const;
    // Logs the failures met since the last report, one warning each.
    void reportFailures();
    // Off: each job runs inside write() (builds without threads; tests).
    void setThreaded(bool on);

private:
    // Runs the job; a failure is kept for the next report.
    void run(const std::string& path, Job& job);
    void work();
    void stop();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> order_;
    std::map<std::string, Job> queued_;
    std::string running_;  // the file being written, "" when none
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool stopping_ = false;
#ifdef __EMSCRIPTEN__
    bool threaded_ = false;
#else
    bool threaded_ = true;
#endif
    std::thread worker_;
};

}  // namespace pc
