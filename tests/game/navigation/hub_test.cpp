// The hub: a frame tap records the activity and, half a second later, shows
// the banner and an interstitial and opens the activity; home and any key
// go back to the title.
#include "common/ad_bridge.h"
#include "engine/scene/sprite.h"
#include "screens/activity_table.h"
#include "screens/level_screen.h"
#include "tests/game/navigation/nav_fixture.h"

namespace pc::test {
namespace {

// Adding 0.5 before the cast rounds to the nearest frame, as the cast alone cuts down: a product
// of 29.999 would give 29. Half a second at 60 frames a second is 30.
constexpr int kOpenFrames = static_cast<int>(LevelScreen::kOpenDelay * 60 + 0.5f);
const Vec2 kHome{74.4f, 893.30f};
const Vec2 kMore{226.8f, 893.30f};

class Hub : public NavTest {
protected:
    // The first call runs the scene on a fresh harness. Later calls, made by the tests that loop,
    // replace the running scene and step one frame so that the new hub is in place before its
    // layer is looked up.
    LevelScreen* start() {
        if (!h.scene()) {
            h.run(LevelScreen::createScene());
        } else {
            h.stage().replaceScene(LevelScreen::createScene());
            h.frames(1);
            // An activity left at once keeps its first-second input block.
            h.stage().events().setEnabled(true);
        }
        return h.findByType<LevelScreen>();
    }
    // The class of the layer the activity table opens for `level`.
    static std::string activityClass(int level) {
        // Builds a throwaway scene that is never run, just to read the class name of its first
        // Layer child. It gives an empty string when there is no such child.
        auto scene = pc::game::createActivityScene(level);
        for (const auto& c : scene->getChildren())
            if (auto* l = dynamic_cast<Layer*>(c.get())) return l->className();
        return "";
    }
};

TEST_F(Hub, EntryResetsTheDressUpFlagAndHidesTheBanners) {
    // Set to a value other than the expected one, so the check proves that entry cleared it.
    dressupNextVar = 1;
    start();
    EXPECT_EQ(dressupNextVar, 0);
    auto m = methodsSince(0);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], "hideBanner");
    EXPECT_EQ(m[1], "rectangleBannerHide");
}

TEST_F(Hub, EachFrameOpensItsActivityHalfASecondLaterWithBannerAndInterstitial) {
    for (int k = 1; k <= LevelScreen::kFrames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        start();
        // A marker value: only the tap can turn it into the -20000 checked below.
        StoreiconadX = 7;
        bridge.clearCalls();
        // The sounds of earlier rounds stay in the record, so the new press is counted as a
        // difference.
        size_t taps = played("button_press.mp3").size();
        // Activities count from 1 and the positions from 0.
        Vec2 at = LevelScreen::kFramePos[k - 1];
        h.press(at.x, at.y);
        h.release(at.x, at.y);
        EXPECT_EQ(isSelectedLevel, k);
        EXPECT_EQ(StoreiconadX, -20000);
        EXPECT_EQ(played("button_press.mp3").size(), taps + 1);
        EXPECT_EQ(methodsSince(0), (std::vector<std::string>{"showIconAd"}));

        // The press and the release take a frame each, and the wait starts counting with the
        // release's frame. That one and these 28 make 29, so the hub is still up; the next frame
        // is the 30th and opens the activity.
        h.frames(kOpenFrames - 2);
        EXPECT_EQ(running(), "LevelScreen");
        EXPECT_TRUE(calls("bannerAdTop").empty());
        h.frames(1);
        EXPECT_EQ(running(), activityClass(k));
        // Skips entry 0, the showIconAd made by the tap itself. The activity may add calls of its
        // own on entry, so only the first two are pinned.
        std::vector<std::string> m = methodsSince(1);
        ASSERT_GE(m.size(), 2u);
        EXPECT_EQ(m[0], "bannerAdTop");
        EXPECT_EQ(m[1], "interstitialAd");
    }
}

// The second tap changes the recorded activity but starts no second wait. Positions 1 and 4 belong
// to activities 2 and 5.
TEST_F(Hub, TheLaterOfTwoQuickChoicesWinsAndTheActivityOpensOnce) {
    start();
    Vec2 a = LevelScreen::kFramePos[1], b = LevelScreen::kFramePos[4];
    h.tap(a.x, a.y);
    h.tap(b.x, b.y);
    // The wait runs from the first choice.
    h.frames(kOpenFrames - 4);
    EXPECT_EQ(running(), "LevelScreen");
    // Counted from the first release: its own frame, two for the second tap, 26 more and this one
    // make 30.
    h.frames(1);
    EXPECT_EQ(running(), activityClass(5));
    EXPECT_EQ(isSelectedLevel, 5);
    // Long enough for a second wait to run out, so a duplicate opening would show up as a second
    // banner or interstitial.
    h.advance(1);
    EXPECT_EQ(calls("bannerAdTop").size(), 1u);
    EXPECT_EQ(calls("interstitialAd").size(), 1u);
}

TEST_F(Hub, HomeWithinTheWaitCancelsTheChoice) {
    start();
    Vec2 f = LevelScreen::kFramePos[0];
    h.tap(f.x, f.y);
    h.tap(kHome.x, kHome.y);
    EXPECT_EQ(running(), "MainScreen");
    // Outlasts the half-second wait, so a choice that survived the change of scene would open its
    // activity here.
    h.advance(1);
    EXPECT_EQ(running(), "MainScreen");
    EXPECT_TRUE(calls("interstitialAd").empty());
    EXPECT_TRUE(calls("bannerAdTop").empty());
}

// A letter and Enter act as Back does. The key must leave the game running, and no reward listener
// may remain once the hub is gone.
TEST_F(Hub, AnyKeyGoesBackToTheTitle) {
    for (KeyCode k : {KeyCode::Back, keyFromChar('a'), KeyCode::Enter}) {
        SCOPED_TRACE(keyCodeName(k));
        start();
        h.key(k);
        EXPECT_EQ(running(), "MainScreen");
        EXPECT_FALSE(h.stage().hasEnded());
        EXPECT_EQ(Quorra::rewardListener(), nullptr);
    }
}

TEST_F(Hub, AKeyDuringTheWaitLeavesForTheTitleOnly) {
    start();
    Vec2 f = LevelScreen::kFramePos[2];
    h.tap(f.x, f.y);
    h.key(KeyCode::Back);
    h.advance(1);
    EXPECT_EQ(running(), "MainScreen");
    EXPECT_TRUE(calls("interstitialAd").empty());
}

TEST_F(Hub, MoreGamesOpensTheAdPageAndStays) {
    start();
    h.tap(kMore.x, kMore.y);
    EXPECT_EQ(calls("moreApps").size(), 1u);
    EXPECT_EQ(played("button_press.mp3").size(), 1u);
    h.advance(1);
    EXPECT_EQ(running(), "LevelScreen");
}

TEST_F(Hub, ATapOnTheParkChoosesNothing) {
    start();
    // Set after entry, so the later check shows that the stray tap left the recorded activity as
    // it was.
    isSelectedLevel = 3;
    h.tap(384, 40);
    h.advance(1);
    EXPECT_EQ(running(), "LevelScreen");
    EXPECT_EQ(isSelectedLevel, 3);
    EXPECT_TRUE(played("button_press.mp3").empty());
}

}  // namespace
}  // namespace pc::test
