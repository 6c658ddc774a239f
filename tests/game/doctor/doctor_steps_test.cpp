// The treatment steps, each played the way a child would: the hit on which a
// step finishes (not one earlier), one target per pick where the tool goes
// home after each, the plucker's grip, drop, regrip and park, the waiting
// injection, the first-hit tools and the stethoscope's offset.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/game/doctor/doctor_fixture.h"

namespace pc::test {
namespace {

TEST_F(DoctorTest, TheSprayFinishesOnItsFourthPimple) {
    start();
    pick(1);
    for (int p = 1; p <= 4; ++p) {
        // Away from every pimple: nothing.
        moveTo({700, 500});
        EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 25.0f * static_cast<float>(p - 1));
        moveOnto(v().Pimple[p]);
        EXPECT_EQ(v().Pimple[p]->getTag(), 1) << p;
        EXPECT_FALSE(v().Pimple[p]->isVisible()) << p;
        EXPECT_EQ(v().Carrying, p < 4) << p;
        // A sprayed pimple does not count again.
        if (p < 4) {
            moveOnto(v().Pimple[p]);
            EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 25.0f * static_cast<float>(p)) << p;
        }
    }
    // Finished: next tool 0.26 s later, not before.
    h->frames(14);
    EXPECT_EQ(v().Drag_Image->getTag(), -1);
    h->frames(2);
    EXPECT_EQ(v().Drag_Image->getTag(), 0);
    EXPECT_EQ(v().Panel_Item[1]->getOpacity(), 150);
}

TEST_F(DoctorTest, TheTubeCreamsOneSprayedPimplePerPick) {
    start();
    playUpTo(2);
    pick(2);
    moveOnto(v().Pimple[1]);
    EXPECT_EQ(v().Pimple[1]->getTag(), 2);
    EXPECT_FALSE(v().Carrying);
    EXPECT_EQ(timesOf("Tube_Cream_Apply.mp3").size(), 1u);
    // The same move again: the tube is no longer in hand.
    moveOnto(v().Pimple[2]);
    EXPECT_EQ(v().Pimple[2]->getTag(), 1);
    letGo();
    h->advance(0.45);
    EXPECT_FALSE(v().Sore[1]->isVisible());
    h->advance(0.6);
    EXPECT_TRUE(v().Panel_Item[2]->isVisible());
    // A creamed pimple is no target any more.
    pick(2);
    moveOnto(v().Pimple[1]);
    EXPECT_TRUE(v().Carrying);
    moveOnto(v().Pimple[2]);
    EXPECT_EQ(v().Pimple[2]->getTag(), 2);
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 50);
    letGo();
    for (int p = 3; p <= 4; ++p) {
        h->advance(1.2);
        pick(2);
        moveOnto(v().Pimple[p]);
        letGo();
    }
    // The last cream: next tool 0.95 s (57 frames) after the hit.
    h->frames(55);
    EXPECT_EQ(v().Drag_Image->getTag(), 0);
    h->frames(2);
    EXPECT_EQ(v().Drag_Image->getTag(), 1);
}

TEST_F(DoctorTest, ThePluckerGripsOnlyWithThePlateFreeAndDropsOnlyOverItsHand) {
    start();
    playUpTo(3);
    pick(3);
    h->advance(0.3);
    moveOnto(DV_Hand[1]->arrow);
    EXPECT_EQ(v().Thorn[1]->getOpacity(), 0);
    EXPECT_EQ(v().Held_Thorn, 1);
    EXPECT_EQ(v().Plate->getTag(), 1);
    // Over another thorn while one is held: no second grip.
    h->advance(0.3);
    EXPECT_EQ(DV_Hand[2]->arrow->getPosition(), Hand_Indication::kPark);
    moveTo({v().Thorn[2]->getPositionX() + 54, v().Thorn[2]->getPositionY() - 151});
    EXPECT_EQ(v().Thorn[2]->getOpacity(), 255);
    EXPECT_EQ(v().Held_Thorn, 1);
    // Let go while holding: the plucker waits where it took the thorn.
    letGo();
    EXPECT_FALSE(v().Carrying);
    h->advance(0.5);
    EXPECT_EQ(v().Drag_Image->getPosition(), v().Plucker_Return);
    EXPECT_FLOAT_EQ(DV_Hand[6]->hand->getPositionY(), v().Plucker_Return.y + 30);
    // A touch beside it does nothing; a touch on it takes it up again.
    h->press(700, 300);
    EXPECT_FALSE(v().Carrying);
    h->release(700, 300);
    const Vec2 on = centre(v().Drag_Image);
    h->press(on.x, on.y);
    EXPECT_TRUE(v().Carrying);
    h->frames(2);
    const Vec2 plate = centre(DV_Hand[1]->hand);
    moveTo({plate.x + 55, plate.y - 110});
    EXPECT_FALSE(v().Carrying);
    EXPECT_TRUE(v().Plate_Thorn[1]->isVisible());
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 20);
}

TEST_F(DoctorTest, APluckerLeftStillAfterADropGoesHomeAndStaysThere) {
    start();
    playUpTo(3);
    pick(3);
    pluckThorn(1);
    ASSERT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 20);
    letGo();
    h->advance(0.6 + 0.3 + 0.5);  // drop, park, home
    EXPECT_TRUE(v().Panel_Item[3]->isVisible());
    EXPECT_FALSE(v().Carrying);
    // A later press and move elsewhere cannot pull a hidden plucker about.
    const Vec2 parked = v().Drag_Image->getPosition();
    h->press(300, 300);
    moveTo({v().Thorn[2]->getPositionX() + 54, v().Thorn[2]->getPositionY() - 151});
    EXPECT_EQ(v().Drag_Image->getPosition(), parked);
    EXPECT_FALSE(v().Drag_Image->isVisible());
    h->release(300, 300);
    // Picked again, it goes on with the thorns left.
    pick(3);
    EXPECT_TRUE(v().Carrying);
    pluckThorn(2);
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 40);
}

TEST_F(DoctorTest, TheLastThornFinishesThePlucker) {
    start();
    playUpTo(3);
    pick(3);
    for (int t = 1; t <= 5; ++t) {
        if (t > 1) {
            h->advance(0.65);
            moveTo({500, 500});
        }
        pluckThorn(t);
        EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 20.0f * static_cast<float>(t)) << t;
    }
    EXPECT_EQ(v().Drag_Image->getTag(), 1);
    h->advance(0.6);
    EXPECT_EQ(v().Plate->getTag(), 2);
    h->advance(0.3);
    EXPECT_EQ(v().Drag_Image->getTag(), 2);
}

TEST_F(DoctorTest, TheEarBudFinishesWhenTheLastMarkIsClearNotByTheBar) {
    start();
    playUpTo(4);
    pick(4);
    int rubs = 0;
    for (int m = 1; m <= 5; ++m)
        while (v().Thorn_Mark[m]->getOpacity() != 0 && rubs < 1000) {
            Vec2 p = touchFor(v().Thorn_Mark[m]);
            moveTo({p.x + static_cast<float>(rubs % 2), p.y});
            ++rubs;
            if (m == 5 && v().Thorn_Mark[5]->getOpacity() == 3) {
                EXPECT_TRUE(v().Carrying);
                EXPECT_LT(v().Progress_Fill->getPercentage(), 99.7f);
            }
        }
    EXPECT_EQ(rubs, 5 * 85);
    EXPECT_FALSE(v().Carrying);
    // The rub sound repeats at most every 0.79 s.
    EXPECT_LE(timesOf("MP_towel_rub.mp3").size(), static_cast<size_t>(rubs / 47 + 1));
}

TEST_F(DoctorTest, EachEyeIsDrippedOnceAndTheNextToolFollowsAtOnce) {
    start();
    playUpTo(5);
    const size_t dropsBefore = timesOf("Water_Drop.mp3").size();
    pick(5);
    moveOnto(v().Eye[1]);
    EXPECT_EQ(v().Eye[1]->getTag(), 1);
    EXPECT_FALSE(v().Carrying);
    letGo();
    h->advance(2.2);
    EXPECT_EQ(v().Eye[1]->getOpacity(), 0);
    pick(5);
    moveOnto(v().Eye[1]);  // gone: no second drip
    EXPECT_TRUE(v().Carrying);
    moveOnto(v().Eye[2]);
    EXPECT_FALSE(v().Carrying);
    letGo();
    // The eye check comes 1.6 s after the hit and moves on at once.
    h->frames(94);
    EXPECT_EQ(v().Drag_Image->getTag(), 3);
    h->frames(1);
    EXPECT_EQ(v().Drag_Image->getTag(), 4);
    EXPECT_EQ(timesOf("Water_Drop.mp3").size() - dropsBefore, 4u);
}

TEST_F(DoctorTest, ABandageCoversOneCutPerPick) {
    start();
    playUpTo(6);
    for (int c = 1; c <= 4; ++c) {
        pick(6);
        moveOnto(v().Cut[c]);
        EXPECT_EQ(v().Cut[c]->getOpacity(), 0) << c;
        EXPECT_FALSE(v().Carrying) << c;
        EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 25.0f * static_cast<float>(c)) << c;
        EXPECT_EQ(v().Drag_Image->getTag(), 4) << c;
        letGo();
        EXPECT_TRUE(v().Bandage[c]->isVisible()) << c;
        h->advance(0.6);
    }
    EXPECT_EQ(v().Drag_Image->getTag(), 5);
}

TEST_F(DoctorTest, TheNeedleWaitsAtTheSpotUntilItIsTapped) {
    start();
    playUpTo(7);
    pick(7);
    h->advance(0.3);
    moveOnto(v().Injection_Spot);
    EXPECT_EQ(v().Injection_Spot->getTag(), 1);
    EXPECT_EQ(v().Panel_Item[7]->getOpacity(), 254);
    letGo();
    h->advance(0.3);
    EXPECT_FLOAT_EQ(v().Drag_Image->getPositionX(), 595);
    EXPECT_TRUE(v().Drag_Image->isVisible());
    // Elsewhere, and on the panel: nothing.
    h->tap(100, 600);
    const Vec2 item = centre(v().Panel_Item[7]);
    h->tap(item.x, item.y);
    EXPECT_EQ(v().Injection_Spot->getTag(), 1);
    const Vec2 needle = centre(v().Drag_Image);
    h->tap(needle.x, needle.y);
    EXPECT_EQ(v().Injection_Spot->getTag(), 2);
    EXPECT_EQ(timesOf("injection_sfx.mp3").size(), 1u);
    h->tap(needle.x, needle.y);  // a second tap while it injects: nothing more
    EXPECT_EQ(timesOf("injection_sfx.mp3").size(), 1u);
    h->advance(0.6 + 0.61 + 0.3);
    EXPECT_EQ(v().Drag_Image->getTag(), 6);
    EXPECT_EQ(v().Panel_Item[7]->getOpacity(), 150);
}

// Tools that finish on their first hit: (tool, the step's wait before the
// tool goes home).
struct FirstHit {
    int tool;
    double busy;
};

class DoctorFirstHitTest : public DoctorTest, public ::testing::WithParamInterface<FirstHit> {};

TEST_P(DoctorFirstHitTest, FinishesOnTheFirstHit) {
    const FirstHit c = GetParam();
    start();
    playUpTo(c.tool);
    pick(c.tool);
    h->advance(0.3);
    moveTo({700, 700});
    EXPECT_TRUE(v().Carrying);
    Node* target = c.tool == 8 || c.tool == 10 ? static_cast<Node*>(v().Lips)
                   : c.tool == 11              ? static_cast<Node*>(v().Bump)
                                               : static_cast<Node*>(DV_Hand[1]->arrow);
    moveOnto(target);
    EXPECT_FALSE(v().Carrying);
    letGo();
    h->advance(c.busy);
    EXPECT_EQ(v().Drag_Image->getTag(), c.tool - 2);
    h->advance(0.25 + 0.26 + 0.1);
    EXPECT_EQ(v().Drag_Image->getTag(), c.tool - 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, DoctorFirstHitTest,
                         ::testing::Values(FirstHit{8, 0.2 + 1.4 + 1.5}, FirstHit{9, 0.2 + 3},
                                           FirstHit{10, 0.5}, FirstHit{11, 0.2 + 2.5}));

TEST_F(DoctorTest, TheStethoscopeSitsOffTheFingerAndTheHeartBeatsTenTimes) {
    start();
    playUpTo(9);
    pick(9);
    const Vec2 at = centre(v().Panel_Item[9]);
    EXPECT_EQ(v().Drag_Image->getPosition(), Vec2(at.x - 360, at.y - 360));
    moveTo({500, 600});
    EXPECT_EQ(v().Drag_Image->getPosition(), Vec2(140, 240));
    h->advance(0.3);
    moveOnto(DV_Hand[1]->arrow);
    EXPECT_FALSE(v().Carrying);
    h->advance(0.25);
    EXPECT_FLOAT_EQ(v().Heart->getPositionX(), 81.92f);
    h->advance(3.5);
    EXPECT_EQ(timesOf("heart_beat_eft.mp3").size(), 10u);
    EXPECT_FLOAT_EQ(v().Heart->getPositionX(), 81.92f - 500);
}

TEST_F(DoctorTest, TheXrayWindowFollowsTheFingerAndTheBodyHidesWhenLetGo) {
    start();
    playUpTo(12);
    pick(12);
    EXPECT_TRUE(v().Xray_Body->isVisible());
    EXPECT_EQ(effectState("x-ray.mp3"), "playing");
    moveTo({300, 600});
    EXPECT_EQ(v().Xray_Window->getPosition(), Vec2(300, 600));
    letGo();
    EXPECT_EQ(effectState("x-ray.mp3"), "stopped");
    h->frames(14);
    EXPECT_TRUE(v().Xray_Body->isVisible());
    h->frames(2);
    EXPECT_FALSE(v().Xray_Body->isVisible());
    EXPECT_EQ(v().Xray_Window->getPosition(), pc::game::kFar);
}

}  // namespace
}  // namespace pc::test
