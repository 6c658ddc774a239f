// Bad input: the back key and going to the background in the middle of a
// drag, a second finger, fast repeated taps, the shared pointers once the
// scene is gone, and the whole activity played under a top banner, where the
// scene's layer and the screen no longer share coordinates.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/event/key.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/slider.h"
#include "screens/navigation_install.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

TEST_F(HouseTest, TheBackKeyWhileCarryingAPieceFreezesItAndPlayGoesOnAfter) {
    pc::game::installNavigation();
    start();
    press(centre(v().Home_Panel_Item[1]));
    ASSERT_TRUE(v().Dragging);
    h->key(KeyCode::Back);
    auto popups = h->findAll([](Node* n) { return n->typeName() == "Exit_PopUp_Ad_View"; });
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_TRUE(h->stage().isPaused());
    EXPECT_TRUE(v().Dragging);
    EXPECT_EQ(v().Counter(), 0);
    // "No": the popup goes and the carry goes on where it stopped.
    for (Node* p : popups) p->removeFromParent();
    open_check = 0;
    h->stage().resume();
    moveTo(wallTouch(1));
    EXPECT_EQ(v().Counter(), 1);
    letGo();
}

TEST_F(HouseTest, GoingToTheBackgroundWithANailInHandSendsItBackToThePile) {
    start();
    playUntil(18);
    h->advance(1.3);
    setNail(0);
    press(centre(v().Nail_Tool));
    ASSERT_TRUE(v().Dragging);
    EXPECT_FALSE(v().Pile_Nail[1]->isVisible());
    h->stage().stopAnimation();
    h->cancel(last().x, last().y);
    h->stage().startAnimation();
    h->frames(1);
    EXPECT_FALSE(v().Dragging);
    h->advance(0.3);
    EXPECT_TRUE(v().Pile_Nail[1]->isVisible());
    EXPECT_EQ(v().Nail_Tool->getOpacity(), 255);
    EXPECT_EQ(v().Counter(), 19);
    setNail(1);
    EXPECT_EQ(v().Counter(), 20);
}

TEST_F(HouseTest, ASecondFingerNeitherTakesAPieceNorCountsTwice) {
    start();
    press(centre(v().Home_Panel_Item[1]));
    const Vec2 other = centre(v().Home_Panel_Item[2]);
    h->press(other.x, other.y, 1);
    EXPECT_TRUE(v().Home_Panel_Item[2]->isVisible());
    EXPECT_EQ(v().Drag_Image->resourceName(), "HM_Home_Wood_1.png");
    // Its lift ends the carry: the piece flies back and the first finger's
    // later move places nothing.
    h->release(other.x, other.y, 1);
    EXPECT_FALSE(v().Dragging);
    moveTo(wallTouch(1));
    EXPECT_EQ(v().Counter(), 0);
    letGo();
    h->advance(0.3);
    EXPECT_TRUE(v().Home_Panel_Item[1]->isVisible());
    placeWall(1);
    EXPECT_EQ(v().Counter(), 1);
    EXPECT_EQ(v().Home_Panel_Item[1]->getOpacity(), 150);
}

TEST_F(HouseTest, FastRepeatedTapsOnAPieceNeverPlaceIt) {
    start();
    for (int i = 0; i < 6; ++i) tap(centre(v().Home_Panel_Item[1]));
    h->advance(0.3);
    EXPECT_EQ(v().Counter(), 0);
    EXPECT_TRUE(v().Home_Panel_Item[1]->isVisible());
    EXPECT_EQ(v().Home_Panel_Item[1]->getOpacity(), 255);
    EXPECT_EQ(v().Wall_Outline[1]->getOpacity(), 0);
    placeWall(1);
    EXPECT_EQ(v().Counter(), 1);
}

TEST_F(HouseTest, ItsSharedPointersReadNullOnceTheSceneIsGone) {
    start();
    EXPECT_NE(HM_Hand.get(), nullptr);
    EXPECT_NE(HM_stn.get(), nullptr);
    h->stage().replaceScene(Scene::create());
    h->frames(2);
    EXPECT_EQ(HM_Hand.get(), nullptr);
    EXPECT_EQ(HM_stn.get(), nullptr);
}

TEST_F(HouseTest, UnderABannerEveryStepIsPlayedWhereTheChildSeesIt) {
    showBanner(100);
    start();
    ASSERT_LT(v().getScaleY(), 0.95f);
    // A point of the layer is lower on the screen than in the layer.
    ASSERT_LT(screen(House_Making::kWallOutline[1]).y, House_Making::kWallOutline[1].y - 20);
    playUntil(33);
    EXPECT_EQ(v().Counter(), 33);
    slideHue(centre(v().Hue_Slider).y);
    h->advance(0.8);
    tap(centre(v().First_Done));
    h->advance(2.1);
    tap(centre(v().Name_Label[3]));
    EXPECT_EQ(v().Name_Plate->resourceName(), "HM_HomeLable_3.png");
    h->advance(0.8);
    tap(centre(v().Second_Done));
    h->advance(1.7);
    press(centre(v().Food_Packet));
    moveTo(centre(v().Bowl));
    letGo();
    EXPECT_EQ(v().Food_Packet->getTag(), 2);
    h->advance(2.1);
    EXPECT_TRUE(HM_stn->nextButton->isVisible());
}

}  // namespace
}  // namespace pc::test
