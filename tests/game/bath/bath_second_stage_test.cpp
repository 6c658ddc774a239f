// The bath's second stage: a clean puppy, the towel over twenty drops, the
// dryer's twenty ticks across lifts, the cotton tool's four regions, the two
// close-ups and the completion through the control panel; the hints that
// offer each step, and what happens around them (the first-second lock, the
// close-ups' lock, a brush stroke under the banner, hints after the end).
#include <algorithm>

#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "app/globals.h"
#include "common/kit_values.h"
#include "engine/event/key.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/menu.h"
#include "screens/navigation.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/bath/bath_fixture.h"

namespace pc::test {
namespace {

using pc::game::bath::slotAlpha;
using pc::game::kFar;

// Slot name of fur piece n, 1 to 14 in these tests. The spelling must match the skeleton's slot,
// so it stays as it is.
std::string fur(int n) { return "Hiar_" + std::to_string(n); }

// Runs the scene itself and steps one frame, so the checks see the stage before its first second
// is over. The clock then moves by 0.7 s and 0.3 s, which with that frame lands just past 1 s, and
// the same press is tried on both sides of the limit.
TEST_F(BathTest, TheSecondStageStartsCleanWithTheTowelOnOfferAfterItsFirstSecond) {
    h->run(WemboBathView2::createScene());
    h->frames(1);
    view2 = h->findByType<WemboBathView2>();
    ASSERT_NE(view2, nullptr);
    for (const char* slot : {"cactus1", "cactus4", "Drt1", "Drt5", "Brush_Hair1", "Brush_Hair7", "shuye_zhiliaoshi1",
                             "shuye_zhiliaoshi2"})
        EXPECT_FLOAT_EQ(slotAlpha(v2().dog, slot), 0.0f) << slot;
    for (int k = 1; k <= 20; ++k) EXPECT_TRUE(v2().waterDrops[k]->isVisible()) << k;
    EXPECT_EQ(v2().waterDrops[7]->getPosition(), Vec2(202, 596));
    EXPECT_EQ(v2().waterDrops[20]->getPosition(), Vec2(475, 359));
    EXPECT_EQ(v2().waterDrops[1]->getPosition(), Vec2(245, 765));
    // Opacity 255 marks the thumbnail on offer and 150 the ones that wait. Thumbnail 5 starts
    // hidden; it shows when the brushing behind thumbnail 4 is done.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(v2().toolThumbs[i]->isVisible(), i <= 4) << i;
        EXPECT_EQ(v2().toolThumbs[i]->getOpacity(), i == 1 ? 255 : 150) << i;
    }
    EXPECT_EQ(Cls_HandIndi2.get(), v2().hints);
    EXPECT_EQ(BathV2_stn.get() != nullptr, true);
    // Refused in the first second, then taken.
    h->advance(0.7);
    EXPECT_EQ(v2().thumbPanel->getPosition(), Vec2(384, 104));
    EXPECT_NEAR(timesOf("Panel Entry.mp3").at(0), 0.2, 0.02);
    pressOn(v2().toolThumbs[1]);
    // A selectedTool of 0 means no tool is in hand. The refused press is let go and made again,
    // because only a new press can pick the tool up.
    EXPECT_EQ(v2().selectedTool, 0);
    letGo();
    h->advance(0.3);
    pressOn(v2().toolThumbs[1]);
    EXPECT_EQ(v2().selectedTool, 1);
}

// One move onto a drop wipes it, and the step changes in the same move that takes the last one.
// The rub sound depends on something else, the distance from the puppy's centre, so a drop can go
// without any sound.
TEST_F(BathTest, TheTowelFinishesOnTheTwentiethDropAndRubsAudiblyOnlyNearThePuppy) {
    startV2();
    pressOn(v2().toolThumbs[1]);
    // Drop 1 lies 214 from the puppy's centre: wiped in silence.
    move(v2().waterDrops[1]->getPosition());
    EXPECT_FALSE(v2().waterDrops[1]->isVisible());
    EXPECT_EQ(count("Wembo_towel rub.mp3"), 0u);
    for (int k = 2; k <= 19; ++k) move(v2().waterDrops[k]->getPosition());
    EXPECT_EQ(v2().step, 1);
    // This move has to come before drop 20: finishing stops the sound and takes the towel away, so
    // there would be nothing left to hear.
    move(WemboBathView2::dogCentre);
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "playing");
    move(v2().waterDrops[20]->getPosition());
    // The finishing move does the whole handover at once: the next step, the towel parked at kFar,
    // thumbnail 2 at full opacity and the rub stopped.
    EXPECT_EQ(v2().step, 2);
    EXPECT_EQ(v2().useTools[1]->getPosition(), kFar);
    EXPECT_EQ(v2().toolThumbs[2]->getOpacity(), 255);
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "stopped");
    // The reward's sound waits for a frame even with no delay, so the count is still 0 here and 1
    // after the next frame.
    EXPECT_EQ(count("Ptool_particle.mp3"), 0u);
    h->frames(1);
    EXPECT_EQ(count("Ptool_particle.mp3"), 1u);
}

// The dryer works by time, not by moves: a tick comes every 0.3 s while it is held in its zone, so
// 3.0 s gives 10 of the 20 needed. Lifting stops the ticking and the sound but keeps dryingTicks,
// and the second hold carries on from 10.
TEST_F(BathTest, TheDryerCountsItsTicksAcrossLifts) {
    startV2();
    playV2UpTo(2);
    pressOn(v2().toolThumbs[2]);
    EXPECT_EQ(stateOf("Wembo_dryer.mp3"), "playing");
    const Vec2 zone = WemboBathView2::kDogAt + Vec2(0, 250);
    move(zone);
    EXPECT_EQ(v2().useTools[2]->getTag(), 10);
    h->advance(3.0);
    EXPECT_EQ(v2().dryingTicks, 10);
    // From 0: the first tick shows the fur, then it fluffs and settles by turns.
    EXPECT_FLOAT_EQ(slotAlpha(v2().dog, fur(1)), 0.6f);
    letGo();
    EXPECT_EQ(stateOf("Wembo_dryer.mp3"), "stopped");
    h->advance(2.0);
    EXPECT_EQ(v2().dryingTicks, 10) << "lifted: no ticks";
    EXPECT_TRUE(v2().toolThumbs[2]->isVisible());

    pressOn(v2().toolThumbs[2]);
    move(zone);
    h->advance(3.0);
    EXPECT_EQ(v2().dryingTicks, 20);
    // The twentieth tick alone does not end the step. The count is compared when the finger moves,
    // so a child holding still stays on step 2 until the move below.
    EXPECT_EQ(v2().step, 2) << "checked on the next move";
    move(zone);
    EXPECT_EQ(v2().step, 3);
    // Finishing sets all fourteen fur slots to full, whatever alpha the last tick left; after tick
    // 10, for example, slot 1 stood at 0.6.
    for (int n = 1; n <= 14; ++n) EXPECT_FLOAT_EQ(slotAlpha(v2().dog, fur(n)), 1.0f) << n;
    EXPECT_EQ(stateOf("Wembo_dryer.mp3"), "stopped");
    EXPECT_FALSE(v2().isScheduled("hairAnim"));
    // Its reward is a star burst at the puppy, at once.
    const size_t sparkles = count("Ptool_particle.mp3");
    // The burst is placed during the finishing move, while its sound starts a frame later.
    // Counting from the value taken before that frame leaves out the towel's earlier reward.
    EXPECT_EQ(v2().hints->starBurst->getPosition(), WemboBathView2::dogCentre);
    h->frames(1);
    EXPECT_EQ(count("Ptool_particle.mp3"), sparkles + 1);
    // This is the sound of the full-screen burst, so 0 shows that the small star burst was used.
    EXPECT_EQ(count("Pparticle 2.mp3"), 0u);
}

TEST_F(BathTest, GoingToTheBackgroundWhileDryingLetsTheDryerGo) {
    startV2();
    playV2UpTo(2);
    pressOn(v2().toolThumbs[2]);
    move(WemboBathView2::kDogAt + Vec2(0, 250));
    // At 0.3 s a tick, 0.65 s holds the ticks at 0.3 and 0.6 and stops well short of the third at
    // 0.9.
    h->advance(0.65);
    ASSERT_EQ(v2().dryingTicks, 2);
    // The platform cancels a finger still down when the app leaves.
    const Vec2 at = screen(WemboBathView2::kDogAt + Vec2(0, 250));
    // The harness takes screen points, unlike the fixture's move(), so the point is converted
    // first. A cancel must clean up as a lift does: tool dropped, schedule and sound stopped,
    // ticks kept.
    h->cancel(at.x, at.y);
    EXPECT_EQ(v2().selectedTool, 0);
    EXPECT_FALSE(v2().isScheduled("hairAnim"));
    EXPECT_EQ(stateOf("Wembo_dryer.mp3"), "stopped");
    EXPECT_TRUE(v2().toolThumbs[2]->isVisible());
    // One second would be enough for three more ticks if the schedule had survived the cancel.
    h->advance(1.0);
    EXPECT_EQ(v2().dryingTicks, 2);
}

// Pairs of points one unit apart pin the zone's edges, and the edges themselves lie outside: x
// must be more than 80 left of kDogAt, and y between 30 below and 550 above it. To the right, 300
// units still works.
TEST_F(BathTest, TheDryerWorksOnlyInsideItsZone) {
    startV2();
    playV2UpTo(2);
    pressOn(v2().toolThumbs[2]);
    const Vec2 p = WemboBathView2::kDogAt;
    struct Case {
        Vec2 at;
        bool works;
    };
    const Case cases[] = {{{p.x - 80, p.y + 100}, false}, {{p.x - 79, p.y + 100}, true},
                          {{p.x, p.y - 30}, false},       {{p.x, p.y - 29}, true},
                          {{p.x, p.y + 550}, false},      {{p.x + 300, p.y + 549}, true}};
    for (const Case& c : cases) {
        move(Vec2(0, 0));  // out of the zone first
        move(c.at);
        EXPECT_EQ(v2().isScheduled("hairAnim"), c.works) << c.at.x << "," << c.at.y;
    }
}

// The fur lies flat in four regions, in whatever order they are reached. One move into a region
// drops its fur slots to 0 and plays one rub; firsts holds one slot of each region to look at.
TEST_F(BathTest, TheCottonToolStrokesTheFurFlatRegionByRegion) {
    startV2();
    playV2UpTo(3);
    pressOn(v2().toolThumbs[3]);
    const Vec2 centres[] = {{430, 793}, {397, 389}, {595, 622}, {214, 656}};
    const int firsts[] = {1, 3, 7, 11};
    for (int r = 0; r < 4; ++r) {
        // A point 30 units off the centre still counts, so the child need not hit the middle.
        move(centres[r] + Vec2(30, 0));
        EXPECT_FLOAT_EQ(slotAlpha(v2().dog, fur(firsts[r])), 0.0f) << r;
        EXPECT_EQ(count("Wembo_cotton rub.mp3"), static_cast<size_t>(r + 1));
        if (r == 0) {
            EXPECT_FLOAT_EQ(slotAlpha(v2().dog, fur(3)), 1.0f) << "the other regions wait";
            move(centres[r] + Vec2(31, 0));
            EXPECT_EQ(count("Wembo_cotton rub.mp3"), 1u) << "a flat region is not stroked again";
        }
        // Three flat regions leave the step at 3; the fourth moves it to 4 within the same move.
        EXPECT_EQ(v2().step, r < 3 ? 3 : 4);
    }
    EXPECT_EQ(v2().useTools[3]->getPosition(), kFar);
    EXPECT_EQ(v2().toolThumbs[4]->getOpacity(), 255);
    const size_t sparkles = count("Ptool_particle.mp3");
    h->frames(1);
    EXPECT_EQ(count("Ptool_particle.mp3"), sparkles + 1) << "a star burst, no delay";
    letGo();
    // The mouth's hint: a blinking hand on thumbnail 4.
    EXPECT_EQ(v2().hints->hand->getPosition(), screenOf(v2().toolThumbs[4]));
}

// A move on the teeth takes 2 from the yellow layer's opacity. From 255, 126 moves leave 255 - 252
// = 3, and move 127 clears it to 0 and ends the brushing.
TEST_F(BathTest, TheMouthCloseUpOpensLocksBrieflyAndFinishesOnMove127) {
    startV2();
    playV2UpTo(4);
    tapOn(v2().toolThumbs[4]);
    EXPECT_EQ(v2().step, 5);
    EXPECT_TRUE(v2().brushPopup->isVisible());
    h->advance(0.3);
    pressOn(v2().toothbrush);
    EXPECT_EQ(v2().selectedTool, 0) << "refused for 0.6 s";
    letGo();
    h->advance(0.3);
    // The two waits of 0.3 s make up the 0.6 s lock, and by then the brush has arrived at its
    // home.
    EXPECT_EQ(v2().toothbrush->getPosition(), WemboBathView2::brushHome);
    // While a close-up is open, only its tool answers.
    tapOn(v2().toolThumbs[2]);
    EXPECT_EQ(v2().selectedTool, 0);
    pressOn(v2().toothbrush);
    ASSERT_EQ(v2().selectedTool, 4);
    const Vec2 teeth = v2().teethYellow->getPosition();
    for (int m = 1; m <= 126; ++m) move(teeth + Vec2(static_cast<float>(m % 2), 0));
    EXPECT_EQ(v2().teethYellow->getOpacity(), 3);
    EXPECT_TRUE(v2().brushFoam->isVisible());
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "playing");
    move(teeth);
    EXPECT_EQ(v2().teethYellow->getOpacity(), 0);
    // The step goes from 5 straight to 7. Value 6 is kept for the end of the nails, so step
    // numbers must not be read as a plain order.
    EXPECT_EQ(v2().step, 7);
    EXPECT_FALSE(v2().toolThumbs[4]->isVisible());
    EXPECT_TRUE(v2().toolThumbs[5]->isVisible());
    EXPECT_EQ(v2().toolThumbs[5]->getOpacity(), 255);
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "stopped");
    letGo();
    // The close-up stays open for a moment after the work is done, here between 0.9 s and 1.1 s,
    // so the result can be seen.
    h->advance(0.9);
    EXPECT_TRUE(v2().brushPopup->isVisible());
    h->advance(0.2);
    EXPECT_FALSE(v2().brushPopup->isVisible());
}

TEST_F(BathTest, LiftingTheBrushSendsItHomeAndKeepsItsWork) {
    startV2();
    playV2UpTo(4);
    tapOn(v2().toolThumbs[4]);
    h->advance(0.6);
    pressOn(v2().toothbrush);
    // Repeating the same point still counts as brushing: five moves at 2 each take 10 off the
    // opacity, which is the value checked after the lift.
    for (int m = 0; m < 5; ++m) move(v2().teethYellow->getPosition());
    move(Vec2(384, 900));  // off the teeth: the sound stops
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "stopped");
    EXPECT_EQ(v2().toothbrush->getTag(), 0);
    letGo();
    EXPECT_EQ(v2().toothbrush->getPosition(), WemboBathView2::brushHome);
    EXPECT_FALSE(v2().brushFoam->isVisible());
    EXPECT_EQ(v2().teethYellow->getOpacity(), 255 - 10);
    EXPECT_TRUE(v2().brushPopup->isVisible());
}

TEST_F(BathTest, BrushingIsTestedWhereTheChildSeesTheTeethUnderTheBanner) {
    showBanner(100);
    startV2();
    // Makes sure the banner really squeezes the layer. At full scale the layer's space and the
    // screen's would agree, and the test could not tell them apart.
    ASSERT_LT(v2().getScaleY(), 0.9f);
    playV2UpTo(4);
    tapOn(v2().toolThumbs[4]);
    h->advance(0.6);
    pressOn(v2().toothbrush);
    ASSERT_EQ(v2().selectedTool, 4);
    // Just inside the lower edge of the brushing area as the child sees it;
    // in the screen's space the brush would lie 50 units lower, outside.
    move(v2().teethYellow->getPosition() + Vec2(0, -75 - 20));
    // 255 - 2 = 253: exactly one move was counted as brushing.
    EXPECT_EQ(v2().teethYellow->getOpacity(), 253);
}

TEST_F(BathTest, ThePawsHintIsItsThumbnailUntilTheCloseUpOpens) {
    startV2();
    playV2UpTo(5);
    // After the brushing the hand blinks on the cutter's thumbnail, not on
    // the cutter still hidden in its close-up.
    EXPECT_EQ(v2().step, 7);
    EXPECT_FALSE(v2().nailPopup->isVisible());
    EXPECT_EQ(v2().hints->hand->getPosition(), screenOf(v2().toolThumbs[5]));
    tapOn(v2().toolThumbs[5]);
    EXPECT_TRUE(v2().nailPopup->isVisible());
    h->advance(0.6);
    EXPECT_EQ(v2().nailCutter->getPosition(), WemboBathView2::cutterHome);
    const Vec2 hand = v2().hints->hand->getPosition();
    // To where the clipper's jaws, 75 left and 50 below the finger, close on
    // the tip of nail 1 as drawn.
    const Rect nail = v2().nails[1]->getBoundingBox();
    const Vec2 a = WemboBathView2::cutterHome, b = Vec2(nail.midX(), nail.minY() + 10) + Vec2(75, 50);
    EXPECT_LT(std::abs((b - a).x * (hand - a).y - (b - a).y * (hand - a).x) / (b - a).length(), 0.5f)
        << "the cutter's glide to nail 1";
}

TEST_F(BathTest, NailsClipOneAMoveAndTheLastShowsTheNextButton) {
    int opened = 0;
    // Replaces the exit popup by a counter, so the back key's effect can be checked without
    // opening anything.
    pc::game::setExitPopupOpener([&opened](Trelli_Setting_Panal*) { ++opened; });
    startV2();
    playV2UpTo(5);
    tapOn(v2().toolThumbs[5]);
    h->advance(0.6);
    pressOn(v2().nailCutter);
    ASSERT_EQ(v2().selectedTool, 5);
    // The marker is not the spot to touch: this offset from it puts the cutter on the nail, and
    // the other three nails use the same one.
    const Vec2 onNail1 = v2().nailMarkers[1]->getPosition() + Vec2(75, 50);
    move(onNail1);
    EXPECT_TRUE(v2().nailCuts[1]->isVisible());
    // Clipping brings a nail back to scale 1.0, while one still waiting stands at 1.2.
    EXPECT_FLOAT_EQ(v2().nails[1]->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(v2().nails[2]->getScaleY(), 1.2f);
    move(onNail1 + Vec2(1, 0));
    EXPECT_EQ(count("Wembo_DirtPick.mp3"), 1u) << "a clipped nail is skipped";
    h->advance(0.6);
    EXPECT_FLOAT_EQ(v2().nailCuts[1]->getPositionY(), 336 - 800) << "the tip fell";
    for (int k = 2; k <= 3; ++k) move(v2().nailMarkers[k]->getPosition() + Vec2(75, 50));
    EXPECT_FALSE(v2().completed);
    EXPECT_FALSE(BathV2_stn->nextButton->isVisible());
    move(v2().nailMarkers[4]->getPosition() + Vec2(75, 50));
    EXPECT_TRUE(v2().completed);
    EXPECT_TRUE(BathV2_stn->nextButton->isVisible());
    // Completion sets step 6 after step 7, so code that asks whether the stage is over should look
    // at completed.
    EXPECT_EQ(v2().step, 6);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(v2().toolThumbs[i]->getOpacity(), 150) << i;
    h->frames(1);
    // The end of the stage gets the full-screen burst, known by its own sound, not the star burst
    // of the single tools.
    EXPECT_EQ(count("Pparticle 2.mp3"), 1u);
    letGo();
    // Only the panel leads on: no hint on the faded thumbnails, and the
    // back key is the panel's.
    EXPECT_EQ(v2().hints->hand->getPosition(), kFar);
    h->advance(1.1);
    EXPECT_FALSE(v2().nailPopup->isVisible());
    for (int i = 1; i <= 5; ++i) {
        tapOn(v2().toolThumbs[i]);
        EXPECT_EQ(v2().selectedTool, 0) << i;
    }
    h->key(KeyCode::Back);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(v2().completed);
}

}  // namespace
}  // namespace pc::test
