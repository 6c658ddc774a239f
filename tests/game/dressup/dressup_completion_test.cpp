// Finishing the dress-up: one item of every category completes it once,
// with the phase burst and the next button at x 335.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace pc::test {
namespace {

using namespace pc::game::dressup;

class DressUpCompletion : public DressUpTest {
protected:
    // Open category k from the category panel, put item n on, close.
    void dress(int k, int n) {
        openCategory(k);
        showPage(pageOf(n));
        tapItem(n);
        tapOn(v().closeButton);
        h->advance(Puppy_Dresssup_View::kMainEntryDelay + Puppy_Dresssup_View::kPanelSlide + 0.1);
    }
};

TEST_F(DressUpCompletion, EveryCategoryOnceShowsTheNextButtonAtThreeThirtyFive) {
    start();
    for (int k = 1; k < kCategories; ++k) {
        dress(k, k);
        EXPECT_FALSE(v().completed()) << k;
        EXPECT_FALSE(v().setting->nextMenu->isVisible()) << k;
    }
    EXPECT_EQ(effectTime("View_Complete_Sfx.mp3"), -1);
    openCategory(kShoes);
    double before = h->time();
    tapOn(v().itemSlot[2]);
    h->advance(0.5);
    double tapped = effectTime("button_press.mp3", before);
    EXPECT_TRUE(v().completed());
    ASSERT_TRUE(v().setting->nextMenu->isVisible());
    EXPECT_TRUE(v().setting->nextButton->isVisible());
    EXPECT_FLOAT_EQ(v().setting->nextMenu->getPositionX(), 335);
    EXPECT_FLOAT_EQ(v().setting->nextMenu->getPositionY(), 896);
    // The landing (0.2 s after the tap) starts the burst's own 0.2 s wait.
    EXPECT_NEAR(effectTime("View_Complete_Sfx.mp3") - tapped, 0.4, 1e-6);
    ASSERT_NE(v().hand->phaseBurst, nullptr);
    EXPECT_EQ(v().hand->phaseBurst->getPosition(), Vec2(384, 512));
}

TEST_F(DressUpCompletion, TakingPiecesOffAfterwardsNeitherUndoesNorRepeatsIt) {
    start();
    for (int k = 1; k <= kCategories; ++k) dress(k, 4);
    ASSERT_TRUE(v().completed());
    ParticleSystem* burst = v().hand->phaseBurst;
    // Take the shoes off and put them back on: no second completion.
    openCategory(kShoes);
    tapItem(4);
    EXPECT_FALSE(v().wornPiece[kShoes]->isVisible());
    tapItem(5);
    EXPECT_TRUE(v().completed());
    EXPECT_EQ(v().hand->phaseBurst, burst);
    int chimes = 0;
    for (const auto& f : effectsSince(0)) chimes += f == "View_Complete_Sfx.mp3";
    EXPECT_EQ(chimes, 1);
    EXPECT_TRUE(v().setting->nextMenu->isVisible());
}

TEST_F(DressUpCompletion, PiecesTakenOffStillCountTowardsCompletion) {
    start();
    for (int k = 1; k < kCategories; ++k) {
        openCategory(k);
        tapItem(1);
        tapItem(1);  // off again
        EXPECT_EQ(shownPieces(k), 0);
        tapOn(v().closeButton);
        h->advance(1.1);
    }
    EXPECT_FALSE(v().completed());
    dress(kShoes, 1);
    EXPECT_TRUE(v().completed());
    EXPECT_TRUE(v().setting->nextMenu->isVisible());
}

}  // namespace
}  // namespace pc::test
