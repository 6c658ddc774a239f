// The tool sequence: opening the mouth, tools offered strictly in order,
// locked and used items that cannot be picked, a tool let go early that goes
// home and keeps its progress, touches ignored while something animates or
// the tray changes page, and the back key leaving the scene's state alone.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/event/key.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "tests/game/teeth/teeth_fixture.h"

namespace pc::test {
namespace {

TEST_F(TeethTest, TheTrayRisesAndOffersOnlyTheOpener) {
    h->run(Teeth_Clean_View::createScene());
    h->frames(1);
    view = h->findByType<Teeth_Clean_View>();
    EXPECT_FLOAT_EQ(v().Tray->getPositionY(), 95 - 500);
    h->advance(2.4);
    EXPECT_FLOAT_EQ(v().Tray->getPositionY(), 95);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(v().Panel_Item[k]->isVisible(), k == 1) << k;
        EXPECT_EQ(v().Panel_Item[k]->getColor() == Color3B(255, 255, 255), k == 1) << k;
    }
    EXPECT_FLOAT_EQ(v().Panel_Item[1]->getScale(), 1);
    EXPECT_EQ(timesOf("Panel_Entry.mp3"), std::vector<double>{0.6});
    // The hand taps over the opener, raised by 30.
    EXPECT_FLOAT_EQ(TCV_Hand[6]->hand->getPositionX(), 385.02f);
    EXPECT_FLOAT_EQ(TCV_Hand[6]->hand->getPositionY(), 82.13f + 30);
}

TEST_F(TeethTest, PullingTheOpenerOpensTheMouthAndOffersPageTwo) {
    start();
    pick(1);
    EXPECT_FALSE(v().Tool_In_Hand);
    EXPECT_EQ(v().Opener_Left->getTag(), 1);
    h->advance(0.35);
    EXPECT_FLOAT_EQ(v().Opener_Left->getPositionX(), 81.92f);
    EXPECT_FLOAT_EQ(v().Opener_Right->getPositionX(), 659.46f);
    EXPECT_FALSE(v().Mouth->isVisible());

    // Not yet on the right half: nothing opens.
    moveTo({500, 508});
    EXPECT_EQ(v().Opener_Left->getTag(), 1);
    moveTo(centre(v().Opener_Right));
    EXPECT_EQ(v().Opener_Left->getTag(), 2);
    for (Node* n : {static_cast<Node*>(v().Mouth), static_cast<Node*>(v().Water),
                    static_cast<Node*>(v().Blood[2]), static_cast<Node*>(v().Cleanup_Dirt[8]),
                    static_cast<Node*>(v().Brown_Teeth[4]), static_cast<Node*>(v().Nose_Cover)})
        EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(v().Pimple[1]->isVisible());
    EXPECT_EQ(timesOf("Drag.mp3").size(), 1u);
    // Another pull changes nothing.
    moveTo(centre(v().Opener_Right));
    EXPECT_EQ(timesOf("Drag.mp3").size(), 1u);

    // The next tool is enabled 0.26 s after the pull (16 frames), not before.
    h->frames(14);
    EXPECT_EQ(v().Drag_Tool->getTag(), -1);
    h->frames(2);
    EXPECT_EQ(v().Drag_Tool->getTag(), 0);
    EXPECT_EQ(v().Panel_Item[1]->getOpacity(), 150);
    letGo();
    h->advance(1.6);
    EXPECT_TRUE(v().Panel_Item[2]->isVisible());
    EXPECT_TRUE(v().Panel_Item[3]->isVisible());
    EXPECT_TRUE(v().Panel_Item[4]->isVisible());
    EXPECT_FALSE(v().Panel_Item[1]->isVisible());
}

TEST_F(TeethTest, LockedAndUsedItemsCannotBePicked) {
    start();
    playUpTo(2);
    // Items 3 and 4 are shown but still grey.
    for (int k : {3, 4}) {
        pick(k);
        EXPECT_FALSE(v().Tool_In_Hand) << k;
        EXPECT_TRUE(v().Panel_Item[k]->isVisible()) << k;
        letGo();
    }
    playTool(2);
    playTool(3);
    playTool(4);
    EXPECT_EQ(v().Panel_Item[2]->getOpacity(), 150);
    EXPECT_EQ(v().Panel_Item[3]->getOpacity(), 150);
    // The suction stand stays on the tray, marked as used.
    EXPECT_TRUE(v().Panel_Item[4]->isVisible());
    EXPECT_EQ(v().Panel_Item[4]->getOpacity(), 254);
    pick(4);
    EXPECT_FALSE(v().Tool_In_Hand);
    letGo();
    EXPECT_EQ(v().Drag_Tool->getTag(), 3);
    EXPECT_TRUE(v().Panel_Item[5]->isVisible());
}

TEST_F(TeethTest, ALetGoToolGoesHomeAndKeepsItsProgress) {
    start();
    playUpTo(2);
    pick(2);
    for (int i = 0; i < 10; ++i) rub(v().Spray_Dirt);
    const float bar = v().Progress_Bar->getPercentage();
    letGo();
    EXPECT_FALSE(v().Tool_In_Hand);
    // Touches are ignored while the tool flies home (0.25 s) and waits.
    pick(2);
    EXPECT_FALSE(v().Tool_In_Hand);
    letGo();
    h->advance(0.3);
    EXPECT_FALSE(v().Drag_Tool->isVisible());
    EXPECT_TRUE(v().Panel_Item[2]->isVisible());
    EXPECT_EQ(v().Spray_Dirt->getOpacity(), 255 - 30);
    // The hand shows the tool again (0.2 s after it is home, after its 0.3 s delay).
    h->advance(0.6);
    EXPECT_FLOAT_EQ(TCV_Hand[6]->hand->getPositionX(), 150);

    pick(2);
    EXPECT_TRUE(v().Tool_In_Hand);
    EXPECT_FLOAT_EQ(v().Progress_Bar->getPercentage(), bar);
    rub(v().Spray_Dirt);
    EXPECT_EQ(v().Spray_Dirt->getOpacity(), 255 - 33);
}

TEST_F(TeethTest, NoTouchArrivesWhileTheTrayChangesPage) {
    start();
    playTool(1);
    playTool(2);
    playTool(3);
    pick(4);
    rub(v().Water);
    letGo();
    // The tool goes home 1.75 s after the hit, the next tool 0.26 s later,
    // the page 0.3 s after that: then 1.2 s without touches.
    h->advance(1.75 + 0.26 + 0.3 + 0.1);
    EXPECT_FALSE(Stage::current()->events().isEnabled());
    h->advance(0.9);
    EXPECT_FALSE(Stage::current()->events().isEnabled());
    pick(5);
    EXPECT_FALSE(v().Tool_In_Hand);
    letGo();
    h->advance(0.3);
    EXPECT_TRUE(Stage::current()->events().isEnabled());
    pick(5);
    EXPECT_TRUE(v().Tool_In_Hand);
}

TEST_F(TeethTest, TheBackKeyLeavesTheToolInHand) {
    start();
    playUpTo(3);
    pick(3);
    rub(v().Blood[1]);
    h->key(KeyCode::Back);
    EXPECT_TRUE(v().Tool_In_Hand);
    EXPECT_EQ(v().Blood[1]->getOpacity(), 250);
    EXPECT_EQ(v().Drag_Tool->getTag(), 1);
}

}  // namespace
}  // namespace pc::test
