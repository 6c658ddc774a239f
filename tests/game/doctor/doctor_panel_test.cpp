// The tool panel and the sequence: the panel rising with page 1, tools
// offered strictly in order, locked and used items that cannot be picked,
// page arrows and the pages that change by themselves, the hand on the arrow
// to the next tool's page, a tool let go early
// that goes home and keeps its progress, touches ignored while a tool
// moves, and the back key and the background leaving the scene's state
// alone.
#include <algorithm>

#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/event/key.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/navigation_install.h"
#include "tests/game/doctor/doctor_fixture.h"

namespace pc::test {
namespace {

bool white(const Sprite* s) { return s->getColor() == Color3B(255, 255, 255); }

// The tool hint's hand taps on the part of `arrow` inside the screen.
bool handOver(const Sprite* arrow) {
    Rect box = arrow->getWorldBoundingBox();
    box = Rect(std::max(box.minX(), 0.0f), box.minY(), box.maxX() - std::max(box.minX(), 0.0f), box.size.height);
    return box.containsPoint(DV_Hand[6]->hand->getPosition());
}

TEST_F(DoctorTest, ThePanelRisesWithPageOneAndPointsAtTheSpray) {
    h->run(Doctor_View::createScene());
    h->frames(1);
    view = h->findByType<Doctor_View>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(v().Panel->getPositionY(), 100 - 500);
    EXPECT_FALSE(v().Xray_Body->isVisible());
    h->advance(1.2);  // page 1 is called at 1.1 s and switches touches off for 1.2 s
    EXPECT_FALSE(eventsOn());
    h->advance(1.2);
    EXPECT_TRUE(eventsOn());
    EXPECT_FLOAT_EQ(v().Panel->getPositionY(), 100);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(v().Panel_Item[k]->isVisible(), k <= 4) << k;
        EXPECT_EQ(white(v().Panel_Item[k]), k == 1) << k;
    }
    EXPECT_EQ(timesOf("Panel_Entry.mp3"), std::vector<double>{0.6});
    EXPECT_EQ(timesOf("Button_Scale.mp3").size(), 4u);
    EXPECT_EQ(v().Next_Arrow->getOpacity(), 255);
    EXPECT_EQ(v().Prev_Arrow->getOpacity(), 150);
    // The hand taps over the spray, raised by 30.
    EXPECT_FLOAT_EQ(DV_Hand[6]->hand->getPositionX(), 119.81f);
    EXPECT_FLOAT_EQ(DV_Hand[6]->hand->getPositionY(), 98.25f + 30);
}

TEST_F(DoctorTest, LockedAndUsedItemsCannotBePicked) {
    start();
    for (int k : {2, 3, 4}) {
        pick(k);
        EXPECT_FALSE(v().Carrying) << k;
        EXPECT_TRUE(v().Panel_Item[k]->isVisible()) << k;
        letGo();
    }
    playTool(1);
    EXPECT_EQ(v().Panel_Item[1]->getOpacity(), 150);
    pick(1);
    EXPECT_FALSE(v().Carrying);
    letGo();
    pick(3);
    EXPECT_FALSE(v().Carrying);
    letGo();
    pick(2);
    EXPECT_TRUE(v().Carrying);
    EXPECT_EQ(v().Selected_Tool, 2);
}

TEST_F(DoctorTest, PageArrowsFlipThePanelAndTheHintFollowsTheVisibleTool) {
    start();
    const Vec2 next = centre(v().Next_Arrow), prev = centre(v().Prev_Arrow);
    h->tap(prev.x, prev.y);  // dim on page 1: nothing
    EXPECT_EQ(v().Page, 1u);
    h->tap(next.x, next.y);
    EXPECT_EQ(v().Page, 2u);
    EXPECT_FALSE(eventsOn());
    h->advance(1.3);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(v().Panel_Item[k]->isVisible(), k >= 5 && k <= 8) << k;
    EXPECT_EQ(v().Next_Arrow->getOpacity(), 255);
    EXPECT_EQ(v().Prev_Arrow->getOpacity(), 255);
    // The spray is not on this page: the hand taps the arrow back.
    EXPECT_TRUE(handOver(v().Prev_Arrow));
    h->tap(next.x, next.y);
    h->advance(1.3);
    EXPECT_EQ(v().Page, 3u);
    EXPECT_EQ(v().Next_Arrow->getOpacity(), 150);
    h->tap(next.x, next.y);  // dim on page 3
    EXPECT_EQ(v().Page, 3u);
    h->advance(1.3);
    EXPECT_TRUE(handOver(v().Prev_Arrow));
    for (int i = 0; i < 2; ++i) {
        h->tap(prev.x, prev.y);
        h->advance(1.3);
    }
    EXPECT_EQ(v().Page, 1u);
    EXPECT_FLOAT_EQ(DV_Hand[6]->hand->getPositionX(), 119.81f);
    EXPECT_EQ(timesOf("button_press.mp3").size(), 8u);  // the tap and the pulse, four taps
}

// The page turned away from the next tool: the hand taps the arrow that
// leads to it, a child's tap where the hand taps (up to 15 off, or beside
// the 50 units wide arrow: it takes touches 90 wide) turns there, and the
// hand comes back on the tool. Here the ear bud is done and the panel
// has gone on to page 2 by itself; the child turns back to page 1.
TEST_F(DoctorTest, OnAPageWithoutTheNextToolTheHandTapsTheArrowThatLeadsToIt) {
    start();
    playUpTo(5);
    ASSERT_EQ(v().Page, 2u);
    const Vec2 prev = centre(v().Prev_Arrow);
    for (const Vec2 off : {Vec2(15, 0), Vec2(-15, 10), Vec2(0, -15), Vec2(40, 0)}) {
        h->tap(prev.x, prev.y);
        h->advance(1.3);
        ASSERT_EQ(v().Page, 1u);
        EXPECT_TRUE(handOver(v().Next_Arrow)) << off.x << "," << off.y;
        const Vec2 at = DV_Hand[6]->hand->getPosition();
        h->tap(at.x + off.x, at.y + off.y);
        EXPECT_EQ(v().Page, 2u) << off.x << "," << off.y;
        h->advance(1.3);
        EXPECT_FLOAT_EQ(DV_Hand[6]->hand->getPositionX(), 115.71f) << "over the eye drops";
    }
    // With the tool in hand (its slot empty) the hand points at no arrow.
    pick(5);
    v().Tool_Indication(1);
    h->frames(30);
    EXPECT_EQ(DV_Hand[6]->hand->getPosition(), Hand_Indication::kPark);
}

TEST_F(DoctorTest, ALetGoToolGoesHomeAndKeepsItsProgress) {
    start();
    pick(1);
    EXPECT_EQ(effectState("spray.mp3"), "playing");
    moveOnto(v().Pimple[1]);
    moveOnto(v().Pimple[2]);
    letGo();
    EXPECT_EQ(effectState("spray.mp3"), "stopped");
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 50);
    h->frames(14);
    EXPECT_FALSE(v().Panel_Item[1]->isVisible());
    h->frames(1);  // 0.25 s home
    EXPECT_TRUE(v().Panel_Item[1]->isVisible());
    EXPECT_FALSE(v().Drag_Image->isVisible());
    h->advance(0.3);
    pick(1);
    EXPECT_TRUE(v().Carrying);
    h->advance(0.5);
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 50);  // the bar stays in and keeps its fill
    EXPECT_EQ(v().Pimple[1]->getTag(), 1);
    EXPECT_EQ(v().Pimple[3]->getTag(), -1);
}

TEST_F(DoctorTest, TouchesWhileAToolMovesHomeAreIgnored) {
    start();
    pick(1);
    letGo();
    h->frames(5);  // the spray is on its way home
    const Vec2 next = centre(v().Next_Arrow);
    h->tap(next.x, next.y);
    EXPECT_EQ(v().Page, 1u);
    pick(1);
    EXPECT_FALSE(v().Carrying);
    letGo();
    h->advance(0.5);
    h->tap(next.x, next.y);
    EXPECT_EQ(v().Page, 2u);
}

TEST_F(DoctorTest, ToolsUnlockInOrderAndThePagesTurnAfterTheFourthAndEighth) {
    start();
    for (int k = 1; k <= 11; ++k) {
        EXPECT_EQ(v().Drag_Image->getTag(), k - 2) << k;
        EXPECT_TRUE(white(v().Panel_Item[k])) << k;
        if (k < 12) {
            EXPECT_FALSE(white(v().Panel_Item[k + 1])) << k;
            EXPECT_FALSE(v().Tool_Enabled[k + 1]) << k;
        }
        playTool(k);
        EXPECT_EQ(v().Panel_Item[k]->getOpacity(), 150) << k;
        EXPECT_TRUE(v().Tool_Enabled[k + 1]) << k;
        EXPECT_EQ(v().Page, k < 4 ? 1u : k < 8 ? 2u : 3u) << k;
        const int first = k < 4 ? 1 : k < 8 ? 5 : 9;
        EXPECT_TRUE(v().Panel_Item[first]->isVisible()) << k;
    }
    EXPECT_EQ(v().Drag_Image->getTag(), 10);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(v().Pimple[k]->getTag(), 2) << k;
        EXPECT_EQ(v().Cut[k]->getOpacity(), 0) << k;
    }
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(v().Thorn[k]->getOpacity(), 0) << k;
        EXPECT_EQ(v().Thorn_Mark[k]->getOpacity(), 0) << k;
        EXPECT_TRUE(v().Plate_Thorn[k]->isVisible()) << k;
    }
    EXPECT_EQ(v().Injection_Spot->getTag(), 2);
    EXPECT_EQ(v().Bump->getOpacity(), 0);
}

TEST_F(DoctorTest, TheBackKeyOpensThePopupAndNoResumesTheStep) {
    pc::game::installNavigation();
    start();
    pick(1);
    moveOnto(v().Pimple[1]);
    h->key(KeyCode::Back);
    EXPECT_NE(h->findByType<Exit_PopUp_Ad_View>(), nullptr);
    EXPECT_TRUE(h->stage().isPaused());
    EXPECT_EQ(v().Pimple[1]->getTag(), 1);
    EXPECT_FLOAT_EQ(v().Progress_Fill->getPercentage(), 25);
    EXPECT_EQ(v().Drag_Image->getTag(), -1);
}

TEST_F(DoctorTest, TheBackgroundFreezesAStepWhereItIs) {
    start();
    playUpTo(5);
    pick(5);
    moveOnto(v().Eye[1]);
    letGo();
    h->frames(30);
    const uint8_t fading = v().Eye[1]->getOpacity();
    h->stage().stopAnimation();
    h->advance(3);
    EXPECT_EQ(v().Eye[1]->getOpacity(), fading);
    h->stage().startAnimation();
    h->advance(2.5);
    EXPECT_EQ(v().Eye[1]->getOpacity(), 0);
    pick(5);
    EXPECT_TRUE(v().Carrying);
}

}  // namespace
}  // namespace pc::test
