// The loading screen between activities: an interstitial at once, the bar
// filling in 2.0 s + 51 steps of 0.1 s, at most one rating request a visit,
// then the next activity with the top banner.
#include "common/ad_bridge.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "screens/activity_table.h"
#include "screens/loading_ad.h"
#include "tests/game/navigation/nav_fixture.h"

namespace pc::test {
namespace {

// Rounded to whole frames, since the cast alone would cut a product just under 120 down to 119.
constexpr int kWaitFrames = static_cast<int>(Loading_AD::kFillWait * 60 + 0.5f);
constexpr int kStepFrames = static_cast<int>(Loading_AD::kStep * 60 + 0.5f);
// 0 -> 100 in steps of 2, and one more step that sees 100 and leaves.
constexpr int kSteps = static_cast<int>(100 / Loading_AD::kStepPercent) + 1;
// 120 frames of waiting and 51 steps of 6 frames make 426, or 7.1 s from entry to the next
// activity.
constexpr int kDoneFrame = kWaitFrames + kSteps * kStepFrames;

class Loading : public NavTest {
protected:
    // A test that loops comes here with an activity still running from the round before. That
    // activity may have left the event dispatcher off, so it is switched on again after the
    // replacement.
    Loading_AD* start() {
        if (!h.scene()) {
            h.run(Loading_AD::createScene());
        } else {
            h.stage().replaceScene(Loading_AD::createScene());
            h.frames(1);
            h.stage().events().setEnabled(true);
        }
        return h.findByType<Loading_AD>();
    }
    static std::string activityClass(int level) {
        // The scene is built only to learn the class of its layer and is dropped on return,
        // without ever running.
        auto scene = pc::game::createActivityScene(level);
        for (const auto& c : scene->getChildren())
            if (auto* l = dynamic_cast<Layer*>(c.get())) return l->className();
        return "";
    }
};

TEST_F(Loading, EntryAsksForAnInterstitialAtOnce) {
    dressupNextVar = 1;
    start();
    auto m = methodsSince(0);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], "hideBanner");
    EXPECT_EQ(m[1], "interstitialAd");
    EXPECT_EQ(dressupNextVar, 0);
}

TEST_F(Loading, TheBarFillsInTwoSecondsPlusFiftyOneStepsThenTheNextActivityOpens) {
    // The screen itself moves the number on, so starting from 2 must end in activity 3.
    isSelectedLevel = 2;
    Loading_AD* s = start();
    h.frames(kWaitFrames);
    EXPECT_FALSE(s->loadingLabel->isVisible());
    EXPECT_FLOAT_EQ(s->progress->getPercentage(), 0);
    // The labels appear with the first step, not with the end of the wait. The number is padded to
    // three places, which keeps the text the same length up to 100%.
    h.frames(kStepFrames);
    EXPECT_TRUE(s->loadingLabel->isVisible());
    EXPECT_TRUE(s->percentLabel->isVisible());
    EXPECT_EQ(s->percentLabel->getString(), "  2%");
    // One step is done already, so 49 more make 50, and 50 * 2 = 100. The bar is full but the
    // screen stays for one more step.
    h.frames((kSteps - 2) * kStepFrames);
    EXPECT_EQ(s->percentLabel->getString(), "100%");
    EXPECT_EQ(running(), "Loading_AD");

    // Taken while the bar is full, so the calls listed from here on belong to leaving the screen
    // and not to its entry.
    size_t before = bridge.calls().size();
    h.frames(kStepFrames - 1);
    EXPECT_EQ(running(), "Loading_AD");
    h.frames(1);
    // Holds because this is the first scene of a fresh harness, so the stage's frame count starts
    // with the visit.
    EXPECT_EQ(h.stage().frame(), static_cast<uint64_t>(kDoneFrame));
    EXPECT_EQ(running(), activityClass(3));
    EXPECT_EQ(isSelectedLevel, 3);
    EXPECT_EQ(StoreiconadX, -20000);
    auto m = methodsSince(before);
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[0], "rectangleBannerHide");
    EXPECT_EQ(m[1], "bannerAdTop");
    EXPECT_EQ(m[2], "showIconAd");
    EXPECT_EQ(bridge.calls()[before + 2].args, (std::vector<BridgeValue>{0, 0, 0, 0}));
}

TEST_F(Loading, TheBarFrameSlidesInAfterASecond) {
    Loading_AD* s = start();
    EXPECT_EQ(s->barFrame->getPosition(), Vec2(-384, 300));
    h.frames(59);
    EXPECT_EQ(s->barFrame->getPosition(), Vec2(-384, 300));
    // 59 + 31 frames make 1.5 s, so after its one-second rest the slide must be over within half a
    // second.
    h.frames(31);
    EXPECT_NEAR(s->barFrame->getPositionX(), 384, 0.01);
}

struct RateCase {
    const char* name;
    bool rateUsManage;
    size_t requests;
};

// A visit passes 52 % once, and that step alone makes the request. RateUsManage decides whether it
// is made at all.
TEST_F(Loading, TheRatingIsAskedOnceAVisitFromTheSecondLaunchOn) {
    for (const RateCase& c : {RateCase{"first launch", false, 0}, RateCase{"later launch", true, 1}}) {
        SCOPED_TRACE(c.name);
        bridge.clearCalls();
        RateUsManage = c.rateUsManage;
        isSelectedLevel = 1;
        start();
        // The frame count runs on from one visit to the next, so the expected time is measured
        // from here.
        uint64_t entered = h.stage().frame();
        h.frames(kDoneFrame);
        auto asked = calls("Review_Popup");
        ASSERT_EQ(asked.size(), c.requests);
        // With no request the list is empty and has no first entry to read.
        if (c.requests) {
            // The step that sees 52 %: the 27th.
            double at = entered / 60.0 + Loading_AD::kFillWait + 27 * Loading_AD::kStep;
            // Step n sees 2 * (n - 1) percent, so 52 belongs to step 27, which falls 2.0 + 2.7 =
            // 4.7 s after entry.
            EXPECT_NEAR(asked[0].t, at, 1e-6);
        }
        EXPECT_EQ(running(), activityClass(2));
    }
}

struct NextCase {
    int from;
    int to;
};

// Covers the change to the last activity as well: from 7 the colouring opens, and the number ends
// as 1 instead of 8.
TEST_F(Loading, EachVisitMovesOnByOneActivity) {
    for (const NextCase& c : {NextCase{1, 2}, NextCase{4, 5}, NextCase{6, 7}, NextCase{7, 8}}) {
        SCOPED_TRACE(c.from);
        isSelectedLevel = c.from;
        start();
        h.frames(kDoneFrame);
        // The colouring's picture chooser then counts its pictures from 1.
        EXPECT_EQ(isSelectedLevel, c.to == 8 ? 1 : c.to);
        EXPECT_EQ(running(), activityClass(c.to));
    }
}

TEST_F(Loading, WithNoActivityAfterTheCurrentOneTheHubOpens) {
    // The last activity, none chosen, and a number beyond the table. All three lead to the hub,
    // and the number is left unchanged.
    for (int from : {8, 0, 42}) {
        SCOPED_TRACE(from);
        isSelectedLevel = from;
        start();
        h.frames(kDoneFrame);
        EXPECT_EQ(running(), "LevelScreen");
        EXPECT_EQ(isSelectedLevel, from);
    }
}

TEST_F(Loading, MoreAppsOpensTheAdPageSilentlyAndStrayTapsDoNothing) {
    start();
    h.tap(101, 86.54f);
    h.tap(384, 700);
    h.key(KeyCode::Back);
    EXPECT_EQ(calls("moreApps").size(), 1u);
    EXPECT_EQ(audioCallCount("playEffect"), 0u);
    EXPECT_EQ(running(), "Loading_AD");
}

TEST_F(Loading, GoingToTheBackgroundHoldsTheBar) {
    isSelectedLevel = 2;
    Loading_AD* s = start();
    // Ten steps in, so the bar stands at 20 %.
    h.frames(kWaitFrames + 10 * kStepFrames);
    float p = s->progress->getPercentage();
    h.stage().stopAnimation();
    // Far longer than the 4.1 s still to go, so a bar that kept running would have filled and left
    // the screen.
    h.advance(20);
    EXPECT_FLOAT_EQ(s->progress->getPercentage(), p);
    h.stage().startAnimation();
    // Exactly the 246 frames that remained, or 41 steps. The visit takes as many running frames as
    // an unbroken one, with the time in the background not counted.
    h.frames(kDoneFrame - kWaitFrames - 10 * kStepFrames);
    EXPECT_EQ(running(), activityClass(3));
    EXPECT_EQ(isSelectedLevel, 3);
}

}  // namespace
}  // namespace pc::test
