// Scheduled calls measured in frames of 1/60 s: delays, intervals, repeat
// counts, calls shorter than a frame, re-scheduling and unscheduling.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/harness.h"

using namespace pc;
using namespace pc::test;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ptr<Scene> scene = Scene::create();
        node_ = Node::create();
        scene->addChild(node_);
        h_.run(scene);
    }
    uint64_t frame() { return h_.stage().frame(); }

    Harness h_;
    Ptr<Node> node_;
};

// The start falls at 2.0 s, frame 120, and the interval of 0.1 s is 6 frames, so call 51 lands on
// 120 + 51 * 6 = 426. A repeat count of 50 gives the same 51 calls because the first call is not
// counted in it.
TEST_F(SchedulerTest, OneShotThenRepeatingCallStoppedAfter51Calls) {
    // Both ways of stopping: counting down the repeats, or unscheduling from the call.
    for (bool byRepeatCount : {true, false}) {
        Harness h;
        Ptr<Scene> scene = Scene::create();
        Ptr<Node> n = Node::create();
        scene->addChild(n);
        h.run(scene);
        int calls = 0;
        uint64_t startFrame = 0, lastFrame = 0;
        Node* raw = n.get();
        n->scheduleOnce(
            [&, raw](float) {
                startFrame = h.stage().frame();
                // The inner lambda copies raw: by reference it would point into the outer closure,
                // which need not outlive the one-shot call. Its other captures are locals of the
                // test.
                raw->schedule(
                    [&, raw](float) {
                        lastFrame = h.stage().frame();
                        if (++calls == 51 && !byRepeatCount) raw->unschedule("tick");
                    },
                    "tick", 0.1f, byRepeatCount ? 50 : Node::kRepeatForever);
            },
            "start", 2.0f);
        h.frames(600);
        EXPECT_EQ(startFrame, 120u);
        EXPECT_EQ(calls, 51);
        EXPECT_EQ(lastFrame, 426u);
        EXPECT_FALSE(n->isScheduled("tick"));
    }
}

struct TimingCase {
    const char* what;
    float interval;
    uint32_t repeat;
    float delay;
    std::vector<uint64_t> frames;  // the frame of each call
};

TEST_F(SchedulerTest, CallsLandOnTheExpectedFrames) {
    const uint32_t forever = Node::kRepeatForever;
    const TimingCase cases[] = {
        {"one call after the interval", 0.5f, 0, 0, {30}},
        {"repeat counts the calls after the first", 0.5f, 2, 0, {30, 60, 90}},
        {"delay, then every interval", 0.25f, 2, 0.5f, {30, 45, 60}},
        {"every frame", 0, 3, 0, {1, 2, 3, 4}},
        {"every frame after a delay between frames", 0, 2, 0.11f, {7, 8, 9}},
        {"once after a delay", 0, 0, 1.0f, {60}},
        {"shorter than a frame: several a frame, remainder carried", 0.005f, forever, 0,
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6}},
        {"interval not a whole number of frames", 0.04f, forever, 0, {3, 5, 8, 10, 12, 15, 17, 20}},
    };
    for (const auto& c : cases) {
        Harness h;
        Ptr<Scene> scene = Scene::create();
        h.run(scene);
        std::vector<uint64_t> got;
        scene->schedule([&](float) { got.push_back(h.stage().frame()); }, "k", c.interval, c.repeat, c.delay);
        // An endless call is stopped at its last expected frame. The counted ones run for 150
        // frames, beyond their last call, so a surplus call breaks the comparison.
        h.frames(c.repeat == forever ? static_cast<int>(c.frames.back()) : 150);
        EXPECT_EQ(got, c.frames) << c.what;
    }
}

TEST_F(SchedulerTest, CallbackGetsTheTimeItStandsFor) {
    std::vector<float> every, timed;
    node_->schedule([&](float dt) { every.push_back(dt); }, "every", 0);
    node_->schedule([&](float dt) { timed.push_back(dt); }, "timed", 0.25f);
    h_.frames(15);
    ASSERT_EQ(every.size(), 15u);
    for (float dt : every) EXPECT_NEAR(dt, 1.0 / 60, 1e-6);
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_NEAR(timed[0], 0.25, 1e-6);
}

TEST_F(SchedulerTest, RescheduleChangesOnlyTheInterval) {
    std::vector<uint64_t> first;
    int second = 0;
    node_->schedule([&](float) { first.push_back(frame()); }, "k", 0.5f);
    h_.frames(10);
    // Same key again: the old function, repeat count and elapsed time stay.
    node_->schedule([&](float) { ++second; }, "k", 0.25f, 0, 5.0f);
    // The 10 frames already counted stay, so with the new 15-frame interval the next call comes on
    // frame 15, not 25. The repeat count of 0 and the 5 s delay are ignored.
    h_.frames(50);
    EXPECT_EQ(first, (std::vector<uint64_t>{15, 30, 45, 60}));
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, UnscheduleInsideACall) {
    int self = 0, victim = 0, survivor = 0;
    node_->schedule(
        [&](float) {
            if (++self == 3) node_->unschedule("self");
        },
        "self", 0.1f);
    // The killer, victim and survivor are all due on frame 30, and the killer goes first because
    // it was scheduled first. On frames 60, 90 and 120 it unschedules a key that is already gone,
    // which must do no harm.
    node_->schedule([&](float) { node_->unschedule("victim"); }, "killer", 0.5f);
    node_->schedule([&](float) { ++victim; }, "victim", 0.5f);
    node_->schedule([&](float) { ++survivor; }, "survivor", 0.5f);
    h_.frames(120);
    EXPECT_EQ(self, 3);
    EXPECT_EQ(victim, 0);  // unscheduled earlier in the same frame it was due
    EXPECT_EQ(survivor, 4);
    EXPECT_FALSE(node_->isScheduled("self"));
    EXPECT_TRUE(node_->isScheduled("survivor"));
}

TEST_F(SchedulerTest, OneShotCanScheduleItsOwnKeyAgain) {
    std::vector<uint64_t> at;
    std::function<void(float)> again = [&](float) {
        at.push_back(frame());
        // The key has to be free while its own last call runs; otherwise this would only change
        // the interval of a call that is ending.
        if (at.size() < 3) node_->scheduleOnce(again, "once", 0.5f);
    };
    node_->scheduleOnce(again, "once", 0.5f);
    h_.frames(200);
    EXPECT_EQ(at, (std::vector<uint64_t>{30, 60, 90}));
}

TEST_F(SchedulerTest, CallScheduledDuringAFrameStartsCountingNextFrame) {
    uint64_t at = 0;
    node_->scheduleOnce(
        [&](float) { node_->schedule([&](float) { at = frame(); }, "inner", 0, 0, 0); }, "outer", 0.1f);
    // The outer call runs on frame 6. The inner one has no interval or delay, so only the wait for
    // the next frame makes it 7.
    h_.frames(20);
    EXPECT_EQ(at, 7u);
}

TEST_F(SchedulerTest, PausedNodeHoldsItsTime) {
    std::vector<uint64_t> at;
    node_->schedule([&](float) { at.push_back(frame()); }, "k", 0.5f);
    h_.frames(20);
    node_->pause();
    h_.frames(100);
    node_->resume();
    h_.frames(40);
    // 20 frames before the pause plus 10 after it make the first half second.
    EXPECT_EQ(at, (std::vector<uint64_t>{130, 160}));
    // Had the call stayed scheduled, the next 60 frames would add calls on 190 and 220.
    node_->unscheduleAllCallbacks();
    h_.frames(60);
    EXPECT_EQ(at.size(), 2u);
}

}  // namespace
