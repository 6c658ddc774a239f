// The splash: the bar slides in, fills slowly or fast, the app-open advert
// is asked for once, the launch is counted for the rating request, and the
// title takes over exactly once.
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "screens/lodingscreen.h"
#include "tests/game/navigation/nav_fixture.h"

namespace pc::test {
namespace {

// Plays the splash frame by frame on virtual time and checks the frame on which each thing
// happens. The expected frames are worked out from lodingscreen's own timing constants, so a
// change of pace there moves the expectations with it. interstitialReady is the input: the splash
// polls it through the bridge and picks its fill speed. start() puts a splash on the stage,
// framesUntil() waits for the title, and the bridge log shows which adverts were asked for.
constexpr int kFps = 60;
// The bar frame's slide ends on this frame and starts the fill.
constexpr int kSlideEnd = static_cast<int>((lodingscreen::kSlideDelay + lodingscreen::kSlideTime) * kFps);
// Adding 0.5 before the cast rounds to the nearest frame; without it a product that comes out at
// 35.9999 would become 35, and the error would grow with each of the 100 steps.
constexpr int kSlowFrames = static_cast<int>(lodingscreen::kSlowStep * kFps + 0.5f);
constexpr int kFastFrames = static_cast<int>(lodingscreen::kFastStep * kFps + 0.5f);
constexpr int kPollFrames = static_cast<int>(lodingscreen::kAdPoll * kFps + 0.5f);

class Splash : public NavTest {
protected:
    // A fresh splash; a later one replaces the running scene first.
    lodingscreen* start() {
        if (!h.scene()) {
            h.run(lodingscreen::createScene());
        } else {
            // The replacement takes effect on the next frame, so one is run before the new splash
            // is looked up. That frame also counts in stage().frame(), so the tests that expect an
            // exact title frame call start() once.
            h.stage().replaceScene(lodingscreen::createScene());
            h.frames(1);
        }
        return h.findByType<lodingscreen>();
    }
};

TEST_F(Splash, BarSlidesInThenFillsSlowlyForAMinuteWithoutAnInterstitial) {
    lodingscreen* s = start();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->barFrame->getPosition(), Vec2(-600, 250));
    h.frames(kSlideEnd);
    EXPECT_NEAR(s->barFrame->getPositionX(), 200, 0.01);
    EXPECT_NEAR(s->progress->getPositionX(), 200, 0.01);
    EXPECT_EQ(s->fillCount, 0);

    h.frames(50 * kSlowFrames);
    EXPECT_EQ(s->fillCount, 50);
    EXPECT_FLOAT_EQ(s->progress->getPercentage(), 50);
    EXPECT_TRUE(s->progress->isVisible());

    uint64_t title = framesUntil("MainScreen", 70);
    // framesUntil() gives the stage's frame number, not the frames it waited, so the slide and all
    // 100 steps count from the scene's start.
    EXPECT_EQ(title, static_cast<uint64_t>(kSlideEnd + 100 * kSlowFrames));
    EXPECT_EQ(calls("AppOpenMethod").size(), 1u);
    EXPECT_TRUE(calls("ShowAlertAD").empty());
}

TEST_F(Splash, AReadyInterstitialSwitchesToFastFillAtTheFirstPollWithoutLosingTheCount) {
    interstitialReady = true;
    lodingscreen* s = start();
    const int poll = kSlideEnd + kPollFrames;
    // The slow steps that came before the first poll keep their count.
    const int slowBefore = kPollFrames / kSlowFrames;
    h.frames(poll);
    EXPECT_EQ(s->fillCount, slowBefore);
    h.frames(kFastFrames);
    EXPECT_EQ(s->fillCount, slowBefore + 1);
    uint64_t title = framesUntil("MainScreen", 20);
    // The fast steps are timed from the poll itself: if 1 slow step came first, 99 fast ones
    // remain, and a part-done slow step adds nothing.
    EXPECT_EQ(title, static_cast<uint64_t>(poll + (100 - slowBefore) * kFastFrames));
}

TEST_F(Splash, AnInterstitialThatTurnsUpLaterSpeedsUpTheRestOfTheBar) {
    lodingscreen* s = start();
    h.frames(kSlideEnd + 10 * kPollFrames);
    int count = s->fillCount;
    EXPECT_GT(count, 0);
    interstitialReady = true;
    h.frames(kPollFrames);
    EXPECT_GE(s->fillCount, count);
    uint64_t ready = h.stage().frame();
    uint64_t title = framesUntil("MainScreen", 10);
    ASSERT_NE(title, 0u);
    // count was read one poll period earlier, and the fill may have moved on since, so this is an
    // upper limit and not an exact frame.
    EXPECT_LE(title - ready, static_cast<uint64_t>(100 - count) * kFastFrames);
}

struct LaunchCase {
    const char* name;
    bool askedBefore;  // "FirstTimeRateUs" already true from an earlier launch
    bool rateAfter;
};

TEST_F(Splash, OnlyTheSecondLaunchOnAllowsTheRatingRequest) {
    for (const LaunchCase& c :
         {LaunchCase{"first launch", false, false}, LaunchCase{"later launch", true, true}}) {
        SCOPED_TRACE(c.name);
        pc::game::resetGlobals();
        store->removeKey(lodingscreen::kRateKey);
        if (c.askedBefore) store->setBoolForKey(lodingscreen::kRateKey, true);
        interstitialReady = true;
        start();
        ASSERT_NE(framesUntil("MainScreen", 20), 0u);
        // RateUsManage follows what the key held before this launch, while the key itself ends
        // true both times.
        EXPECT_EQ(RateUsManage, c.rateAfter);
        EXPECT_TRUE(store->getBoolForKey(lodingscreen::kRateKey));
    }
}

TEST_F(Splash, TheTitleReplacesTheSplashOnceAndTheFillStops) {
    interstitialReady = true;
    start();
    ASSERT_NE(framesUntil("MainScreen", 20), 0u);
    h.advance(2);
    EXPECT_EQ(running(), "MainScreen");
    EXPECT_EQ(h.stage().sceneStack().size(), 1u);
    EXPECT_EQ(calls("AppOpenMethod").size(), 1u);
}

TEST_F(Splash, StrayTapsAndTheBackKeyChangeNothing) {
    start();
    h.advance(2);
    size_t before = bridge.calls().size();
    h.tap(384, 512);
    h.tap(200, 250);
    h.key(KeyCode::Back);
    h.key(keyFromChar('a'));
    EXPECT_EQ(running(), "lodingscreen");
    EXPECT_FALSE(h.stage().hasEnded());
    EXPECT_TRUE(played("button_touch.mp3").empty());
    // The advert poll goes on while the bar fills, so it is the one call allowed in the log here.
    for (const auto& m : methodsSince(before)) EXPECT_EQ(m, "isLoadinterstitialAd");
    EXPECT_NE(framesUntil("MainScreen", 70), 0u);
}

struct ButtonCase {
    const char* name;
    Vec2 at;
    const char* method;
    const char* scene;  // where the tap leaves the game
};

// Both buttons sit outside the screen; their handlers still do what they say.
TEST_F(Splash, TheOffScreenButtonsKeepTheirHandlers) {
    for (const ButtonCase& c : {ButtonCase{"play", {384, -200}, "ShowAlertAD", "MainScreen"},
                                ButtonCase{"more games", {1500, 120}, "moreApps", "lodingscreen"}}) {
        SCOPED_TRACE(c.name);
        start();
        size_t sounds = played("button_touch.mp3").size();
        h.tap(c.at.x, c.at.y);
        EXPECT_EQ(played("button_touch.mp3").size(), sounds + 1);
        EXPECT_EQ(calls(c.method).size(), 1u);
        EXPECT_EQ(running(), c.scene);
        bridge.clearCalls();
    }
}

TEST_F(Splash, GoingToTheBackgroundHoldsTheBarWhereItWas) {
    lodingscreen* s = start();
    h.frames(kSlideEnd + 10 * kSlowFrames);
    int count = s->fillCount;
    h.stage().stopAnimation();
    h.advance(30);
    EXPECT_EQ(s->fillCount, count);
    h.stage().startAnimation();
    // The stopped half minute adds no frames: 10 steps were done, the other 90 follow, and the
    // title comes on the same frame as in an unbroken run.
    EXPECT_EQ(framesUntil("MainScreen", 70), static_cast<uint64_t>(kSlideEnd + 100 * kSlowFrames));
    EXPECT_EQ(calls("AppOpenMethod").size(), 1u);
}

}  // namespace
}  // namespace pc::test
