// The tools that do not wear dirt: the water suction that drains by itself,
// the magnifier with its germ close-up, the tooth caps and the finish of the
// activity through the control panel.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/teeth/teeth_fixture.h"

namespace pc::test {
namespace {

TEST_F(TeethTest, SuctionDrainsAndReturnsByItself) {
    start();
    playUpTo(4);
    pick(4);
    rub(v().Water);
    EXPECT_FALSE(v().Tool_In_Hand);
    EXPECT_EQ(timesOf("Sink_Water_Pour.mp3").size(), 1u);
    // Letting go at once changes nothing.
    letGo();
    EXPECT_FLOAT_EQ(v().Drag_Tool->getPositionX(), 580);
    EXPECT_FLOAT_EQ(v().Drag_Tool->getPositionY(), 30);
    h->advance(1.75 - 2.0 / 60);
    EXPECT_FLOAT_EQ(v().Drag_Tool->getPositionX(), 580);
    h->frames(3);
    EXPECT_FLOAT_EQ(v().Water->getScale(), 0);
    EXPECT_NE(v().Drag_Tool->getPositionX(), 580);  // on its way home
    EXPECT_EQ(v().Drag_Tool->getTag(), 2);
    h->advance(0.5);
    EXPECT_EQ(v().Drag_Tool->getTag(), 3);
    // The praise burst came 1.75 s after the hit, with its sparkle.
    EXPECT_FALSE(timesOf("Sparkle_SFx.mp3").empty());
}

TEST_F(TeethTest, MagnifierOpensTheCloseUpAndTheGermsMustAllGo) {
    start();
    playUpTo(9);
    pick(9);
    // Before the arrow appears (0.2 s) there is nothing to meet where it will be.
    moveTo({399.36f - 5, 480 - 25});
    EXPECT_TRUE(v().Tool_In_Hand);
    h->advance(0.3);
    rub(TCV_Hand[1]->arrow);
    EXPECT_FALSE(v().Tool_In_Hand);
    EXPECT_EQ(v().Zoom_Layer->getTag(), 1);
    letGo();
    h->advance(0.3);
    EXPECT_EQ(v().Zoom_Layer->getOpacity(), 255);
    EXPECT_EQ(v().Zoom_Layer->getPosition(), Vec2(0, 0));

    // The tray is out of reach while the close-up is open.
    for (int k = 1; k <= 2; ++k) {
        Vec2 c = centre(v().Insect[k]);
        h->tap(c.x, c.y);
    }
    EXPECT_EQ(v().Insect[1]->getOpacity(), 254);
    EXPECT_EQ(v().Insect[2]->getOpacity(), 254);
    EXPECT_EQ(timesOf("kill_germs_3.mp3").size(), 2u);
    h->advance(0.5);
    EXPECT_EQ(v().Zoom_Layer->getTag(), 1);
    Vec2 c = centre(v().Insect[3]);
    h->tap(c.x, c.y);
    h->advance(0.3);
    EXPECT_EQ(v().Zoom_Layer->getTag(), 2);
    h->advance(0.4);
    EXPECT_EQ(v().Drag_Tool->getTag(), 8);
    EXPECT_EQ(v().Zoom_Layer->getPosition(), pc::game::kFar);
}

TEST_F(TeethTest, CapsGoOnlyOnTheirOwnToothAndFinishTheActivity) {
    start();
    playUpTo(10);
    pick(10);
    letGo();
    h->advance(0.4);
    EXPECT_EQ(v().Teeth_Layer->getTag(), 1);
    // The hand taps on the first cap to place.
    EXPECT_EQ(TCV_Hand[1]->hand->getPosition(), v().Teeth_Panel_Teeth[1]->getPosition());
    EXPECT_EQ(TCV_Hand[1]->hand->getOpacity(), 255);

    // Panel 1's cap dropped on tooth 2: nothing, and it goes back.
    Vec2 p1 = centre(v().Teeth_Panel_Teeth[1]);
    h->press(p1.x, p1.y);
    EXPECT_TRUE(v().Tool_In_Hand);
    EXPECT_FALSE(v().Teeth_Panel_Teeth[1]->isVisible());
    moveTo(centre(v().Teeth_Popup[2]));
    EXPECT_EQ(v().Teeth_Popup[2]->getOpacity(), 255);
    EXPECT_FALSE(v().Teeth_Popup[2]->isVisible());
    letGo();
    h->advance(0.5);
    EXPECT_TRUE(v().Teeth_Panel_Teeth[1]->isVisible());

    for (int k = 1; k <= 2; ++k) {
        Vec2 p = centre(v().Teeth_Panel_Teeth[k]);
        h->press(p.x, p.y);
        moveTo(centre(v().Teeth_Popup[k]));
        EXPECT_EQ(v().Teeth_Popup[k]->getOpacity(), 254) << k;
        EXPECT_TRUE(v().Teeth_Popup[k]->isVisible()) << k;
        letGo();
        h->advance(0.3);
    }
    EXPECT_EQ(v().Teeth_Layer->getTag(), 2);
    EXPECT_EQ(v().Drag_Tool->getTag(), 9);
    EXPECT_TRUE(TCV_stn->nextMenu->isVisible());
    EXPECT_FLOAT_EQ(TCV_stn->nextMenu->getPositionX(), 700);
    EXPECT_FALSE(v().Mouth->isVisible());
    EXPECT_FALSE(v().Teeth_Popup[1]->isVisible());
    ASSERT_NE(TCV_Hand[6]->phaseBurst, nullptr);
    h->advance(0.6);
    EXPECT_FALSE(timesOf("View_Complete_Sfx.mp3").empty());
    h->advance(1.0);
    EXPECT_FLOAT_EQ(v().Tray->getPositionY(), 95 - 500);
}

}  // namespace
}  // namespace pc::test
