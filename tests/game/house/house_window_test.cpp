// The house in a window of half the design size: the tools' home, the pile
// of nails, the hammer's striking spots, the hints at them and the final
// burst are laid-out design points, so each lands on the same part of the
// picture as in a full-size window.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/half_window.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

TEST_F(HouseTest, AtHalfTheDesignSizeToolsHintsAndBurstsLandOnTheirLaidOutPoints) {
    h->stage().view().setDesignSize(kHalfDesign);
    start();
    const Vec2 home = half(House_Making::kToolHome);

    // Each stage in turn, with a look at what it brings in.
    for (int k = 1; k <= 5; ++k) placeWall(k);
    h->advance(2.6);  // panel out, roof thumbnails in
    for (int c = 1; c <= 4; ++c) placeRoof(c);
    ASSERT_EQ(v().Counter(), 11);
    h->advance(1.1);  // the drill comes in
    EXPECT_EQ(v().Drill->getPosition(), home);
    EXPECT_EQ(HM_Hand->hand->getPosition(), home);

    for (int i = 0; i < 6; ++i) drillHole(i);
    ASSERT_EQ(v().Counter(), 18);
    h->advance(1.3);  // the nail tool and the pile come in
    EXPECT_EQ(v().Nail_Tool->getPosition(), home);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v().Pile_Nail[i]->getPosition(), half(House_Making::kPileSpot[i])) << i;

    for (int i = 0; i < 6; ++i) setNail(i);
    ASSERT_EQ(v().Counter(), 25);
    h->advance(1.3);  // the hammer comes in
    EXPECT_EQ(v().Hammer->getPosition(), home);
    press(centre(v().Hammer));
    h->frames(1);
    EXPECT_EQ(HM_Hand->hand->getPosition(), half(House_Making::kHole[0]) + Vec2(10, 25));
    moveTo(hammerTouch(0));
    letGo();
    EXPECT_EQ(v().Drag_Image->getPosition(), half(House_Making::kHammerSpot[0]));

    v().View_Done();
    ASSERT_NE(HM_Hand->phaseBurst, nullptr);
    EXPECT_EQ(HM_Hand->phaseBurst->getPosition(), half(Vec2(384, 512)));
}

}  // namespace
}  // namespace pc::test
