// The bath's first stage played step by step: the tap, the fill, the toy,
// the four tools in order and the rinse, each finishing on the move or hit
// the stage counts (not one earlier), the hints that offer them, and what a
// child can get wrong: touches in a lock, a locked tool, a toy let go away
// from the tub, fast taps, a second finger, the back key.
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
#include "screens/navigation.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/bath/bath_fixture.h"

namespace pc::test {
namespace {

using pc::game::bath::slotAlpha;
using pc::game::kFar;

// The finger that puts the middle of the towel's cloth on the puppy's centre.
const Vec2 kTowelTouch = WemboBathView1::dogCentre + Vec2(30, -40);

// The gliding hand lies on the stroke from `a` to `b` (within half a unit).
bool onStroke(Vec2 p, Vec2 a, Vec2 b) {
    // The point is projected onto the stroke and t is clamped to 0..1, so a hand past either end
    // is measured against that end. With a = (0, 0) and b = (10, 0), the point (5, 0.4) gives t =
    // 0.5, lies 0.4 away and passes; (12, 0) is clamped to t = 1, lies 2 away and fails. The ends
    // must differ, since the squared length is the divisor.
    const Vec2 ab = b - a;
    const float t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
    return (a + ab * t).distance(p) < 0.5f;
}

TEST_F(BathTest, TakesTouchesAtOnceAndOffersTheTapAfterOneSecond) {
    startV1();
    EXPECT_TRUE(Stage::current()->events().isEnabled()) << "no first-second block in the bath";
    EXPECT_EQ(v1().step, 1);
    for (const char* slot : {"Drt1", "Drt5", "Brush_Hair1", "Brush_Hair7", "cactus1", "cactus4",
                             "shuye_zhiliaoshi1", "shuye_zhiliaoshi2"})
        EXPECT_FLOAT_EQ(slotAlpha(v1().dog, slot), 1.0f) << slot;
    // The shower's opacity tells its state in these tests: 250 while it waits, 255 once the soap
    // is finished, 254 after it has been used.
    EXPECT_EQ(v1().shower->getOpacity(), 250);
    EXPECT_EQ(v1().thumbPanel->getPosition(), Vec2(384, 104 - 800));
    EXPECT_EQ(v1().hints->hand->getPosition(), kFar);
    h->advance(1.0);
    EXPECT_EQ(v1().hints->hand->getPosition(), v1().waterTap->getPosition() + Vec2(0, 10));
    EXPECT_FLOAT_EQ(v1().hints->hand->getScale(), 0.3f);
    EXPECT_EQ(Cls_HandIndi.get(), v1().hints);
    EXPECT_NE(BathV1.get(), nullptr);
}

TEST_F(BathTest, TheTapWorksInTheVeryFirstFrames) {
    startV1();
    // No time is advanced before this tap, so it comes ahead of the one-second hint: the tap has
    // to work without being offered first.
    tapOn(v1().waterTap);
    EXPECT_EQ(v1().step, 2);
    EXPECT_EQ(count("Wembo_WaterPipeTap.mp3"), 1u);
    EXPECT_EQ(count("PFruteTap.mp3"), 1u);
}

TEST_F(BathTest, TheTapThenTheBlinkingHandFillTheTubAndBringThePanel) {
    startV1();
    tapOn(v1().background);  // nothing there
    EXPECT_EQ(v1().step, 1);
    tapTap();
    ASSERT_EQ(v1().step, 2);
    EXPECT_EQ(v1().hints->hand->getPosition(), v1().pipeParticle->getPosition() + Vec2(-10, 10));

    // The hand is tapped here directly and not through fillTub, which would run past the whole
    // fill; the checks below have to stop inside it.
    tapOn(v1().hints->hand);
    const double filled = h->time();
    EXPECT_EQ(stateOf("Wembo_Shower.mp3"), "playing");
    EXPECT_TRUE(v1().pipeParticle->isActive());
    // Refused while the tub fills: a second tap starts nothing more.
    h->advance(1.0);
    h->tap(76, 400);
    EXPECT_EQ(count("Wembo_Shower.mp3"), 1u);
    EXPECT_EQ(v1().step, 2);
    // 1.0 + 2.9 = 3.9 s after the hand is tapped the step is still 2; 0.2 s more makes 4.1 s and
    // step 3, which pins the end of the fill to about 4 s.
    h->advance(2.9);
    EXPECT_EQ(v1().step, 2);
    h->advance(0.2);
    EXPECT_EQ(v1().step, 3);
    EXPECT_EQ(v1().tubWater->getOpacity(), 255);
    EXPECT_EQ(v1().tubWaterUp->getOpacity(), 255);
    EXPECT_EQ(stateOf("Wembo_Shower.mp3"), "stopped");
    EXPECT_FALSE(v1().pipeParticle->isActive());
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), "Happy");
    h->advance(0.6);
    EXPECT_EQ(v1().thumbPanel->getPosition(), Vec2(384, 104));
    EXPECT_NEAR(timesOf("Panel Entry.mp3").at(0) - filled, 4.0 + 0.2, 0.05);
    // The toy hint glides from toy thumbnail 1 to the tub.
    EXPECT_TRUE(onStroke(v1().hints->hand->getPosition(), screenOf(v1().toyThumbs[1]), WemboBathView1::tubToyHome));
    EXPECT_NE(v1().hints->hand->getPosition(), kFar);
}

TEST_F(BathTest, AToyLetGoAwayFromTheTubGoesBackToThePanel) {
    startV1();
    playV1UpTo(3);
    pressOn(v1().toyThumbs[2]);
    EXPECT_EQ(v1().selectedToy, 2);
    EXPECT_FALSE(v1().toyThumbs[2]->isVisible());
    // Beside the water, strictly closer than 70: exactly 70 away is not in
    // the tub.
    move(v1().tubToys[2]->getPosition() + Vec2(-70, 0));
    EXPECT_EQ(v1().step, 3);
    letGo();
    EXPECT_EQ(v1().draggedToy->getPosition(), kFar);
    EXPECT_TRUE(v1().toyThumbs[2]->isVisible());
    EXPECT_EQ(v1().hints->hand->getPosition(), screenOf(v1().toyThumbs[1])) << "the toy hint again";

    pressOn(v1().toyThumbs[2]);
    move(v1().tubToys[2]->getPosition() + Vec2(-69, 0));
    // The drop counts on the move that comes near enough, while the finger is still down; the step
    // does not wait for the release.
    EXPECT_EQ(v1().step, 4);
    EXPECT_TRUE(v1().tubToys[2]->isVisible());
    EXPECT_FALSE(v1().tubToys[1]->isVisible());
    letGo();
    // The tools take the toys' places 0.3 s later.
    h->advance(0.3);
    EXPECT_FALSE(v1().toyThumbs[1]->isVisible());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(v1().toolThumbs[i]->isVisible()) << i;
        EXPECT_EQ(v1().toolThumbs[i]->getOpacity(), i == 1 ? 255 : 150) << i;
    }
}

TEST_F(BathTest, GoingToTheBackgroundWithAToyInTheFingerPutsItBack) {
    startV1();
    playV1UpTo(3);
    pressOn(v1().toyThumbs[3]);
    move(Vec2(300, 500));
    // The harness takes screen points while move takes layer points, so the same spot is converted
    // here by hand for the cancel.
    const Vec2 at = screen(Vec2(300, 500));
    h->cancel(at.x, at.y);
    EXPECT_EQ(v1().selectedToy, 0);
    EXPECT_TRUE(v1().toyThumbs[3]->isVisible());
    EXPECT_EQ(v1().draggedToy->getPosition(), kFar);
    EXPECT_EQ(v1().step, 3);
    dropToy(3);
    EXPECT_EQ(v1().step, 4);
}

TEST_F(BathTest, TheTowelFinishesOnItsFiftySecondRubbingMove) {
    startV1();
    playV1UpTo(4);
    h->advance(1.3);  // the toy's Happy has played
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), "Sad");
    pressOn(v1().toolThumbs[1]);
    // Each rub takes 0.02 off the slot, so 51 moves leave 1 - 51 * 0.02 = -0.02: already below
    // zero, yet the towel is still in the hand. The next move is the one that finishes, and the
    // loop stops short of it to show both sides.
    for (int m = 1; m <= 51; ++m) move(kTowelTouch + Vec2(static_cast<float>(m % 2), 0));
    EXPECT_EQ(v1().selectedTool, 1);
    EXPECT_LT(slotAlpha(v1().dog, "Brush_Hair7"), 0.0f) << "below zero on the 51st move";
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "playing");
    move(kTowelTouch);
    EXPECT_EQ(v1().selectedTool, 0);
    EXPECT_EQ(v1().step, 5);
    // The overshoot does not stay: all seven slots end at 0, not at the -0.02 seen one move
    // earlier.
    for (int n = 1; n <= 7; ++n)
        EXPECT_FLOAT_EQ(slotAlpha(v1().dog, "Brush_Hair" + std::to_string(n)), 0.0f) << n;
    EXPECT_EQ(v1().useTools[1]->getPosition(), kFar);
    EXPECT_EQ(v1().toolThumbs[2]->getOpacity(), 255);
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "stopped");
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), "Happy");
}

TEST_F(BathTest, LiftingTheTowelOffThePuppyStopsItsSoundAndParticles) {
    startV1();
    playV1UpTo(4);
    pressOn(v1().toolThumbs[1]);
    for (int m = 0; m < 3; ++m) move(kTowelTouch);
    EXPECT_EQ(v1().towelParticle->getTag(), 10);
    EXPECT_TRUE(v1().towelParticle->isActive());
    // 200 above the rubbing point the towel is off the puppy, and this move adds no wear: the slot
    // stays at 1 - 3 * 0.02 = 0.94.
    move(kTowelTouch + Vec2(0, 200));
    EXPECT_EQ(v1().towelParticle->getTag(), 0);
    EXPECT_FALSE(v1().towelParticle->isActive());
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "stopped");
    EXPECT_FLOAT_EQ(slotAlpha(v1().dog, "Brush_Hair1"), 1.0f - 3 * 0.02f);
    // Coming back starts the sound as a second play and adds the fourth rub, which leaves the 0.92
    // checked after the release.
    move(kTowelTouch);
    EXPECT_EQ(count("Wembo_towel rub.mp3"), 2u);
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "playing");
    EXPECT_TRUE(v1().towelParticle->isActive());
    // Let go: the towel goes home with its wear kept.
    letGo();
    EXPECT_EQ(v1().useTools[1]->getPosition(), kFar);
    EXPECT_TRUE(v1().toolThumbs[1]->isVisible());
    EXPECT_EQ(stateOf("Wembo_towel rub.mp3"), "stopped");
    EXPECT_NEAR(slotAlpha(v1().dog, "Brush_Hair1"), 1.0f - 4 * 0.02f, 1e-6);
}

TEST_F(BathTest, OnlyTheActiveToolCanBePickedAndFastTapsCountNothing) {
    startV1();
    playV1UpTo(4);
    for (int i = 2; i <= 4; ++i) {
        h->tap(screenOf(v1().toolThumbs[i]).x, screenOf(v1().toolThumbs[i]).y);
        EXPECT_EQ(v1().selectedTool, 0) << i;
        EXPECT_EQ(v1().useTools[i]->getPosition(), kFar) << i;
    }
    // The same spot picks the shower up at step 8, so the refusal here comes from the step and not
    // from a press that missed.
    h->tap(screen(WemboBathView1::showerHome + Vec2(0, 60)).x, screen(WemboBathView1::showerHome + Vec2(0, 60)).y);
    EXPECT_EQ(v1().selectedTool, 0) << "the shower waits for its step";
    // A tap presses and lets go with no move between, so the towel goes back without a rub: after
    // five taps the slot is still at 1.
    for (int t = 0; t < 5; ++t) tapOn(v1().toolThumbs[1]);
    EXPECT_TRUE(v1().toolThumbs[1]->isVisible());
    EXPECT_EQ(v1().useTools[1]->getPosition(), kFar);
    EXPECT_FLOAT_EQ(slotAlpha(v1().dog, "Brush_Hair1"), 1.0f);
    EXPECT_EQ(v1().step, 4);
}

TEST_F(BathTest, ASecondFingerCannotTakeAToolOutOfTheFirstOnesHand) {
    startV1();
    playV1UpTo(4);
    pressOn(v1().toolThumbs[1]);
    const Vec2 thumb = screenOf(v1().toolThumbs[1]);
    // The last argument is the finger's number. Finger 1 presses the towel's place in the panel
    // and drags 300 away while the first finger holds the towel; the first one must still be able
    // to rub afterwards.
    h->press(thumb.x, thumb.y, 1);
    h->move(thumb.x, thumb.y + 300, 1);
    EXPECT_EQ(v1().selectedTool, 1);
    move(kTowelTouch);
    EXPECT_EQ(v1().towelParticle->getTag(), 10);
    h->release(thumb.x, thumb.y + 300, 1);
    EXPECT_EQ(v1().selectedTool, 1) << "the other finger's release lets nothing go";
}

TEST_F(BathTest, ThePickerCarriesEachThornAndLeafToTheTrayWithTheArrowEachTime) {
    startV1();
    playV1UpTo(5);
    h->advance(1.3);
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), "Sad");
    pressOn(v1().toolThumbs[2]);
    h->advance(0.3);
    EXPECT_EQ(v1().toolTray->getPosition(), WemboBathView1::trayHome);
    // Spots are counted from 0 and items from 1, hence k - 1. Items 1 to 4 give the picker one
    // picture, 5 and 6 another.
    for (int k = 1; k <= 6; ++k) {
        move(WemboBathView1::kSpots[k - 1]);
        EXPECT_EQ(v1().useTools[2]->getTag(), k);
        EXPECT_FLOAT_EQ(slotAlpha(v1().dog, WemboBathView1::itemSlot(k)), 0.0f) << k;
        EXPECT_EQ(v1().useTools[2]->resourceName(),
                  k <= 4 ? "Wembo_BathV1_UseTool2_1.png" : "Wembo_BathV1_UseTool2_2.png");
        // The arrow shows over the item's tray place, every time.
        EXPECT_TRUE(v1().hints->arrow->isVisible()) << k;
        // The item's position is relative to its parent, not to the layer. Its centre is taken on
        // the screen and brought back into the layer, the space that move and the arrow use.
        const Vec2 item = layer()->convertToNodeSpace(screenOf(v1().trayItems[k]));
        EXPECT_EQ(v1().hints->arrow->getPosition(), item);
        h->advance(0.2);
        EXPECT_GT(v1().hints->arrow->getOpacity(), 0) << k;
        move(item);
        EXPECT_TRUE(v1().trayItems[k]->isVisible()) << k;
        EXPECT_EQ(v1().useTools[2]->getTag(), 0);
        EXPECT_FALSE(v1().hints->arrow->isVisible());
        EXPECT_EQ(v1().step, k < 6 ? 5 : 6);
    }
    // Two plays for each item carried: 6 * 2 = 12.
    EXPECT_EQ(count("Wembo_DirtPick.mp3"), 12u);
    EXPECT_EQ(v1().useTools[2]->getPosition(), kFar);
    EXPECT_EQ(v1().toolThumbs[3]->getOpacity(), 255);
    h->advance(0.3);
    EXPECT_EQ(v1().toolTray->getPosition(), WemboBathView1::trayHidden);
}

TEST_F(BathTest, LettingGoOfThePickerDropsWhatItHoldsAndMayFinishTheStep) {
    startV1();
    playV1UpTo(5);
    pressOn(v1().toolThumbs[2]);
    h->advance(0.3);
    move(WemboBathView1::kSpots[0]);
    letGo();
    EXPECT_TRUE(v1().trayItems[1]->isVisible()) << "picked, not dropped: it lands in the tray";
    EXPECT_EQ(v1().useTools[2]->resourceName(), "Wembo_BathV1_UseTool2.png");
    EXPECT_EQ(v1().step, 5);

    // Items 2..5 carried to the tray, the sixth picked and let go of
    // before it reaches the tray.
    pressOn(v1().toolThumbs[2]);
    // Item 6 stays in the picker: at k = 6 the move to the tray is skipped, so that the release
    // below is what finishes the step.
    for (int k = 2; k <= 6; ++k) {
        move(WemboBathView1::kSpots[k - 1]);
        Vec2 item = layer()->convertToNodeSpace(screenOf(v1().trayItems[k]));
        if (k < 6) move(item);
    }
    EXPECT_EQ(v1().step, 5);
    EXPECT_EQ(v1().useTools[2]->getTag(), 6);
    // The name is saved and compared, not written out, because what matters is that the release
    // changes nothing on this track, whatever is playing by then.
    const std::string before = v1().dog->getCurrentAnimationName(1);
    letGo();
    EXPECT_EQ(v1().step, 6);
    EXPECT_TRUE(v1().trayItems[6]->isVisible());
    EXPECT_EQ(v1().toolThumbs[3]->getOpacity(), 255);
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), before) << "no Happy from the touch-end path";
}

TEST_F(BathTest, ThePickersDropIsTestedWhereTheChildSeesTheTrayUnderTheBanner) {
    // The banner's height is registered before the stage starts, and the check on the scale proves
    // that the layer was squashed. At full scale the two spaces could agree, and the test would
    // not tell them apart.
    showBanner(100);
    startV1();
    ASSERT_LT(v1().getScaleY(), 0.9f);
    playV1UpTo(5);
    pressOn(v1().toolThumbs[2]);
    h->advance(0.3);
    move(WemboBathView1::kSpots[0]);
    ASSERT_EQ(v1().useTools[2]->getTag(), 1);
    // 60 above the item as the child sees it: within reach. Read in the
    // screen's space the item would lie about 100 away.
    const Vec2 item = layer()->convertToNodeSpace(screenOf(v1().trayItems[1]));
    // The two readings must differ by more than 30, so that the 60 used below would be over 90 in
    // the wrong space.
    ASSERT_GT(item.y - v1().trayItems[1]->getParent()->convertToWorldSpace(v1().trayItems[1]->getPosition()).y, 30);
    move(item + Vec2(0, 60));
    EXPECT_TRUE(v1().trayItems[1]->isVisible());
    EXPECT_EQ(v1().useTools[2]->getTag(), 0);
}

TEST_F(BathTest, TheShampooPoursByItselfOnceItReachesTheFirstDrop) {
    startV1();
    playV1UpTo(6);
    h->advance(1.3);
    // The base is chosen when an animation is played: the picker's Happy
    // came at step 5.
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), "Sad");
    pressOn(v1().toolThumbs[3]);
    // The shampoo acts 80 above the finger, so a finger at the drop minus 80 is a direct hit.
    // Another 70 down puts it exactly on the limit, which does not count; the second try, at 69,
    // does.
    move(v1().shampooDrops[1]->getPosition() - Vec2(0, 80) + Vec2(0, -70));
    letGo();
    EXPECT_EQ(v1().useTools[3]->getPosition(), kFar);
    EXPECT_TRUE(v1().toolThumbs[3]->isVisible());

    pressOn(v1().toolThumbs[3]);
    move(v1().shampooDrops[1]->getPosition() - Vec2(0, 80) + Vec2(0, -69));
    EXPECT_EQ(v1().selectedTool, 0);
    EXPECT_EQ(v1().useTools[3]->resourceName(), "Wembo_BathV1_UseTool3_1.png");
    letGo();
    EXPECT_NE(v1().useTools[3]->getPosition(), kFar) << "letting go has no effect once it pours";
    h->advance(0.35);
    EXPECT_TRUE(v1().shampooDrops[1]->isVisible());
    EXPECT_FALSE(v1().shampooDrops[2]->isVisible());
    // The soap becomes active at 2.4 s, but the lock holds until 3 s: a
    // press then is refused and its moves do nothing.
    h->advance(2.1);
    EXPECT_EQ(count("Wembo_Shampoo_pouring.mp3"), 3u);
    EXPECT_EQ(v1().step, 7);
    pressOn(v1().toolThumbs[4]);
    EXPECT_EQ(v1().selectedTool, 0);
    // 0.35 + 2.1 + 0.6 = 3.05 s, so the lock is over. The finger that went down during it still
    // holds nothing, and the bubble stays hidden under it; the soap needs a new press.
    h->advance(0.6);
    move(v1().soapBubbles[1]->getPosition());
    EXPECT_FALSE(v1().soapBubbles[1]->isVisible());
    letGo();
    tapOn(v1().toolThumbs[4]);
    EXPECT_TRUE(v1().toolThumbs[4]->isVisible()) << "after the lock the soap can be taken again";
}

TEST_F(BathTest, TheSoapFinishesOnItsTwentiethBubble) {
    startV1();
    playV1UpTo(7);
    pressOn(v1().toolThumbs[4]);
    EXPECT_EQ(stateOf("Wembo_SoupRub.mp3"), "playing");
    // Each bubble is visited once. After 19 the step is still 7 and the shower still waits, so the
    // twentieth alone makes the difference.
    for (int k = 1; k <= 19; ++k) move(v1().soapBubbles[k]->getPosition());
    EXPECT_EQ(v1().step, 7);
    EXPECT_EQ(v1().shower->getOpacity(), 250);
    move(v1().soapBubbles[20]->getPosition());
    EXPECT_EQ(v1().step, 8);
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(slotAlpha(v1().dog, "Drt" + std::to_string(n)), 0.0f) << n;
    for (int j = 1; j <= 3; ++j) EXPECT_FALSE(v1().shampooDrops[j]->isVisible());
    EXPECT_EQ(v1().shower->getOpacity(), 255);
    EXPECT_EQ(count("Panel Exit.mp3"), 1u);
    EXPECT_EQ(stateOf("Wembo_SoupRub.mp3"), "stopped");
    letGo();
    h->advance(0.3);
    EXPECT_EQ(v1().thumbPanel->getPosition(), Vec2(384, 104 - 800));
    // From the middle of the shower's head to above the puppy.
    EXPECT_TRUE(onStroke(v1().hints->hand->getPosition(), WemboBathView1::showerHome + Vec2(0, 28),
                         WemboBathView1::kShowerTarget));
    h->advance(1.3);
    EXPECT_EQ(v1().dog->getCurrentAnimationName(1), "Normal") << "happy from step 7 on";
}

TEST_F(BathTest, TheShowerRinsesOnlyInsideItsBand) {
    startV1();
    playV1UpTo(8);
    press(WemboBathView1::showerHome + Vec2(0, 60));
    ASSERT_EQ(v1().selectedTool, 5);
    EXPECT_TRUE(v1().showerParticle->isActive());
    struct Case {
        Vec2 at;
        bool rinses;
    };
    // The edges lie outside the band: x must be above 296 and below 496, y above 594. The first
    // three cases sit on one edge each; the last two are one unit inside, (495, 595) against two
    // edges at once.
    const Case cases[] = {{{296, 700}, false}, {{496, 700}, false}, {{396, 594}, false},
                          {{297, 700}, true},  {{495, 595}, true}};
    for (const Case& c : cases) {
        const uint8_t before = v1().soapBubbles[1]->getOpacity();
        move(c.at);
        EXPECT_EQ(v1().soapBubbles[1]->getOpacity(), c.rinses ? before - 2 : before) << c.at.x << "," << c.at.y;
    }
    letGo();
    EXPECT_EQ(v1().shower->getPosition(), WemboBathView1::showerHome);
    EXPECT_FALSE(v1().showerParticle->isActive());
}

TEST_F(BathTest, TheRinseEndsOnMove123AndTheSecondStageFollows) {
    startV1();
    playV1UpTo(8);
    press(WemboBathView1::showerHome + Vec2(0, 60));
    // A move inside the band takes 2 off the bubble's opacity: 255 - 122 * 2 = 11, and the rinse
    // goes on. One more would leave 9, and that move ends it.
    for (int m = 1; m <= 122; ++m) move(Vec2(396, 700));
    EXPECT_EQ(v1().step, 8);
    EXPECT_EQ(v1().soapBubbles[1]->getOpacity(), 11);
    move(Vec2(396, 700));
    EXPECT_EQ(v1().step, 9);
    EXPECT_EQ(v1().shower->getPosition(), WemboBathView1::showerHome);
    EXPECT_EQ(v1().shower->getOpacity(), 254);
    EXPECT_EQ(count("Pparticle 2.mp3"), 0u);
    // The burst comes on the next frame and not within the finishing move, hence the count of 0
    // before and 1 after.
    h->frames(1);
    EXPECT_EQ(count("Pparticle 2.mp3"), 1u) << "the full-screen burst";
    letGo();
    tapOn(v1().shower);
    EXPECT_EQ(v1().selectedTool, 0) << "the used shower cannot be taken again";
    h->advance(1.3);
    EXPECT_NE(h->findByType<WemboBathView1>(), nullptr);
    h->advance(0.3);
    EXPECT_EQ(h->findByType<WemboBathView1>(), nullptr);
    // The stage is gone, so the fixture's touch helpers must not reach it through this plain
    // pointer again.
    view1 = nullptr;
    EXPECT_NE(h->findByType<WemboBathView2>(), nullptr);
    EXPECT_EQ(BathV1.get(), nullptr) << "the first stage's pointers read null once it is gone";
    EXPECT_EQ(Cls_HandIndi.get(), nullptr);
    EXPECT_NE(BathV2_stn.get(), nullptr);
    EXPECT_NE(Cls_HandIndi2.get(), nullptr);
}

TEST_F(BathTest, TheBackKeyOpensTheExitPopupAndLeavesTheToolInHand) {
    int opened = 0;
    // The opener keeps a reference to the local counter, so it must not be called after this test;
    // TearDown replaces it with null.
    pc::game::setExitPopupOpener([&opened](Trelli_Setting_Panal*) { ++opened; });
    startV1();
    playV1UpTo(4);
    pressOn(v1().toolThumbs[1]);
    move(kTowelTouch);
    h->key(KeyCode::Back);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(v1().step, 4);
    EXPECT_EQ(v1().selectedTool, 1);
    EXPECT_FLOAT_EQ(slotAlpha(v1().dog, "Brush_Hair1"), 1.0f - 0.02f);
}

}  // namespace
}  // namespace pc::test
