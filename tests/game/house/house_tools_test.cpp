// The drill, the nails and the hammer: targets in any order, a target done
// never matched again, touches ignored while a tool animates home, missed
// drops flying back, each tool handing over to the next, and every hammer
// spot on the screen.
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/hand_indication.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

using game::pictureToSpace;

constexpr float kWidth = 768;

class HouseToolsTest : public HouseTest {
protected:
    // The stage `counter` is on and its tool at home.
    void reach(int counter) {
        start();
        playUntil(counter);
        h->advance(1.3);
    }
};

TEST_F(HouseToolsTest, TheDrillDrillsTheMarkersInAnyOrderEachOnce) {
    reach(11);
    press(centre(v().Drill));
    ASSERT_TRUE(v().Dragging);
    for (Sprite* m : v().Drill_Marker) EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(v().Drill->isVisible());
    moveTo(drillTouch(5) + Vec2(60, 0));
    EXPECT_EQ(v().Counter(), 11);
    moveTo(drillTouch(5));
    EXPECT_EQ(v().Counter(), 12);
    EXPECT_EQ(v().Drill_Marker[5]->getOpacity(), 0);
    for (Sprite* m : v().Drill_Marker) EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(timesOf("Drill_sfx.mp3").size(), 1u);
    letGo();
    // The drill works, then goes home; touches meanwhile do nothing.
    h->advance(0.1);
    EXPECT_EQ(v().Drag_Image->resourceName(), "HM_Drill_Tool_Use_2.png");
    press(House_Making::kToolHome);
    EXPECT_FALSE(v().Dragging);
    letGo();
    h->advance(0.9);
    EXPECT_FLOAT_EQ(v().Hole[5]->getScale(), 1);
    EXPECT_TRUE(v().Drill->isVisible());
    EXPECT_EQ(v().Drag_Image->getNumberOfRunningActions(), 0u);

    // The drilled marker is not matched again: the drill flies home.
    press(centre(v().Drill));
    moveTo(drillTouch(5));
    EXPECT_EQ(v().Counter(), 12);
    letGo();
    h->advance(0.3);
    EXPECT_EQ(v().Drag_Image->getPosition(), House_Making::kToolHome);
    EXPECT_TRUE(v().Drill->isVisible());
    for (int i : {2, 0, 4, 1, 3}) drillHole(i);
    EXPECT_EQ(v().Counter(), 18);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v().Hole[i]->getScale(), 1) << i;
}

TEST_F(HouseToolsTest, TheSixthHoleSendsTheDrillAwayAndBringsTheNails) {
    reach(11);
    for (int i = 0; i < 5; ++i) drillHole(i);
    press(centre(v().Drill));
    moveTo(drillTouch(5));
    letGo();
    EXPECT_EQ(v().Counter(), 18);
    h->advance(1.3);
    EXPECT_FLOAT_EQ(v().Drill->getPositionX(), 1200);
    EXPECT_EQ(v().Nail_Tool->getPosition(), House_Making::kToolHome);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v().Pile_Nail[i]->getPosition(), House_Making::kPileSpot[i]) << i;
        EXPECT_EQ(v().Drill_Marker[i]->getOpacity(), 255) << i;
    }
    EXPECT_EQ(HM_Hand->hand->getPosition(), House_Making::kToolHome);
}

TEST_F(HouseToolsTest, NailsGoOnTheirPlacesInAnyOrderAndAMissReturnsToThePile) {
    reach(18);
    press(centre(v().Nail_Tool));
    EXPECT_EQ(v().Nail_Tool->getOpacity(), 254);
    EXPECT_FALSE(v().Pile_Nail[0]->isVisible());
    moveTo({100, 100});
    letGo();
    h->advance(0.3);
    EXPECT_EQ(v().Drag_Image->getPosition(), House_Making::kPileSpot[0]);
    EXPECT_TRUE(v().Pile_Nail[0]->isVisible());
    EXPECT_EQ(v().Nail_Tool->getOpacity(), 255);

    setNail(3);
    EXPECT_EQ(v().Counter(), 19);
    EXPECT_TRUE(v().Nail[3]->isVisible());
    EXPECT_EQ(v().Drill_Marker[3]->getOpacity(), 0);
    EXPECT_EQ(timesOf("Nail_Attach.mp3").size(), 1u);
    h->advance(0.25);
    EXPECT_FLOAT_EQ(v().Nail[3]->getRotation(), 30);
    // A nail already set is not matched again.
    press(centre(v().Nail_Tool));
    EXPECT_FALSE(v().Pile_Nail[1]->isVisible());
    moveTo(nailTouch(3));
    EXPECT_EQ(v().Counter(), 19);
    letGo();
    h->advance(0.3);
    for (int i : {5, 0, 4, 1}) setNail(i);
    EXPECT_EQ(v().Counter(), 23);
    setNail(2);
    EXPECT_EQ(v().Counter(), 25);
    h->advance(1.3);
    EXPECT_FLOAT_EQ(v().Nail_Tool->getPositionX(), 1200);
    EXPECT_EQ(v().Hammer->getPosition(), House_Making::kToolHome);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v().Pile_Nail[i]->getPositionX(), House_Making::kPileSpot[i].x + 500);
}

TEST_F(HouseToolsTest, EachNailTakesTwoBlowsAndADrivenNailIsNotHitAgain) {
    reach(25);
    press(centre(v().Hammer));
    ASSERT_TRUE(v().Dragging);
    EXPECT_EQ(v().Drag_Image->getAnchorPoint(), Vec2(1.0f, 0.1f));
    h->frames(1);
    // The hint points at the first nail not yet driven.
    EXPECT_EQ(HM_Hand->hand->getPosition(), House_Making::kHole[0] + Vec2(10, 25));
    moveTo(hammerTouch(2));
    EXPECT_EQ(v().Counter(), 26);
    EXPECT_EQ(v().Nail[2]->getOpacity(), 254);
    EXPECT_EQ(v().Drag_Image->getPosition(), House_Making::kHammerSpot[2]);
    letGo();
    h->advance(0.3);
    EXPECT_EQ(v().Nail[2]->resourceName(), "HM_Nail_2.png");
    h->advance(0.3);
    EXPECT_EQ(v().Nail[2]->resourceName(), "HM_Nail_3.png");
    EXPECT_EQ(timesOf("HammerTap.mp3").size(), 2u);
    h->advance(0.6);
    EXPECT_TRUE(v().Hammer->isVisible());

    press(centre(v().Hammer));
    moveTo(hammerTouch(2));
    EXPECT_EQ(v().Counter(), 26);
    letGo();
    h->advance(0.3);
    EXPECT_TRUE(v().Hammer->isVisible());
    EXPECT_EQ(timesOf("HammerTap.mp3").size(), 2u);
}

// Laid out as first drawn, the last spot stood at x 805, past the right edge.
TEST_F(HouseToolsTest, EveryHammerSpotIsOnScreenAndItsHammerFaceLandsOnItsNailsHead) {
    reach(25);
    for (int i = 0; i < 6; ++i) {
        const Vec2 spot = House_Making::kHammerSpot[i];
        EXPECT_GE(spot.x, 0) << i;
        EXPECT_LE(spot.x, kWidth) << i;
        // The finger that drives nail i is on the screen too.
        EXPECT_LE(hammerTouch(i).x, kWidth) << i;
    }
    for (int i : {5, 4, 3, 2, 1, 0}) {
        press(centre(v().Hammer));
        moveTo(hammerTouch(i));
        // Standing at its spot, the hammer's face (the point its drop test
        // uses) is on the nail's head: the bar at the top of the leaning nail.
        ASSERT_EQ(v().Drag_Image->getPosition(), House_Making::kHammerSpot[i]);
        const Vec2 face = pictureToSpace(&v(), v().Drag_Image, House_Making::kHammerFace);
        const Vec2 head = pictureToSpace(&v(), v().Nail[i], Vec2(15, 54.5f));
        EXPECT_LT(face.distance(head), 12) << i;
        letGo();
        h->advance(1.2);
    }
    EXPECT_EQ(v().Counter(), 32);
}

TEST_F(HouseToolsTest, TheLastNailBringsThePaintToolAndItsHint) {
    reach(25);
    for (int i = 0; i < 5; ++i) driveNail(i);
    press(centre(v().Hammer));
    moveTo(hammerTouch(5));
    letGo();
    EXPECT_EQ(v().Counter(), 32);
    h->advance(1.3);
    EXPECT_FLOAT_EQ(v().Hammer->getPositionX(), 1200);
    EXPECT_EQ(v().Paint_Tool->getPosition(), House_Making::kToolHome);
    // The hammer's leaving hides the hand; the paint tool is pointed at after.
    EXPECT_EQ(HM_Hand->hand->getPosition(), House_Making::kToolHome);
    EXPECT_EQ(HM_Hand->hand->getOpacity(), 255);
}

}  // namespace
}  // namespace pc::test
