// The title: entry drops with their sounds, the clean puppy, play and more
// games, and any key closing the app.
#include "common/ad_bridge.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "screens/main_screen.h"
#include "tests/game/navigation/nav_fixture.h"

namespace pc::test {
namespace {

// Runs the title scene by itself and checks it at known moments of virtual time: what entry sets
// up, where the pieces come to rest, and what taps and keys then do. The play button starts far
// below its resting place, so a test that means to hit it first advances past the drop. What a tap
// did is read from the running layer, the bridge log and the audio log.
class Title : public NavTest {
protected:
    MainScreen* start() {
        h.run(MainScreen::createScene());
        return h.findByType<MainScreen>();
    }
};

TEST_F(Title, EntryDropsTitlePlayAndMoreGamesWithAWhooshEach) {
    MainScreen* s = start();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->star->isVisible());
    EXPECT_EQ(s->playButton->getPosition(), Vec2(462, -200));
    h.advance(0.5);
    EXPECT_NEAR(s->title->getPositionY(), 808.56, 0.01);
    EXPECT_TRUE(s->star->isVisible());
    h.advance(1.0);
    EXPECT_NEAR(s->playButton->getPositionY(), 194.70, 0.01);
    EXPECT_NEAR(s->moreGames->getPositionY(), 297.46, 0.01);

    auto whooshes = played(MainScreen::kEntrySound);
    ASSERT_EQ(whooshes.size(), 3u);
    const double at[] = {0.0, 0.5, 1.0};
    // The drops follow each other at half-second steps: the title has landed by 0.5 s, when the
    // second whoosh starts, and the last drop is over by 1.5 s.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(whooshes[i].t, at[i], 1e-6) << i;
}

TEST_F(Title, EntryClearsTheBannersAndTheRewardListener) {
    start();
    auto m = methodsSince(0);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], "hideBanner");
    EXPECT_EQ(m[1], "rectangleBannerHide");
    EXPECT_EQ(Quorra::rewardListener(), nullptr);
}

TEST_F(Title, ThePuppyIdlesCleanAtAThirdOfItsSize) {
    MainScreen* s = start();
    h.frames(1);
    ASSERT_FALSE(s->dog->isEmpty());
    EXPECT_FLOAT_EQ(s->dog->getScale(), MainScreen::kDogScale);
    EXPECT_EQ(s->dog->getCurrentAnimationName(0), "Normal");
    for (const char* part : {"Drt1", "Drt5", "cactus1", "cactus4", "shuye_zhiliaoshi1", "shuye_zhiliaoshi2",
                             "Brush_Hair1", "Brush_Hair7"}) {
        auto slots = s->dog->findSlots(part);
        // Without this an unknown part name would give an empty list, and the loop below would
        // pass without checking a slot.
        ASSERT_FALSE(slots.empty()) << part;
        for (Slot* slot : slots) EXPECT_EQ(slot->color.a, 0.0f) << part;
    }
    for (Slot* body : s->dog->findSlots("body")) EXPECT_EQ(body->color.a, 1.0f);
}

TEST_F(Title, PlayOpensTheHubOnceTheButtonHasArrived) {
    start();
    // Before the drop the button is far below: the same spot does nothing.
    h.tap(462, 194.7f);
    EXPECT_EQ(running(), "MainScreen");
    EXPECT_TRUE(played("button_press.mp3").empty());
    h.advance(1.0);
    h.tap(462, 194.7f);
    EXPECT_EQ(running(), "LevelScreen");
    EXPECT_EQ(played("button_press.mp3").size(), 1u);
}

TEST_F(Title, MoreGamesOpensTheAdPageAndStays) {
    start();
    h.advance(1.6);
    h.tap(662.4f, 297.46f);
    EXPECT_EQ(calls("moreApps").size(), 1u);
    EXPECT_EQ(played("button_press.mp3").size(), 1u);
    EXPECT_EQ(running(), "MainScreen");
}

TEST_F(Title, AnyKeyClosesTheApp) {
    for (KeyCode k : {KeyCode::Back, keyFromChar('a'), KeyCode::Space}) {
        SCOPED_TRACE(keyCodeName(k));
        // A stage that one key has ended cannot show that the next key ends it too, so each key
        // gets its own harness.
        Harness fresh;
        fresh.run(MainScreen::createScene());
        fresh.frames(5);
        fresh.key(k);
        EXPECT_TRUE(fresh.stage().hasEnded());
    }
}

TEST_F(Title, CloudsDriftAcrossAndComeBack) {
    MainScreen* s = start();
    Sprite* c2 = s->Cloud[1];
    // After a 2 s wait, 7.5 s is half of a 15 s crossing between x = -200 and 1300, hence 550. The
    // later check falls at 19.5 s, 2.5 s past the crossing's end.
    h.advance(2.0 + 7.5);
    EXPECT_NEAR(c2->getPositionX(), (-200 + 1300) / 2.0, 1.0);
    EXPECT_TRUE(c2->isVisible());
    h.advance(7.5 + 2.5);
    EXPECT_FALSE(c2->isVisible());
    EXPECT_NEAR(c2->getPositionY(), 704, 0.01);
}

}  // namespace
}  // namespace pc::test
