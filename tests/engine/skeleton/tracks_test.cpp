// Tracks: setting, queuing behind non-looping and looping animations, on an
// empty track, chains, clearing, and unknown names.
#include <cmath>

#include "engine/skeleton/skeleton_animation.h"
#include "tests/engine/skeleton/fixture.h"

namespace pc::test {
namespace {

using SkeletonTracks = SkeletonFiles;

constexpr float kFrame = 1.f / 60.f;

// Frames of 1/60 s, as the stage gives them.
void play(SkeletonAnimation& sk, double seconds) {
    // Rounding matters: a product such as 0.45 * 60 may come out just under 27, and plain
    // truncation would then lose a frame. Zero or negative seconds give no update at all.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) sk.update(kFrame);
}

struct QueueCase {
    const char* what;
    const char* first;  // nullptr: the track starts empty
    bool firstLoops;
    double playedBeforeAdd;
    float delay;
    double startsAt;  // seconds after the first animation was set
};

// "Short" lasts 0.5 s, "Cycle" 1 s. "Swing" is queued in every case.
TEST_F(SkeletonTracks, QueuedAnimationStartsWhereTheRuleSays) {
    // Behind a non-looping animation the start is its end or the moment of adding, whichever is
    // later, plus the delay: added at 1.0 with 0.25 gives 1.25. Behind a looping one it is the
    // moment of adding plus the delay, moved up to the next cycle end: 0.3 + 1.2 = 1.5 gives 2.0.
    // A negative delay works as 0.
    const QueueCase cases[] = {
        {"behind non-looping, no delay", "Short", false, 0.0, 0, 0.5},
        {"behind non-looping, delay after its end", "Short", false, 0.1, 0.25f, 0.75},
        {"behind non-looping that already ended", "Short", false, 1.0, 0.25f, 1.25},
        {"behind looping, no delay: the cycle in progress ends", "Cycle", true, 0.3, 0, 1.0},
        {"behind looping, late in its third cycle", "Cycle", true, 2.8, 0, 3.0},
        {"behind looping, delay crossing a cycle end", "Cycle", true, 0.3, 1.2f, 2.0},
        {"behind looping, delay inside the cycle", "Cycle", true, 0.2, 0.5f, 1.0},
        {"empty track, delay", nullptr, false, 0.0, 0.5f, 0.5},
        {"negative delay counts as none", "Short", false, 0.0, -3, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh instance, since track time and queue would otherwise carry over.
        auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
        if (c.first) {
            ASSERT_TRUE(sk->setAnimation(0, c.first, c.firstLoops));
        }
        play(*sk, c.playedBeforeAdd);
        ASSERT_TRUE(sk->addAnimation(0, "Swing", false, c.delay));
        std::string before = c.first ? c.first : "";
        // Two frames before the switch, then one frame after it.
        play(*sk, c.startsAt - c.playedBeforeAdd - 2.0 / 60);
        EXPECT_EQ(sk->getCurrentAnimationName(0), before);
        // In the first row the switch is at frame 30: the play above stops at frame 28 and these
        // three frames reach 31, so the track time is one frame.
        play(*sk, 3.0 / 60);
        EXPECT_EQ(sk->getCurrentAnimationName(0), "Swing");
        // The overshoot carries into the new animation: one frame in.
        EXPECT_NEAR(sk->getTrackTime(0), 1.0 / 60, 1e-4);
    }
}

TEST_F(SkeletonTracks, ChainBehindAQueuedLoopWaitsForItsFirstCycle) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Short", false);
    sk->addAnimation(0, "Cycle", true, 0);
    sk->addAnimation(0, "Swing", false, 0);
    // "Short" ends at 0.5 s and "Cycle" completes its first cycle at 1.5 s. The checks fall at
    // 0.45, 0.55, 1.45 and 1.55 s, on either side of each switch.
    play(*sk, 0.45);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Short");
    play(*sk, 0.1);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Cycle");
    play(*sk, 0.9);  // 1.45 s in
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Cycle");
    play(*sk, 0.1);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Swing");
}

TEST_F(SkeletonTracks, OneLongStepCrossesSeveralSwitches) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Short", false);
    sk->addAnimation(0, "Short", false, 0);
    sk->addAnimation(0, "Swing", false, 0);
    // 1.25 s less two runs of 0.5 s leaves 0.25 s for "Swing". One update has to walk the whole
    // queue, hand on the remainder at each switch and pose the bones from the animation it reaches
    // last.
    sk->update(1.25f);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Swing");
    EXPECT_NEAR(sk->getTrackTime(0), 0.25, 1e-5);
    EXPECT_NEAR(sk->findBone("arm")->rotation, 22.5f, 1e-3);
}

TEST_F(SkeletonTracks, SetAnimationDropsTheQueueAndRestarts) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Cycle", true);
    sk->addAnimation(0, "Swing", false, 0);
    play(*sk, 0.5);
    sk->setAnimation(0, "Short", false);
    // Setting acts within the call: the queue is empty and the time back at 0 before any update.
    EXPECT_EQ(sk->state().queued(0), 0u);
    EXPECT_EQ(sk->getTrackTime(0), 0);
    // Two seconds is well past the end of "Short"; a "Swing" left in the queue would have taken
    // over by now.
    play(*sk, 2);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Short");  // held at its end
}

TEST_F(SkeletonTracks, LoopingWrapsAndNonLoopingHolds) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Cycle", true);
    sk->setAnimation(1, "Short", false);
    // After 135 frames "Cycle" is 0.25 s into its third cycle and "Short" ended 1.75 s ago, so
    // track 1 must still report it and hold its end pose.
    play(*sk, 2.25);
    EXPECT_NEAR(sk->findBone("arm")->y, 1, 1e-3);  // a quarter into the third cycle
    EXPECT_NEAR(sk->findBone("root")->scaleX, 2, 1e-4);
    EXPECT_EQ(sk->getCurrentAnimationName(1), "Short");
}

TEST_F(SkeletonTracks, ClearingTracks) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Cycle", true);
    sk->setAnimation(2, "Short", false);
    sk->addAnimation(2, "Swing", false, 0);
    // No update runs in this test, so clearing and starting again must take effect inside the
    // calls. Clearing track 2 drops its queue as well and leaves track 0 alone.
    sk->clearTrack(2);
    EXPECT_EQ(sk->getCurrentAnimationName(2), "");
    EXPECT_EQ(sk->state().queued(2), 0u);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Cycle");
    sk->clearTracks();
    EXPECT_EQ(sk->getCurrentAnimationName(0), "");
    // A cleared track takes a queued animation at once again.
    sk->addAnimation(0, "Short", false, 0);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Short");
}

TEST_F(SkeletonTracks, Durations) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    const std::pair<const char*, float> cases[] = {
        {"Swing", 2.f}, {"Short", 0.5f}, {"Cycle", 1.f}, {"Fade", 1.f}, {"Blink", 1.f}, {"Nope", 0.f}, {"", 0.f}};
    for (const auto& [name, want] : cases) EXPECT_FLOAT_EQ(sk->getAnimationDuration(name), want) << name;
}

TEST_F(SkeletonTracks, UnknownNamesAreLoggedOnceAndIgnored) {
    auto sk = SkeletonAnimation::createWithFiles("fixture.json", "fixture.atlas");
    sk->setAnimation(0, "Cycle", true);
    play(*sk, 0.5);
    EXPECT_FALSE(sk->setAnimation(0, "Jump", true));
    EXPECT_FALSE(sk->addAnimation(0, "Jump", false, 0));
    EXPECT_FALSE(sk->setAnimation(1, "Jump", false));
    // Three failed calls on two tracks leave one matching log line.
    EXPECT_EQ(logsWith({"Jump", "fixture.json"}), 1);
    EXPECT_EQ(sk->getCurrentAnimationName(0), "Cycle");
    EXPECT_EQ(sk->state().queued(0), 0u);
    // The refused calls neither restart the running animation nor queue anything behind it.
    EXPECT_NEAR(sk->getTrackTime(0), 0.5, 1e-4);
    EXPECT_EQ(sk->getCurrentAnimationName(1), "");
    // The name is known here; the negative track is what gets refused.
    EXPECT_FALSE(sk->setAnimation(-1, "Cycle", true));
}

}  // namespace
}  // namespace pc::test
