// The doctor in a window of half the design size: every place it points at
// or bursts on is a laid-out design point, so each lands on the same part of
// the picture as in a full-size window.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/half_window.h"
#include "tests/game/doctor/doctor_fixture.h"

namespace pc::test {
namespace {

TEST_F(DoctorTest, AtHalfTheDesignSizeHintsAndBurstsLandOnTheirLaidOutPoints) {
    h->stage().view().setDesignSize(kHalfDesign);
    start();

    v().Tool_Pick_Indication(9);  // the stethoscope's arrow at the heart
    h->advance(0.25);
    const Vec2 heart = half(Vec2(373.76f, 426.6f));
    EXPECT_FLOAT_EQ(DV_Hand[1]->arrow->getPositionX(), heart.x);
    EXPECT_NEAR(DV_Hand[1]->arrow->getPositionY(), heart.y, 5) << "within the arrow's hop";

    v().Tool_Pick_Indication(12);  // the x-ray's ring
    h->frames(1);
    EXPECT_EQ(DV_Hand[1]->ring->getPosition(), half(Vec2(459.78f, 350.25f)));

    // A thorn held over the plate: the tap that takes the plucker up again
    // points at the plate, and the drop parks the plucker above it.
    v().Selected_Tool = 3;
    v().Plate->setTag(1);
    v().Drag_Image->setTag(1);
    v().Drag_Image->setTexture("DV_Panel_Use_3_1.png");
    v().Drag_Image->setVisible(true);
    v().Drag_Image->setPosition(Vec2(150, 150));
    h->press(150, 150);
    ASSERT_TRUE(v().Carrying);
    h->frames(1);
    const Vec2 hand = DV_Hand[1]->hand->getPosition();
    EXPECT_EQ(hand, half(Vec2(630, 606)));
    h->move(hand.x, hand.y);  // the finger where the hand points
    ASSERT_FALSE(v().Carrying) << "dropped on the hand";
    h->frames(1);
    EXPECT_EQ(v().Drag_Image->getPosition(), half(Vec2(630, 660)));
    h->release(hand.x, hand.y);

    v().View_Done();
    ASSERT_NE(DV_Hand[6]->phaseBurst, nullptr);
    EXPECT_EQ(DV_Hand[6]->phaseBurst->getPosition(), half(Vec2(512, 384)));
}

}  // namespace
}  // namespace pc::test
