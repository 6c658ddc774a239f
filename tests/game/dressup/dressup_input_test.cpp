// Awkward input: fast category switches, taps while a panel slides or during
// the block after an item, scrolling over a category button, dimmed page
// buttons, and the back key while a panel slides.
#include <string>

#include "app/globals.h"
#include "engine/event/event_hub.h"
#include "engine/event/key.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "screens/navigation.h"
#include "screens/navigation_install.h"
#include "tests/game/dressup/dressup_fixture.h"

namespace pc::test {
namespace {

using namespace pc::game::dressup;

TEST_F(DressUpTest, CategoryTapsWhileTheItemPanelSlidesAreIgnored) {
    start();
    tapOn(v().categoryButton[2]);
    // The category panel is leaving; its buttons are still under the finger.
    for (int k : {3, 4, 5}) {
        ASSERT_GT(v().itemPanel->getNumberOfRunningActions(), 0u);
        tapOn(v().categoryButton[k]);
    }
    h->advance(1.5);
    EXPECT_EQ(v().selectedCategory(), 2);
    EXPECT_EQ(v().itemSlot[1]->resourceName(), thumbName(kHat, 1));
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kSideInX);
}

TEST_F(DressUpTest, ClosingStopsTheCategoryBounceSoTheSameCategoryOpensAgainOnPageOne) {
    start();
    openCategory(kGoggles);
    EXPECT_GT(v().categoryButton[kGoggles]->getNumberOfRunningActions(), 0u);
    showPage(2);
    tapOn(v().closeButton);
    h->advance(1.1);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kPanelOutX);
    EXPECT_EQ(v().categoryButton[kGoggles]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(v().categoryButton[kGoggles]->getScaleX(), 1.0f);
    openCategory(kGoggles);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kSideInX);
    EXPECT_EQ(v().page(), 1);
    EXPECT_TRUE(v().itemSlot[1]->isVisible());
}

TEST_F(DressUpTest, ItemTapsWhileThePanelSlidesOrDuringTheBlockDoNothing) {
    start();
    openCategory(kCollar);
    tapOn(v().closeButton);  // the panel starts to leave
    h->frames(3);
    tapOn(v().itemSlot[2]);
    EXPECT_FALSE(v().wornPiece[kCollar]->isVisible());
    h->advance(1.1);
    openCategory(kDress);

    tapOn(v().itemSlot[1]);
    EXPECT_FALSE(h->stage().events().isEnabled());
    tapOn(v().itemSlot[2]);  // in the block: dropped by the dispatcher
    h->advance(0.5);
    EXPECT_EQ(v().wornPiece[kDress]->resourceName(), useName(kDress, 1));
    EXPECT_EQ(v().selectedItem(kDress), 1);
    h->advance(0.6);
    EXPECT_TRUE(h->stage().events().isEnabled());
}

TEST_F(DressUpTest, DraggingTheCategoryListOverAButtonOpensNothing) {
    start();
    Vec2 c = centre(v().categoryButton[3]);
    h->drag(c, c + Vec2(0, 60), 0.3);
    h->advance(1.5);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kPanelOutX);
    EXPECT_EQ(v().selectedCategory(), 1);
    // The list springs back within its ends and a plain tap still works.
    EXPECT_FALSE(v().categoryList->isMoving());
    tapOn(v().categoryButton[3]);
    h->advance(1.5);
    EXPECT_EQ(v().selectedCategory(), 3);
}

TEST_F(DressUpTest, DimmedPageButtonsKeepThePageWithinOneAndTwo) {
    start();
    openCategory(kShoes);
    tapOn(v().pageUp);  // dimmed on page 1
    h->advance(0.4);
    EXPECT_EQ(v().page(), 1);
    for (int i = 0; i < 2; ++i) {
        tapOn(v().pageDown);
        h->advance(0.4);
    }
    EXPECT_EQ(v().page(), 2);
    EXPECT_TRUE(v().itemSlot[6]->isVisible());
    EXPECT_FALSE(v().itemSlot[1]->isVisible());
}

TEST_F(DressUpTest, BackKeyWhileAPanelSlidesFreezesItUnderOnePopup) {
    pc::game::installNavigation();
    start(false);
    h->advance(2.1);  // keys reach the panel from the second second
    tapOn(v().categoryButton[4]);
    h->advance(0.7);
    ASSERT_GT(v().itemPanel->getNumberOfRunningActions(), 0u);
    h->key(KeyCode::Back);
    h->key(KeyCode::Back);
    auto popups = h->findAll([](Node* n) { return n->typeName() == "Exit_PopUp_Ad_View"; });
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_TRUE(h->stage().isPaused());
    float x = v().itemPanel->getPositionX();
    h->advance(1.0);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), x);
    // Going on from the same point finishes the slide where it belongs.
    for (Node* p : popups) p->removeFromParent();
    open_check = 0;
    h->stage().resume();
    h->advance(1.0);
    EXPECT_FLOAT_EQ(v().itemPanel->getPositionX(), Puppy_Dresssup_View::kSideInX);
    EXPECT_EQ(v().itemSlot[1]->resourceName(), thumbName(kDress, 1));
    pc::game::setExitPopupOpener(nullptr);
    pc::game::setNextSceneFactory(nullptr);
}

}  // namespace
}  // namespace pc::test
