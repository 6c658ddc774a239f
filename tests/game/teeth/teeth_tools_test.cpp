// Each wearing tool played the way a child does: one move a frame over its
// targets until the tool finishes. The tool must finish on the move that
// cleans the last target, not one earlier, with the bar where its steps put
// it; then the next tool is offered.
#include <cmath>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/game/teeth/teeth_fixture.h"

namespace pc::test {
namespace {

struct WearCase {
    int item;
    int tag;          // Drag_Tool's tag while the tool works
    int hits;         // moves that finish it
    double step;      // bar gain per hit
    const char* sound;
};

const WearCase kWear[] = {
    {2, 0, 85, 1.176, "spray.mp3"},
    {3, 1, 153, 0.654, "MP_towel_rub.mp3"},
    {5, 3, 8, 12.5, "nail_clipper.mp3"},
    {6, 4, 204, 0.49, "MP_towel_rub.mp3"},
    {7, 5, 102, 0.98, "brush.mp3"},
    {8, 6, 3, 33.333, "Laser_sfx.mp3"},
};

void PrintTo(const WearCase& c, std::ostream* os) { *os << "item " << c.item; }

class TeethWear : public TeethTest, public ::testing::WithParamInterface<WearCase> {};

TEST_P(TeethWear, FinishesOnTheLastHitAndOffersTheNextTool) {
    const WearCase& c = GetParam();
    start();
    playUpTo(c.item);
    ASSERT_EQ(v().Drag_Tool->getTag(), c.tag);
    const double before = h->time();

    // Every hit but the last: the tool is still in hand and the bar holds
    // the sum of the steps so far.
    const int moves = playTool(c.item);
    EXPECT_EQ(moves, c.hits);
    EXPECT_FALSE(v().Tool_In_Hand);
    EXPECT_EQ(v().Drag_Tool->getTag(), c.tag + 1);
    EXPECT_EQ(v().Panel_Item[c.item]->getOpacity(), 150);
    EXPECT_TRUE(v().Item_Enabled[c.item + 1]);
    EXPECT_EQ(v().Panel_Item[c.item + 1]->getColor(), Color3B(255, 255, 255));
    // The bar left full.
    EXPECT_FLOAT_EQ(v().Progress_Bar->getPercentage(), 100);
    EXPECT_FLOAT_EQ(v().Progress_Back->getPositionY(), 1500);
    EXPECT_FALSE(timesOf(c.sound).empty());
    EXPECT_GE(timesOf(c.sound).back(), before);
}

INSTANTIATE_TEST_SUITE_P(Tools, TeethWear, ::testing::ValuesIn(kWear),
                         [](const auto& info) { return "item" + std::to_string(info.param.item); });

// One hit short of the end the tool is still working and the bar reads the
// sum of the steps (double precision, stored as float).
TEST_F(TeethTest, OneHitShortOfTheEndTheToolStillWorks) {
    start();
    playUpTo(2);
    pick(2);
    for (int i = 0; i < 84; ++i) rub(v().Spray_Dirt);
    EXPECT_TRUE(v().Tool_In_Hand);
    EXPECT_EQ(v().Spray_Dirt->getOpacity(), 3);
    float expect = 0;
    for (int i = 0; i < 84; ++i) expect = static_cast<float>(static_cast<double>(expect) + 1.176);
    EXPECT_FLOAT_EQ(v().Progress_Bar->getPercentage(), expect);
    EXPECT_LT(expect, 99.0f);
    rub(v().Spray_Dirt);
    EXPECT_FALSE(v().Tool_In_Hand);
    EXPECT_EQ(v().Spray_Dirt->getOpacity(), 0);
}

TEST_F(TeethTest, SprayLoopsItsSoundWhileInHandAndStopsItWhenHome) {
    start();
    playUpTo(2);
    pick(2);
    EXPECT_TRUE(effectLooping("spray.mp3"));
    EXPECT_EQ(effectState("spray.mp3"), "playing");
    rub(v().Spray_Dirt);
    letGo();
    EXPECT_EQ(effectState("spray.mp3"), "stopped");
}

TEST_F(TeethTest, CottonFinishesOnlyWhenTheBarHoldsAtTheTop) {
    start();
    playUpTo(3);
    pick(3);
    for (int k = 1; k <= 3; ++k)
        while (v().Blood[k]->getOpacity() > (k == 3 ? 5 : 0)) rub(v().Blood[k]);
    EXPECT_TRUE(v().Tool_In_Hand);
    EXPECT_LT(v().Progress_Bar->getPercentage(), 100.0f);
    rub(v().Blood[3]);
    EXPECT_FALSE(v().Tool_In_Hand);
    EXPECT_EQ(v().Blood[3]->getOpacity(), 0);
}

TEST_F(TeethTest, RubSoundsNeverPileUp) {
    start();
    playUpTo(3);
    const double t0 = h->time();
    playTool(3);
    auto rubs = timesOf("MP_towel_rub.mp3");
    ASSERT_GE(rubs.size(), 3u);
    for (size_t i = 1; i < rubs.size(); ++i) {
        EXPECT_GE(rubs[i] - rubs[i - 1], 0.79 - 1e-6);
        EXPECT_LE(rubs[i] - rubs[i - 1], 0.79 + 2.0 / 60);
    }
    EXPECT_GE(rubs.front(), t0);
}

TEST_F(TeethTest, BrushOutsideItsBandsDoesNothing) {
    start();
    playUpTo(7);
    pick(7);
    const double t0 = h->time();
    for (float y : {555.0f, 633.0f, 330.0f, 440.0f}) {
        Vec2 p = touchFor(v().Yellow_Teeth[1]);
        moveTo({p.x, y});
    }
    EXPECT_EQ(v().Yellow_Teeth[1]->getOpacity(), 255);
    EXPECT_EQ(v().Yellow_Teeth[2]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(v().Progress_Bar->getPercentage(), 0);
    EXPECT_TRUE(timesOf("brush.mp3").empty() || timesOf("brush.mp3").back() < t0);
}

TEST_F(TeethTest, BrushingAYellowLayerAwayRevealsItsPimples) {
    start();
    playUpTo(7);
    pick(7);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(v().Pimple[k]->isVisible());
    Vec2 upper = touchFor(v().Yellow_Teeth[1]);
    upper.y = 570;
    for (int i = 0; i < 51; ++i) moveTo(upper);
    EXPECT_EQ(v().Yellow_Teeth[1]->getOpacity(), 0);
    EXPECT_TRUE(v().Pimple[1]->isVisible());
    EXPECT_FALSE(v().Pimple[2]->isVisible());
    EXPECT_TRUE(v().Tool_In_Hand);
}

TEST_F(TeethTest, ALaseredPimpleIsNoLongerATarget) {
    start();
    playUpTo(8);
    pick(8);
    rub(v().Pimple[1]);
    h->advance(0.2);
    const float bar = v().Progress_Bar->getPercentage();
    EXPECT_EQ(v().Pimple[1]->getOpacity(), 254);
    EXPECT_FLOAT_EQ(v().Pimple[1]->getScale(), 0);
    const size_t lasers = timesOf("Laser_sfx.mp3").size();
    for (int i = 0; i < 5; ++i) moveTo(touchFor(v().Pimple[1]));
    EXPECT_FLOAT_EQ(v().Progress_Bar->getPercentage(), bar);
    EXPECT_EQ(timesOf("Laser_sfx.mp3").size(), lasers);
}

TEST_F(TeethTest, DirtPickerTakesAWholePiecePerHit) {
    start();
    playUpTo(5);
    pick(5);
    rub(v().Cleanup_Dirt[1]);
    EXPECT_FALSE(v().Cleanup_Dirt[1]->isVisible());
    EXPECT_FLOAT_EQ(v().Progress_Bar->getPercentage(), 12.5f);
    // The hint moved on to the next piece still there.
    h->advance(0.3);
    EXPECT_FLOAT_EQ(TCV_Hand[1]->arrow->getPositionX(), v().Cleanup_Dirt[2]->getPositionX());
    EXPECT_NEAR(TCV_Hand[1]->arrow->getPositionY(), v().Cleanup_Dirt[2]->getPositionY(), 10.0f);
}

}  // namespace
}  // namespace pc::test
