// The bath played by a child who does what the hand shows: it presses where
// the hand's glide starts, drags to where it ends (missing by up to 15) and
// rubs there. Each try must do the work the hand pointed at, with the tool
// working where its picture shows it, and no hint may send the finger
// nearer the screen's edge than a child reaches. Also the windows a child
// must hit: the pipe, the tub's water, the nails.
#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "common/child_reach.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/bath/bath_fixture.h"

namespace pc::test {
namespace {

using pc::game::bath::slotAlpha;

void expectReachable(Vec2 finger) {
    const float m = pc::game::kEdgeMargin;
    EXPECT_TRUE(finger.x >= m && finger.x <= 768 - m && finger.y >= m && finger.y <= 1024 - m)
        << "the hand sends the finger to " << finger.x << "," << finger.y;
}

// The index (1..n) of the point the glide ends on, 0 when none.
template <size_t N>
int pointedAt(const Vec2 (&points)[N], Vec2 end) {
    for (size_t i = 0; i < N; ++i)
        if (points[i].distance(end) < 1) return static_cast<int>(i) + 1;
    return 0;
}

TEST_F(BathTest, TheTowelDriesTheFurWhereverTheChildsFingerLandsAtTheHandsEnd) {
    for (int n = 0; n < 8; ++n) {
        startV1();
        playV1UpTo(4);
        const Glide g = watchGlide();
        expectReachable(g.to);
        followGlide(g, aimOf(n), 0);
        // The cloth, not a corner of it, lies over the puppy's middle.
        EXPECT_LT(v1().useTools[1]->getPosition().distance(WemboBathView1::dogCentre), 16) << "aim " << n;
        for (int m = 0; m < 60; ++m) move(g.to + aimOf(n) + Vec2(m % 2 == 0 ? 10.0f : -10.0f, 0));
        EXPECT_EQ(v1().step, 5) << "aim " << n;
        letGo();
    }
}

TEST_F(BathTest, TheTweezersTakeTheThornTheHandShowsAndTheArrowTakesItToTheTray) {
    startV1();
    playV1UpTo(5);
    h->advance(0.4);  // the step's hint is up
    int tries = 0;
    for (; v1().step == 5 && tries < 12; ++tries) {
        const Glide g = watchGlide();
        expectReachable(g.to);
        followGlide(g, aimOf(tries), 10);
        const int held = v1().useTools[2]->getTag();
        ASSERT_NE(held, 0) << "try " << tries << ": nothing picked at " << g.to.x << "," << g.to.y;
        // The tips, drawn at the picture's left edge, are what touched it.
        const Rect picker = v1().useTools[2]->getBoundingBox();
        EXPECT_LT(Vec2(picker.minX(), picker.maxY() - 72).distance(WemboBathView1::kSpots[held - 1]), 50);
        ASSERT_TRUE(v1().hints->arrow->isVisible());
        const Vec2 arrow = v1().hints->arrow->getPosition();
        expectReachable(arrow);
        move(arrow + aimOf(tries + 1));
        EXPECT_TRUE(v1().trayItems[held]->isVisible()) << "try " << tries;
        letGo();
    }
    EXPECT_EQ(tries, WemboBathView1::kItems) << "one try a thorn or leaf";
    EXPECT_EQ(v1().step, 6);
}

TEST_F(BathTest, EachTryWithTheSoapFoamsThePlaceTheHandShows) {
    startV1();
    playV1UpTo(7);
    Vec2 places[WemboBathView1::kBubbles];
    for (int k = 1; k <= WemboBathView1::kBubbles; ++k) places[k - 1] = v1().soapBubbles[k]->getPosition();
    int tries = 0;
    for (; v1().step == 7 && tries < WemboBathView1::kBubbles; ++tries) {
        const Glide g = watchGlide();
        expectReachable(g.to);
        const int k = pointedAt(places, g.to);
        ASSERT_NE(k, 0) << "try " << tries << ": the hand shows no bubble's place";
        ASSERT_FALSE(v1().soapBubbles[k]->isVisible()) << "the hand shows a place already foamed";
        followGlide(g, aimOf(tries), 10);
        EXPECT_TRUE(v1().soapBubbles[k]->isVisible() || v1().step == 8) << "try " << tries;
        letGo();
    }
    EXPECT_EQ(v1().step, 8);
    EXPECT_LT(tries, WemboBathView1::kBubbles) << "a stroke foams more than the place it ends on";
}

TEST_F(BathTest, TheShampooAndTheShowerWorkWhereTheHandEnds) {
    for (int n = 0; n < 8; ++n) {
        startV1();
        playV1UpTo(6);
        h->advance(0.4);  // the step's hint is up
        Glide g = watchGlide();
        expectReachable(g.to);
        followGlide(g, aimOf(n), 0);
        letGo();
        h->advance(3.0);
        ASSERT_EQ(v1().step, 7) << "aim " << n;
        lather();
        ASSERT_EQ(v1().step, 8);
        g = watchGlide();
        expectReachable(g.to);
        followGlide(g, aimOf(n), 130);
        EXPECT_EQ(v1().step, 9) << "aim " << n << ": the shower held where the hand ends rinses";
        letGo();
    }
}

// The pipe's hand hangs below and right of its fingertip: a tap on the
// outlet it points at fills the tub too; further off nothing happens.
TEST_F(BathTest, ATapAtTheBlinkingFingertipFillsTheTub) {
    struct Case {
        Vec2 off;
        bool fills;
    };
    const Case cases[] = {{{0, 30}, true}, {{-40, 0}, true}, {{30, -40}, true}, {{0, 60}, false}, {{-60, 0}, false}};
    for (const Case& c : cases) {
        startV1();
        playV1UpTo(2);
        const Vec2 tip = v1().hints->hand->getPosition();
        ASSERT_EQ(tip, Vec2(86 - 10, 428 + 10));
        expectReachable(tip);
        const Vec2 at = screen(tip + c.off);
        h->tap(at.x, at.y);
        EXPECT_EQ(v1().tubWater->getNumberOfRunningActions() > 0, c.fills) << c.off.x << "," << c.off.y;
    }
}

// Let go of anywhere over the water, a toy swims to its place; beside the
// tub and away from that place it goes back to the panel.
TEST_F(BathTest, AToyDroppedAnywhereInTheWaterCounts) {
    struct Case {
        Vec2 at;
        bool counts;
    };
    const Case cases[] = {{{378, 384}, true},  {{640, 384}, true},  {{378, 320}, true},
                          {{378, 500}, false}, {{100, 448}, false}, {{700, 384}, false}};
    for (const Case& c : cases) {
        startV1();
        playV1UpTo(3);
        pressOn(v1().toyThumbs[3]);
        move(c.at);
        EXPECT_EQ(v1().step == 4, c.counts) << c.at.x << "," << c.at.y;
        EXPECT_EQ(v1().tubToys[3]->isVisible(), c.counts);
        letGo();
    }
}

TEST_F(BathTest, EachTryWithTheTowelWipesTheDropTheHandShows) {
    startV2();
    Vec2 drops[WemboBathView2::kDrops];
    for (int k = 1; k <= WemboBathView2::kDrops; ++k) drops[k - 1] = v2().waterDrops[k]->getPosition();
    int tries = 0;
    for (; v2().step == 1 && tries < WemboBathView2::kDrops; ++tries) {
        const Glide g = watchGlide();
        expectReachable(g.to);
        const int k = pointedAt(drops, g.to);
        ASSERT_NE(k, 0) << "try " << tries << ": the hand shows no drop";
        ASSERT_TRUE(v2().waterDrops[k]->isVisible()) << "the hand shows a drop already wiped";
        followGlide(g, aimOf(tries), 10);
        EXPECT_FALSE(v2().waterDrops[k]->isVisible()) << "try " << tries;
        letGo();
    }
    EXPECT_EQ(v2().step, 2);
    EXPECT_LT(tries, WemboBathView2::kDrops) << "a stroke wipes more than the drop it ends on";
}

TEST_F(BathTest, EachTryWithTheCottonStrokesTheRegionTheHandShows) {
    startV2();
    playV2UpTo(3);
    // Where the finger puts the cotton's pad, 30 left of it, on a region.
    const Vec2 fingers[] = {{460, 793}, {427, 389}, {625, 622}, {244, 656}};
    const int firstSlot[] = {1, 3, 7, 11};
    int tries = 0;
    for (; v2().step == 3 && tries < 8; ++tries) {
        const Glide g = watchGlide();
        expectReachable(g.to);
        const int r = pointedAt(fingers, g.to);
        ASSERT_NE(r, 0) << "try " << tries << ": the hand shows no region";
        const std::string slot = "Hiar_" + std::to_string(firstSlot[r - 1]);
        ASSERT_GE(slotAlpha(v2().dog, slot), 1.0f) << "the hand shows a region already flat";
        followGlide(g, aimOf(tries), 10);
        EXPECT_FLOAT_EQ(slotAlpha(v2().dog, slot), 0.0f) << "try " << tries;
        letGo();
    }
    EXPECT_EQ(v2().step, 4);
    EXPECT_LE(tries, 4);
}

TEST_F(BathTest, EachTryWithTheClipperClipsTheNailTheHandShows) {
    startV2();
    playV2UpTo(5);
    tapOn(v2().toolThumbs[5]);
    h->advance(0.6);
    // Where the finger puts the clipper's jaws, 75 left and 50 below it, on
    // the tip of a nail as drawn (the close-up is at full size).
    Vec2 fingers[WemboBathView2::kNails];
    for (int k = 1; k <= WemboBathView2::kNails; ++k) {
        const Rect nail = v2().nails[k]->getBoundingBox();
        fingers[k - 1] = Vec2(nail.midX(), nail.minY() + 10) + Vec2(75, 50);
    }
    int tries = 0;
    for (; !v2().completed && tries < 8; ++tries) {
        const Glide g = watchGlide();
        expectReachable(g.to);
        const int k = pointedAt(fingers, g.to);
        ASSERT_NE(k, 0) << "try " << tries << ": the hand shows no nail";
        ASSERT_FALSE(v2().nailCuts[k]->isVisible()) << "the hand shows a nail already clipped";
        followGlide(g, aimOf(tries), 10);
        EXPECT_TRUE(v2().nailCuts[k]->isVisible()) << "try " << tries;
        letGo();
        h->advance(0.3);
    }
    EXPECT_TRUE(v2().completed);
    EXPECT_LE(tries, WemboBathView2::kNails);
}

// The jaws clip a nail within the child's 90 square about its cutting spot
// (a little below the drawn nail) and up over the nail's drawn tip; the
// windows of neighbouring nails do not reach each other.
TEST_F(BathTest, TheClippersJawsClipANailWithinItsOwnSquareOnly) {
    struct Case {
        int nail;
        Vec2 off;  // of the jaws from the nail's cutting spot
        int clipped;
    };
    const Case cases[] = {{1, {44, 0}, 1}, {1, {0, -44}, 1}, {2, {-44, 44}, 2}, {4, {44, 44}, 4},
                          {2, {-17, 54}, 2}, {3, {10, 54}, 3}, {1, {47, 0}, 0},  {2, {-47, 0}, 0},
                          {3, {10, 80}, 0},  {3, {-48, 0}, 0}, {4, {0, -47}, 0}};
    for (const Case& c : cases) {
        startV2();
        playV2UpTo(5);
        tapOn(v2().toolThumbs[5]);
        h->advance(0.6);
        pressOn(v2().nailCutter);
        const Vec2 jaws = v2().nailMarkers[c.nail]->getPosition() + c.off;
        move(jaws + Vec2(75, 50));
        ASSERT_LT(v2().contactMarker->getPosition().distance(jaws), 0.5f) << "the jaws, as drawn, at the spot";
        for (int k = 1; k <= WemboBathView2::kNails; ++k)
            EXPECT_EQ(v2().nailCuts[k]->isVisible(), k == c.clipped) << "nail " << c.nail << " off " << c.off.x
                                                                      << "," << c.off.y << ": nail " << k;
        for (int k = 1; k <= WemboBathView2::kNails; ++k) {
            const Rect w = v2().nailWindow(k);
            EXPECT_GE(w.size.width, pc::game::kChildTarget);
            EXPECT_GE(w.size.height, pc::game::kChildTarget);
            EXPECT_TRUE(w.containsPoint(v2().nailMarkers[k]->getPosition())) << "the cutting spot still clips";
        }
    }
}

}  // namespace
}  // namespace pc::test
