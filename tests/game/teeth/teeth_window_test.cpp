// The teeth cleaning in a window of half the design size: the hints that
// point at the mouth and the completion burst are laid-out design points and
// land on the same part of the picture as in a full-size window; the
// suction's hint taps on the water wherever it is drawn.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/half_window.h"
#include "tests/game/teeth/teeth_fixture.h"

namespace pc::test {
namespace {

TEST_F(TeethTest, AtHalfTheDesignSizeHintsAndTheBurstLandOnTheirLaidOutPoints) {
    h->stage().view().setDesignSize(kHalfDesign);
    start();
    // The opener's pull and the spray's sweep run level across the mouth
    // (their height), and the magnifier's arrow hops above its point (its x).
    enum Check { Height, ArrowX };
    struct Case {
        int hint;
        Vec2 laidOut;
        Check check;
    };
    const Case cases[] = {{1, {500, 508.16f}, Height},
                          {2, {269, 453.47f}, Height},
                          {9, {399.36f, 465}, ArrowX}};
    for (const Case& c : cases) {
        v().Tool_Pick_Indication(c.hint);
        h->advance(0.55);
        const Vec2 want = half(c.laidOut);
        const Node* hand = TCV_Hand[1]->hand;
        switch (c.check) {
        case Height: EXPECT_FLOAT_EQ(hand->getPositionY(), want.y) << c.hint; break;
        case ArrowX: EXPECT_FLOAT_EQ(TCV_Hand[1]->arrow->getPositionX(), want.x) << c.hint; break;
        }
    }
    v().Tool_Pick_Indication(4);
    h->advance(0.55);
    const Rect water = v().Water->getBoundingBox();
    const Vec2 tap = TCV_Hand[1]->hand->getPosition();
    EXPECT_TRUE(water.containsPoint(tap));
    EXPECT_LE(tap.distance(Vec2(water.midX(), water.midY())), 3.0f);  // it trembles by 2
    v().View_Done();
    ASSERT_NE(TCV_Hand[6]->phaseBurst, nullptr);
    EXPECT_EQ(TCV_Hand[6]->phaseBurst->getPosition(), half(Vec2(512, 384)));
}

}  // namespace
}  // namespace pc::test
