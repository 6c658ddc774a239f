// Opening the dress-up: what is built, where, and the opening timings.
#include <algorithm>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/event/event_hub.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace pc::test {
namespace {

using namespace pc::game::dressup;

TEST_F(DressUpTest, OpeningBuildsThePuppyWithNothingWornAndPublishesItsPanels) {
    start(false);
    EXPECT_EQ(dressupNextVar, 1);
    EXPECT_EQ(Puppy_Dresssup_Setting, v().setting);
    EXPECT_EQ(Puppy_Dresssup_Hand, v().hand);
    EXPECT_NE(h->findByFile("PDV_Bg.png"), nullptr);
    for (const char* part : {"PDV_Eyeback.png", "PDV_Eye.png", "PDV_Tail.png", "PDV_Body.png", "PDV_Face.png",
                             "PDV_Ear.png", "PDV_Eyebrow.png", "PDV_EyeLash.png", "PDV_Lips.png"})
        EXPECT_NE(h->findByFile(part, v().character), nullptr) << part;
    for (int k = 1; k <= kCategories; ++k) {
        Sprite* piece = v().wornPiece[k];
        EXPECT_FALSE(piece->isVisible()) << k;
        EXPECT_EQ(piece->resourceName(), useName(k, kInitialItem));
        EXPECT_EQ(piece->getPosition(), categoryInfo(k).wornAt);
        EXPECT_EQ(v().selectedItem(k), kInitialItem);
        EXPECT_FALSE(v().wornOnce(k));
    }
    // Hat and goggles sit above the face; the rest under it.
    EXPECT_EQ(v().wornPiece[kHat]->getLocalZOrder(), 1);
    EXPECT_EQ(v().wornPiece[kGoggles]->getLocalZOrder(), 1);
    EXPECT_EQ(v().wornPiece[kDress]->getLocalZOrder(), 0);
    EXPECT_EQ(v().selectedCategory(), 1);
    EXPECT_FALSE(v().setting->nextMenu->isVisible());
    EXPECT_FALSE(v().watchPopup->isOpen());
}

TEST_F(DressUpTest, CategoryPanelSlidesInAfterHalfASecondAndInputWaitsOneSecond) {
    start(false);  // frame 1 has run
    EXPECT_FALSE(h->stage().events().isEnabled());
    h->frames(28);  // frame 29
    EXPECT_FLOAT_EQ(v().categoryPanel->getPositionX(), Puppy_Dresssup_View::kPanelOutX);
    EXPECT_EQ(effectTime("Panel_Entry.mp3"), -1);
    h->frames(1);  // frame 30: 0.5 s
    EXPECT_DOUBLE_EQ(effectTime("Panel_Entry.mp3"), 0.5);
    h->frames(29);  // frame 59
    EXPECT_FALSE(h->stage().events().isEnabled());
    EXPECT_GT(v().categoryPanel->getNumberOfRunningActions(), 0u);
    h->frames(1);  // frame 60: 1.0 s
    EXPECT_TRUE(h->stage().events().isEnabled());
    EXPECT_FLOAT_EQ(v().categoryPanel->getPositionX(), Puppy_Dresssup_View::kMainInX);
    EXPECT_EQ(v().categoryPanel->getNumberOfRunningActions(), 0u);
}

TEST_F(DressUpTest, ATapInTheFirstSecondOpensNoCategory) {
    start(false);
    h->advance(0.9);  // the panel is in reach, input is still off
    tapOn(v().categoryButton[2]);
    h->advance(1.5);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kPanelOutX);
    EXPECT_EQ(v().selectedCategory(), 1);
}

TEST_F(DressUpTest, CategoryButtonsStackDownTheScrollList) {
    start();
    const float h0 = v().categoryButton[1]->getContentSize().height;
    EXPECT_FLOAT_EQ(v().categoryList->getInnerContainerSize().height, 6 * h0);
    for (int k = 1; k <= kCategories; ++k) {
        Button* b = v().categoryButton[k];
        EXPECT_EQ(b->getTag(), k);
        EXPECT_EQ(b->resourceName(), "PDV_Main_Thumb_" + std::to_string(k) + ".png");
        EXPECT_FLOAT_EQ(b->getPositionY(), 660 - (h0 + 18) * static_cast<float>(k - 1));
        // Every button is on screen and inside the list once the panel is in.
        Vec2 c = centre(b);
        EXPECT_TRUE(v().categoryList->getWorldBoundingBox().containsPoint(c)) << k;
        EXPECT_LT(c.x, 768) << k;
    }
}

}  // namespace
}  // namespace pc::test

namespace pc::test {
namespace {

using namespace pc::game::dressup;

TEST_F(DressUpTest, ACategoryTapSwapsThePanelsOnTheirTimings) {
    start();
    tapOn(v().categoryButton[kHat]);  // the release lands in the frame just run
    const double r = h->time();
    const double frame = 1.0 / 60;
    EXPECT_DOUBLE_EQ(effectTime("button_press.mp3", r - frame / 2), r);
    // Both exits start on the next frame, each with its own sound.
    h->frames(1);
    EXPECT_DOUBLE_EQ(effectTime("Panel_Entry.mp3", r - frame / 2), r + frame);
    EXPECT_DOUBLE_EQ(effectTime("Tool_Exit.mp3", r - frame / 2), r + frame);
    // The page fills once 0.51 s have passed: on frame 31.
    h->frames(29);
    EXPECT_FALSE(v().itemSlot[1]->isVisible());
    h->frames(1);
    EXPECT_TRUE(v().itemSlot[1]->isVisible());
    EXPECT_EQ(v().itemSlot[1]->resourceName(), thumbName(kHat, 1));
    // The item panel's entry waits 0.6 s, then slides for 0.5 s.
    h->frames(5);
    EXPECT_DOUBLE_EQ(effectTime("Panel_Entry.mp3", r + 2 * frame), r + 0.6);
    h->frames(29);
    EXPECT_GT(v().itemPanel->getNumberOfRunningActions(), 0u);
    h->frames(1);
    EXPECT_EQ(v().itemPanel->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kSideInX);
    EXPECT_FLOAT_EQ(v().categoryPanel->getPositionX(), Puppy_Dresssup_View::kPanelOutX);
}

}  // namespace
}  // namespace pc::test
