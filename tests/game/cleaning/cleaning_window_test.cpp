// The room in a window of half the design size: the completion burst comes
// from the mended photo frame, a laid-out design point, and lands where it
// does in a full-size window.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/half_window.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace pc::test {
namespace {

TEST_F(CleaningTest, AtHalfTheDesignSizeTheCompletionBurstLandsOnThePhotoFrame) {
    h->stage().view().setDesignSize(kHalfDesign);
    start();
    room->View_Done();
    ASSERT_NE(CR_Hand[7]->phaseBurst, nullptr);
    EXPECT_EQ(CR_Hand[7]->phaseBurst->getPosition(), half(Vec2(344, 858)));
    EXPECT_EQ(CR_Hand[7]->phaseBurst->getPosition(), r().Photo_Frame->getPosition());
}

}  // namespace
}  // namespace pc::test
