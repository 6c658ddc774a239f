// The background writer: jobs run off the caller's thread in the order
// their files were queued, a newer job for a file still waiting replaces
// the older one, wait() and flush() return only once the work is done, a
// failure is one warning, and nothing queued is lost at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/background_writer.h"
#include "engine/core/log.h"

using namespace pc;

namespace {

// What the jobs did, in order, from whatever thread ran them.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> done;
    std::thread::id lastThread;
    void note(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back(what);
        lastThread = std::this_thread::get_id();
    }
    std::vector<std::string> list() {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
};

BackgroundWriter::Job noting(Journal& j, const std::string& what) {
    return [&j, what](std::string&) {
        j.note(what);
        return true;
    };
}

// A job that holds the worker until `release` is set.
BackgroundWriter::Job gate(Journal& j, std::shared_future<void> release) {
    return [&j, release](std::string&) {
        release.wait();
        j.note("gate");
        return true;
    };
}

TEST(BackgroundWriter, RunsJobsOffTheCallersThreadInQueueOrder) {
    Journal j;
    BackgroundWriter w;
    for (const char* f : {"a", "b", "c"}) w.write(f, noting(j, f));
    w.flush();
    EXPECT_EQ(j.list(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(j.lastThread, std::this_thread::get_id());
    EXPECT_EQ(w.pending(), 0u);
}

TEST(BackgroundWriter, ANewerJobForAWaitingFileReplacesItInItsTurn) {
    Journal j;
    BackgroundWriter w;
    std::promise<void> open;
    w.write("busy", gate(j, open.get_future().share()));
    // The worker is held: these wait behind it.
    w.write("picture", noting(j, "picture v1"));
    w.write("other", noting(j, "other"));
    w.write("picture", noting(j, "picture v2"));
    w.write("picture", noting(j, "picture v3"));
    EXPECT_EQ(w.pending(), 3u);
    open.set_value();
    w.flush();
    EXPECT_EQ(j.list(), (std::vector<std::string>{"gate", "picture v3", "other"}));
}

TEST(BackgroundWriter, WaitReturnsOnceThatFileIsWrittenAndNotBefore) {
    Journal j;
    BackgroundWriter w;
    std::atomic<bool> written{false};
    w.write("slow", [&](std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = true;
        return true;
    });
    w.wait("slow");
    EXPECT_TRUE(written);
    w.wait("never queued");  // returns at once
    // A job that started already still counts as that file's.
    std::promise<void> open;
    w.write("held", gate(j, open.get_future().share()));
    auto waiter = std::async(std::launch::async, [&] { w.wait("held"); });
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    open.set_value();
    waiter.get();
    EXPECT_EQ(j.list(), std::vector<std::string>{"gate"});
}

// The warning comes on the owner's thread, when it next asks.
TEST(BackgroundWriter, AFailedJobIsOneWarningOnTheOwnersThreadAndTheNextStillRuns) {
    std::vector<std::string> logged;
    const std::thread::id owner = std::this_thread::get_id();
    bool elsewhere = false;
    setLogSink([&](LogLevel level, const std::string& line) {
        elsewhere = elsewhere || std::this_thread::get_id() != owner;
        if (level == LogLevel::Warn) logged.push_back(line);
    });
    Journal j;
    {
        BackgroundWriter w;
        w.write("/data/Painting_2.png", [](std::string& reason) {
            reason = "disk full";
            return false;
        });
        w.write("next", noting(j, "next"));
        w.flush();
        w.reportFailures();  // nothing more to tell
    }
    setLogSink(nullptr);
    EXPECT_FALSE(elsewhere) << "logged from the worker";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("/data/Painting_2.png"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("disk full"), std::string::npos) << logged[0];
    EXPECT_EQ(j.list(), std::vector<std::string>{"next"});
}

TEST(BackgroundWriter, TheEndWritesEverythingStillQueued) {
    Journal j;
    {
        BackgroundWriter w;
        std::promise<void> open;
        w.write("busy", gate(j, open.get_future().share()));
        for (int i = 0; i < 5; ++i) w.write("file " + std::to_string(i), noting(j, std::to_string(i)));
        open.set_value();
    }
    EXPECT_EQ(j.list(), (std::vector<std::string>{"gate", "0", "1", "2", "3", "4"}));
}

TEST(BackgroundWriter, WithoutAThreadEachJobRunsInsideWrite) {
    Journal j;
    BackgroundWriter w;
    w.setThreaded(false);
    w.write("a", noting(j, "a"));
    EXPECT_EQ(j.list(), std::vector<std::string>{"a"});
    EXPECT_EQ(j.lastThread, std::this_thread::get_id());
    EXPECT_EQ(w.pending(), 0u);
}

}  // namespace
