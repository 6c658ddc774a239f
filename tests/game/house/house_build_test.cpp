// Building: the opening, the walls and the roof pieces placed strictly in
// order, a piece let go off its place flying back, and the hand-over from the
// bottom panel to the roof thumbnails and then to the drill.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/scene/stage.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

// HM_Hand reads null once its scene is gone, so call this only while a scene is up.
Vec2 handAt() { return HM_Hand->hand->getPosition(); }

// Builds the scene itself because start() would run 1.8 s ahead and skip the opening this test
// steps through.
TEST_F(HouseTest, TheOpeningRaisesThePanelAndTakesTouchesFromOneAndAFifthSeconds) {
    h->run(House_Making::createScene());
    h->frames(1);
    view = h->findByType<House_Making>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(HM_Hand.get(), h->findByType<Hand_Indication>());
    EXPECT_FALSE(h->stage().events().isEnabled());
    EXPECT_FLOAT_EQ(v().Bottom_Panel->getPositionY(), 150 - 500);
    h->advance(0.2 + 0.5);
    EXPECT_FLOAT_EQ(v().Bottom_Panel->getPositionY(), 150);
    // Comparing the whole list checks the count as well as the time: a second play of the sound
    // would fail it too.
    EXPECT_EQ(timesOf("Panel_Entry.mp3"), std::vector<double>{0.2});
    // Blocked for the first second, by the control panel and by Enter_Effect.
    h->advance(0.25);  // 0.95 s
    EXPECT_FALSE(h->stage().events().isEnabled());
    h->advance(0.1);
    EXPECT_TRUE(h->stage().events().isEnabled());
    h->advance(0.7);  // item 5 pops from 1.5 s for 0.2 s
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(v().Home_Panel_Item[k]->getScale(), 1) << k;
    // The hint taps on item 1 itself, no shift.
    EXPECT_EQ(handAt(), House_Making::kPanelItem[1]);
    // The dog waits 500 to the left of 187.39, the x it reaches once the colouring is done.
    EXPECT_FLOAT_EQ(v().dog->getPositionX(), 187.39f - 500);
}

TEST_F(HouseTest, WallItemsAreTakenOnlyInOrder) {
    start();
    // Wall 1 is the next one due, so each of these presses must leave its item in the panel. The
    // release inside the loop ends one press before the next begins.
    for (int k : {2, 3, 5}) {
        press(centre(v().Home_Panel_Item[k]));
        EXPECT_FALSE(v().Dragging) << k;
        EXPECT_TRUE(v().Home_Panel_Item[k]->isVisible()) << k;
        letGo();
    }
    placeWall(1);
    press(centre(v().Home_Panel_Item[3]));
    EXPECT_FALSE(v().Dragging);
    letGo();
    press(centre(v().Home_Panel_Item[2]));
    EXPECT_TRUE(v().Dragging);
    EXPECT_FALSE(v().Home_Panel_Item[2]->isVisible());
    EXPECT_EQ(v().Drag_Image->resourceName(), "HM_Home_Wood_2.png");
}

// A finger wide about the outline's middle, and never where another
// outline's middle is nearer (the fourth's, below and right of the first's),
// though the squares of 30 it was first laid out with still place it there.
TEST_F(HouseTest, AWallIsPlacedWithinAFingerOfItsOutlineUnlessAnotherIsNearer) {
    struct Case {
        Vec2 off;
        bool placed;
    };
    const Case cases[] = {{{44, 0}, true},    {{0, -44}, true},  {{46, 0}, false},  {{-40, 46}, false},
                          {{22, -36}, false}, {{29, -29}, true}, {{-29, 29}, true}};
    for (const Case& c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        start();
        press(centre(v().Home_Panel_Item[1]));
        EXPECT_GT(v().Wall_Outline[1]->getNumberOfRunningActions(), 0u);  // blinking
        moveTo(House_Making::kWallOutline[1] + c.off);
        EXPECT_EQ(v().Counter(), c.placed ? 1 : 0) << c.off.x << "," << c.off.y;
        EXPECT_EQ(v().Dragging, !c.placed);
        if (c.placed) {
            EXPECT_EQ(v().Wall_Outline[1]->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(v().Wall_Outline[1]->getOpacity(), 255);
            EXPECT_EQ(v().Wall_Outline[1]->resourceName(), "HM_Home_Wood_1.png");
            EXPECT_EQ(v().Home_Panel_Item[1]->getOpacity(), 150);
            EXPECT_TRUE(v().Home_Panel_Item[1]->isVisible());
            EXPECT_EQ(v().Drag_Image->getPosition(), pc::game::kFar);
            EXPECT_EQ(timesOf("Puzzle_Put.mp3").size(), 1u);
            // Moving on after the drop changes nothing.
            moveTo(House_Making::kWallOutline[1]);
            EXPECT_EQ(v().Counter(), 1);
        }
        letGo();
    }
}

TEST_F(HouseTest, AWallLetGoOffItsOutlineFliesBackAndIsPointedAtAgain) {
    start();
    press(centre(v().Home_Panel_Item[1]));
    moveTo(House_Making::kWallOutline[1] + Vec2(60, 0));
    letGo();
    EXPECT_FALSE(v().Dragging);
    EXPECT_EQ(v().Wall_Outline[1]->getOpacity(), 0);
    EXPECT_EQ(v().Wall_Outline[1]->getNumberOfRunningActions(), 0u);
    // Touches are ignored while it flies.
    press(centre(v().Home_Panel_Item[1]));
    EXPECT_FALSE(v().Dragging);
    letGo();
    // The flight home takes 0.25 s. The press and release above have each used a frame of 1/60 s,
    // so only the rest is advanced here.
    h->advance(0.25 - 2.0 / 60);
    EXPECT_EQ(v().Drag_Image->getPosition(), v().Home_Panel_Item[1]->getPosition());
    EXPECT_FALSE(v().Drag_Image->isVisible());
    EXPECT_TRUE(v().Home_Panel_Item[1]->isVisible());
    EXPECT_EQ(v().Counter(), 0);
    h->advance(1.0);
    EXPECT_EQ(handAt(), House_Making::kPanelItem[1] + Vec2(15, 25));
    placeWall(1);
    EXPECT_EQ(v().Counter(), 1);
}

TEST_F(HouseTest, TheFifthWallSendsThePanelAwayAndOffersTheRoof) {
    start();
    for (int k = 1; k <= 4; ++k) placeWall(k);
    EXPECT_EQ(v().Counter(), 4);
    press(centre(v().Home_Panel_Item[5]));
    moveTo(wallTouch(5));
    const double dropped = h->time();
    letGo();
    EXPECT_EQ(v().Counter(), 6);
    EXPECT_EQ(v().getTag(), 6);
    h->advance(1.0);
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(v().Roof_Thumb[c]->isVisible()) << c;
    h->advance(1.0 - 1.0 / 60);
    EXPECT_FLOAT_EQ(v().Bottom_Panel->getPositionY(), 150 - 500);
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(v().Home_Panel_Item[k]->getPositionY(), House_Making::kPanelItem[k].y - 500);
    EXPECT_EQ(handAt(), House_Making::kRoofThumb[1]);
    h->advance(0.3);  // the last thumbnail's pop ends 2.3 s after the drop
    for (int c = 1; c <= 4; ++c) EXPECT_FLOAT_EQ(v().Roof_Thumb[c]->getScale(), 1) << c;
    EXPECT_NEAR(timesOf("Panel_Entry.mp3").back(), dropped + 1.0, 1e-6);
}

TEST_F(HouseTest, RoofPiecesGoInOrderRaisedByTheirShiftAndTheDrillFollows) {
    start();
    playUntil(6);
    h->advance(2.6);
    press(centre(v().Roof_Thumb[2]));
    EXPECT_FALSE(v().Dragging);
    letGo();
    press(centre(v().Roof_Thumb[1]));
    ASSERT_TRUE(v().Dragging);
    // The piece rides 70 above the finger: right on the place it is not placed.
    moveTo(House_Making::kRoofPlace[1] + Vec2(0, -150));
    EXPECT_EQ(v().Counter(), 6);
    moveTo(roofTouch(1));
    EXPECT_EQ(v().Counter(), 7);
    EXPECT_EQ(v().Roof_Piece[1]->getOpacity(), 255);
    EXPECT_EQ(v().Roof_Thumb[1]->getOpacity(), 150);
    EXPECT_FALSE(v().Roof_Thumb[1]->isVisible());
    letGo();
    for (int c = 2; c <= 3; ++c) placeRoof(c);
    EXPECT_EQ(v().Counter(), 9);
    EXPECT_FLOAT_EQ(v().Drill->getPositionX(), 1200);
    placeRoof(4);
    EXPECT_EQ(v().Counter(), 11);
    h->advance(1.0 + 1.0 / 60);
    EXPECT_EQ(v().Drill->getPosition(), House_Making::kToolHome);
    EXPECT_EQ(handAt(), House_Making::kToolHome);
}

// The same for the roof: the second piece's place is 84 from the third's.
TEST_F(HouseTest, ARoofPieceIsPlacedWithinAFingerOfItsPlaceUnlessAnotherIsNearer) {
    struct Case {
        Vec2 off;  // of the carried piece's middle from its place
        bool placed;
    };
    const Case cases[] = {{{-44, 0}, true}, {{0, 44}, true}, {{0, -46}, false}, {{40, -20}, false}};
    for (const Case& c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        start();
        playUntil(7);
        h->advance(1.1);
        press(centre(v().Roof_Thumb[2]));
        ASSERT_TRUE(v().Dragging);
        // The piece rides 70 above the finger.
        moveTo(screen(House_Making::kRoofPlace[2] + c.off - Vec2(0, 70)));
        EXPECT_EQ(v().Counter(), c.placed ? 8 : 7) << c.off.x << "," << c.off.y;
        letGo();
    }
}

TEST_F(HouseTest, ARoofPieceLetGoAwayReturnsToItsThumbnail) {
    start();
    playUntil(6);
    h->advance(2.6);
    press(centre(v().Roof_Thumb[1]));
    moveTo({100, 900});
    letGo();
    EXPECT_EQ(v().Roof_Piece[1]->getOpacity(), 0);
    h->advance(0.3);
    EXPECT_TRUE(v().Roof_Thumb[1]->isVisible());
    EXPECT_EQ(v().Roof_Thumb[1]->getOpacity(), 255);
    h->advance(2.0);
    EXPECT_EQ(handAt(), House_Making::kRoofThumb[1]);
    placeRoof(1);
    EXPECT_EQ(v().Counter(), 7);
}

}  // namespace
}  // namespace pc::test
