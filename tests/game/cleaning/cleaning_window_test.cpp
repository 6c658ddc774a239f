// The room in a window of half the design size: the completion burst is a
// laid-out design point and lands where it does in a full-size window.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "tests/game/half_window.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace pc::test {
namespace {

TEST_F(CleaningTest, AtHalfTheDesignSizeTheCompletionBurstLandsOnItsLaidOutPoint) {
    h->stage().view().setDesignSize(kHalfDesign);
    start();
    room->View_Done();
    ASSERT_NE(CR_Hand[7]->phaseBurst, nullptr);
    EXPECT_EQ(CR_Hand[7]->phaseBurst->getPosition(), half(Vec2(512, 384)));
}

}  // namespace
}  // namespace pc::test
