// The tool stage: tools unlock strictly in order, the floor tool finishes on
// the move that brings the bar to 98 %, the broom sweeps where its hint
// sweeps and wherever the dust is drawn, the potty tool is picked once per
// potty, the paw tool finishes at 99.5 % and starts from an empty bar even
// when picked as the panel arrives, the potty and paw hints stay within a
// finger's reach, a tool let go early goes home at once and keeps what it
// did, and the frame tool opens the jigsaw.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace pc::test {
namespace {

// Every test here begins at the tool stage. SetUp has to play the earlier stages in this order,
// because the toys cannot be taken until all the rubbish is binned, and the tool panel rises only
// after the last toy is boxed.
class CleaningToolsTest : public CleaningTest {
protected:
    void SetUp() override {
        CleaningTest::SetUp();
        start();
        binAll();
        boxAll();
    }
    // Presses tool k and reports whether the room accepted it. The answer is read before letGo,
    // since a release clears Carrying. The second that follows lets a taken tool go home and the
    // panel settle, so calls can be chained.
    bool picks(int k) {
        press(centre(r().Tool[k]));
        const bool taken = r().Carrying || jigsaw() != nullptr;
        letGo();
        h->advance(1.0);
        return taken;
    }
};

TEST_F(CleaningToolsTest, ToolsUnlockOneAfterTheOther) {
    EXPECT_FALSE(picks(2));
    EXPECT_FALSE(picks(3));
    EXPECT_FALSE(picks(4));
    // The hint taps on the floor tool, 1 s after the panel is up.
    EXPECT_FLOAT_EQ(CR_Hand[1]->hand->getPositionX(), 155);
    EXPECT_FLOAT_EQ(CR_Hand[1]->hand->getPositionY(), 105);

    sweepFloor();
    EXPECT_EQ(r().Tool[1]->getTag(), 1);
    EXPECT_EQ(r().Tool[1]->getOpacity(), 150);
    EXPECT_EQ(r().Tool[2]->getOpacity(), 255);
    EXPECT_FALSE(picks(1));
    EXPECT_FALSE(picks(3));
    // The hand takes the potty tool from the panel to the first potty.
    const HintPath potty = watchHint(CR_Hand[2].get(), 2.6);
    EXPECT_LT(potty.from.distance({310, 105}), 1);
    EXPECT_TRUE(r().Potty[1]->getBoundingBox().containsPoint(potty.to));

    cleanPotties();
    EXPECT_EQ(r().Tool[2]->getTag(), 1);
    EXPECT_EQ(r().Tool[3]->getOpacity(), 255);
    EXPECT_FALSE(picks(2));
    EXPECT_FALSE(picks(4));
    // And the paw tool to the first paw print.
    const HintPath paw = watchHint(CR_Hand[3].get(), 2.6);
    EXPECT_LT(paw.from.distance({456, 105}), 1);
    EXPECT_LT(paw.to.distance(r().Paw[1]->getPosition()), 30);

    wipePaws();
    EXPECT_EQ(r().Tool[3]->getTag(), 1);
    EXPECT_EQ(r().Tool[4]->getOpacity(), 255);
    h->advance(0.6);
    EXPECT_FLOAT_EQ(CR_Hand[4]->hand->getPositionX(), 604);
}

TEST_F(CleaningToolsTest, TheFloorIsCleanOnTheMoveThatReaches98) {
    press(centre(r().Tool[1]));
    ASSERT_TRUE(r().Carrying);
    EXPECT_EQ(r().Tool[1]->getOpacity(), 0);
    EXPECT_EQ(r().Drag_Image->getAnchorPoint(), Vec2(0.5f, 1));
    // Off the floor region nothing is swept.
    moveTo({650, 800});
    EXPECT_EQ(r().Floor_Dust->getOpacity(), 255);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 0);
    // One move takes 1 off the dust's opacity and adds 0.39 to the bar. After 251 moves that is
    // 255 - 251 = 4 and about 97.89, just short of 98; move 252 brings about 98.28 and finishes
    // the floor.
    for (int i = 0; i < 251; ++i) moveTo({CleaningTest::kSweepAt.x + static_cast<float>(i % 2), kSweepAt.y});
    EXPECT_TRUE(r().Carrying);
    EXPECT_EQ(r().Floor_Dust->getOpacity(), 4);
    EXPECT_LT(r().Progress_Fill->getPercentage(), 98);
    // The last loop step (i = 250) already ended on this point, so a move counts even when the
    // position stays the same. Finishing clears the remaining dust at once and takes the tool out
    // of the hand with the finger still down.
    moveTo(kSweepAt);
    EXPECT_FALSE(r().Carrying);
    EXPECT_EQ(r().Floor_Dust->getOpacity(), 0);
    EXPECT_GE(r().Progress_Fill->getPercentage(), 98);
    EXPECT_EQ(r().Progress_Back->getName(), "OUT");
    // The rubbing sound came at most once per 0.86 s: 252 moves are 4.2 s.
    EXPECT_EQ(timesPlayed("Web_Sfx.mp3"), 5);
    // The finger lifts after the tool has already finished. This late release must not send the
    // tool home a second time or leave an action running on the drag image.
    letGo();
    h->advance(1.0);
    EXPECT_EQ(r().Tool[1]->getTag(), 1);
    EXPECT_FALSE(r().Drag_Image->isVisible());
    EXPECT_EQ(r().Drag_Image->getNumberOfRunningActions(), 0u);
}

TEST_F(CleaningToolsTest, TheBroomSweepsWhereItsHandSweepsAndAllOverTheDustAsDrawn) {
    press(centre(r().Tool[1]));
    const HintPath hint = watchHint(CR_Hand[7].get(), 2.2);
    ASSERT_TRUE(hint.shown);
    for (Vec2 end : {hint.from, hint.to}) {
        EXPECT_GE(end.x, 60);
        EXPECT_LE(end.x, 768 - 60);
        EXPECT_GE(end.y, 60);
    }
    // Every move along the hand's way, there and back, sweeps.
    float fill = r().Progress_Fill->getPercentage();
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i <= 20 ? i : 40 - i) / 20;
        moveTo(hint.from + (hint.to - hint.from) * t);
        EXPECT_GT(r().Progress_Fill->getPercentage(), fill) << i;
        fill = r().Progress_Fill->getPercentage();
    }
    // The broom sweeps with the bottom of its drawn bristles: brought onto
    // the middle and near each corner of the drawn dust, it sweeps there.
    Sprite* broom = r().Drag_Image;
    const Rect drawn = drawnBox(broom);
    const Vec2 tips(drawn.midX(), drawn.minY() + 10);
    const Vec2 grip = last - tips;  // from the tips to the finger, as held now
    const Rect dust = drawnBox(r().Floor_Dust);
    constexpr float in = 20;
    for (Vec2 p : {Vec2(dust.midX(), dust.midY()), Vec2(dust.minX() + in, dust.minY() + in),
                   Vec2(dust.maxX() - in, dust.minY() + in), Vec2(dust.minX() + in, dust.maxY() - in),
                   Vec2(dust.maxX() - in, dust.maxY() - in)}) {
        const int left = r().Floor_Dust->getOpacity();
        moveTo(p + grip);
        EXPECT_EQ(r().Floor_Dust->getOpacity(), left - 1) << p.x << "," << p.y;
    }
    // Swept to and fro along the hand's way alone, the floor comes clean,
    // and its burst is on the dust.
    for (int i = 0; i < 400 && r().Carrying; ++i) moveTo(i % 40 < 20 ? hint.from : hint.to);
    EXPECT_EQ(r().Floor_Dust->getOpacity(), 0);
    ASSERT_NE(CR_Hand[1]->burst, nullptr);
    EXPECT_TRUE(dust.containsPoint(CR_Hand[1]->burst->getPosition()));
}

TEST_F(CleaningToolsTest, APawToolPickedAsThePanelArrivesStartsFromAnEmptyBar) {
    sweepFloor();
    press(centre(r().Tool[2]));
    moveTo(centre(r().Potty[1]));
    letGo();
    h->advance(2.3);
    press(centre(r().Tool[2]));
    moveTo(centre(r().Potty[2]));
    letGo();
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 100);
    // The panel rises 1.6 s after the second potty; the bar is still leaving
    // and would empty at 1.95 s.
    h->advance(1.8);
    press(centre(r().Tool[3]));
    ASSERT_TRUE(r().Carrying);
    moveTo(centre(r().Paw[2]));
    EXPECT_NEAR(r().Progress_Fill->getPercentage(), 0.326, 1e-4);
    EXPECT_EQ(r().Paw[2]->getOpacity(), 250);
    for (int k : {1, 3, 4, 5, 6}) EXPECT_EQ(r().Paw[k]->getOpacity(), 255) << k;
    EXPECT_TRUE(r().Carrying);
}

TEST_F(CleaningToolsTest, ThePottyAndPawHintsStayAFingerFromTheSidesAndTheToolWorksThere) {
    sweepFloor();
    // Picked up, each tool shows where it goes; taken there, it works there.
    const struct {
        int tool;
        int targets;
    } tools[] = {{2, 2}, {3, 6}};
    for (const auto& t : tools) {
        for (int k = 1; k <= t.targets; ++k) {
            press(centre(r().Tool[t.tool]));
            h->advance(0.35);
            const Vec2 at = CR_Hand[k]->convertToWorldSpace(CR_Hand[k]->hand->getPosition());
            EXPECT_GE(at.x, 60) << t.tool << ":" << k;
            EXPECT_LE(at.x, 768 - 60) << t.tool << ":" << k;
            moveTo(at);
            if (t.tool == 2) {
                EXPECT_EQ(r().Potties_Cleaned, k);
                letGo();
                h->advance(2.3);
            } else {
                EXPECT_EQ(r().Paw[k]->getOpacity(), 250) << k;
                letGo();
                h->advance(0.6);
            }
        }
    }
}

TEST_F(CleaningToolsTest, AToolLetGoEarlyGoesHomeAndKeepsTheDirtRemoved) {
    press(centre(r().Tool[1]));
    for (int i = 0; i < 100; ++i) moveTo({kSweepAt.x + static_cast<float>(i % 2), kSweepAt.y});
    // Read before the release and compared at the end: 100 moves at 0.39 give 39.
    const float fill = r().Progress_Fill->getPercentage();
    letGo();
    EXPECT_FALSE(r().Carrying);
    EXPECT_EQ(r().Drag_Image->getTag(), 1);
    // Two frames are enough because an unfinished tool is not flown back the way rubbish is; it is
    // simply shown in the panel again.
    h->frames(2);
    EXPECT_FALSE(r().Drag_Image->isVisible());
    EXPECT_EQ(r().Tool[1]->getOpacity(), 255);
    EXPECT_EQ(r().Floor_Dust->getOpacity(), 155);
    EXPECT_EQ(r().Progress_Back->getName(), "IN");
    h->advance(0.6);
    EXPECT_FLOAT_EQ(r().Tool_Panel->getPositionY(), 100);
    // sweepFloor returns the moves it needed. The 100 made before the release still count, so 152
    // remain of the full 252.
    EXPECT_EQ(sweepFloor(), 252 - 100);
    EXPECT_NEAR(fill, 39, 1e-4);
}

TEST_F(CleaningToolsTest, FastPicksAndReleasesLeaveThePanelInPlace) {
    for (int i = 0; i < 4; ++i) {
        press(centre(r().Tool[1]));
        // Two frames are far shorter than a panel slide, so each pick or release starts a new
        // slide while earlier ones are still running.
        h->frames(2);
        letGo();
        h->frames(2);
    }
    h->advance(1.0);
    // Overlapping slides add up (to float rounding).
    EXPECT_NEAR(r().Tool_Panel->getPositionY(), 100, 0.01);
    EXPECT_NEAR(r().Tool[1]->getPositionY(), 105, 0.01);
    EXPECT_NEAR(r().Tool[2]->getPositionY(), 101, 0.01);
    EXPECT_EQ(r().Tool[1]->getOpacity(), 255);
    EXPECT_FALSE(r().Carrying);
    EXPECT_EQ(r().Floor_Dust->getOpacity(), 255);
    // The full 252 moves are needed, which shows that the short picks swept nothing.
    EXPECT_EQ(sweepFloor(), 252);
}

TEST_F(CleaningToolsTest, EachPottyTakesOnePickAndTheBarEndsAtExactly100) {
    sweepFloor();
    press(centre(r().Tool[2]));
    // Crossing the empty room does not use up the pick; reaching a potty does, and it ends the
    // carrying without a release.
    moveTo({600, 700});
    EXPECT_TRUE(r().Carrying);
    moveTo(centre(r().Potty[1]));
    EXPECT_FALSE(r().Carrying);
    EXPECT_EQ(r().Potties_Cleaned, 1);
    // Unlike dust, a potty does not fade as it is cleaned. It stays practically opaque and later
    // slides out to the left.
    EXPECT_EQ(r().Potty[1]->getOpacity(), 254);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 50);
    letGo();
    h->advance(0.65);
    EXPECT_EQ(timesPlayed("spray.mp3"), 1);
    h->advance(2.0);
    EXPECT_EQ(timesPlayed("spray.mp3"), 2);
    EXPECT_LT(r().Potty[1]->getPositionX(), -300);
    EXPECT_EQ(r().Tool[2]->getOpacity(), 255);
    // One potty is still dirty, so the tool comes back available, not finished, and has to be
    // picked again for the second half of the bar.
    EXPECT_EQ(r().Tool[2]->getTag(), -1);
    EXPECT_FLOAT_EQ(r().Tool_Panel->getPositionY(), 100);

    press(centre(r().Tool[2]));
    moveTo(centre(r().Potty[2]));
    EXPECT_EQ(r().Potties_Cleaned, 2);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 100);
    letGo();
    h->advance(2.3);
    EXPECT_EQ(r().Tool[2]->getTag(), 1);
    EXPECT_EQ(r().Tool[3]->getOpacity(), 255);
    EXPECT_EQ(r().Progress_Back->getName(), "OUT");
}

TEST_F(CleaningToolsTest, ThePawsAreCleanOnTheMoveThatReaches99AndAHalf) {
    sweepFloor();
    cleanPotties();
    press(centre(r().Tool[3]));
    int moves = 0;
    for (int k = 1; k <= 6; ++k) {
        // A rub takes 5 off a paw's opacity, so 51 rubs clear one: 51 x 5 = 255. The sixth paw
        // gets one rub fewer, leaving 255 - 50 x 5 = 5 after 305 rubs in all; rub 306 ends the
        // stage.
        const int rubs = k == 6 ? 50 : 51;
        for (int i = 0; i < rubs; ++i, ++moves) moveTo(centre(r().Paw[k]));
    }
    EXPECT_TRUE(r().Carrying);
    EXPECT_EQ(r().Paw[6]->getOpacity(), 5);
    EXPECT_LT(r().Progress_Fill->getPercentage(), 99.5f);
    moveTo(centre(r().Paw[6]));
    EXPECT_EQ(moves + 1, 306);
    EXPECT_FALSE(r().Carrying);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(r().Paw[k]->getOpacity(), 0) << k;
    letGo();
    h->advance(1.0);
    EXPECT_EQ(r().Tool[4]->getOpacity(), 255);
}

TEST_F(CleaningToolsTest, TheFrameToolOpensTheJigsawAndALostGameLeavesItAvailable) {
    sweepFloor();
    cleanPotties();
    wipePaws();
    const Vec2 tool = centre(r().Tool[4]);
    h->tap(tool.x, tool.y);
    EXPECT_FALSE(dispatcherOn());
    h->advance(0.6);
    ASSERT_NE(jigsaw(), nullptr);
    EXPECT_FALSE(View_Done_Check);
    // Popping the scene by hand stands for giving up: View_Done_Check is still false, so the room
    // returns without crediting the tool.
    h->stage().popScene();
    h->advance(0.3);
    EXPECT_TRUE(dispatcherOn());
    EXPECT_EQ(r().Tool[4]->getTag(), -1);
    EXPECT_EQ(r().Tool[4]->getOpacity(), 255);
    for (int i = 1; i <= 7; ++i) EXPECT_FLOAT_EQ(CR_Hand[i]->hand->getPositionX(), Hand_Indication::kPark.x) << i;
    EXPECT_FALSE(FJ_Hand);

    solveJigsaw();
    // The jigsaw is pushed over the room, so winning must return to the same room object with its
    // progress intact, not to a new one.
    EXPECT_EQ(h->findByType<Cleaning_Room>(), room);
    EXPECT_EQ(r().Photo_Frame->resourceName(), "CR_Frame_2.png");
    EXPECT_EQ(r().Tool[4]->getTag(), 1);
    EXPECT_EQ(r().Tool[4]->getOpacity(), 150);
    // The panel leaves, and 1 s after the continuation the next button shows.
    EXPECT_FALSE(CR_Setting->nextButton->isVisible());
    h->advance(1.0);
    EXPECT_TRUE(CR_Setting->nextButton->isVisible());
    EXPECT_FLOAT_EQ(r().Tool_Panel->getPositionY(), 100 - 500);
}

}  // namespace
}  // namespace pc::test
