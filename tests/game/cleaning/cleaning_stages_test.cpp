// The room's first two stages: the entry block, rubbish into the dustbin,
// the change of stage, toys into the toy box (their hints within a finger's
// reach) with the football that first opens its game, and pieces dropped
// away from their container.
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/event/key.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace pc::test {
namespace {

TEST_F(CleaningTest, TouchesOfTheFirstSecondDoNothingAndTheDustbinSlidesIn) {
    h->run(Cleaning_Room::createScene());
    h->frames(1);
    room = h->findByType<Cleaning_Room>();
    ASSERT_NE(room, nullptr);
    EXPECT_FLOAT_EQ(r().Dustbin_Front->getPositionX(), 99 - 500);
    h->advance(0.8);
    EXPECT_FALSE(dispatcherOn());
    press(centre(r().Rubbish[1]));
    moveTo({400, 600});
    EXPECT_TRUE(r().Rubbish[1]->isVisible());
    EXPECT_FALSE(r().Carrying);
    letGo();
    // The control panel lets touches through at 1 s, the dustbin is in at 1.5 s.
    h->advance(0.3);
    EXPECT_TRUE(dispatcherOn());
    h->advance(0.45);
    EXPECT_FLOAT_EQ(r().Dustbin_Front->getPositionX(), 99);
    EXPECT_FLOAT_EQ(r().Dustbin_Back->getPositionX(), 99);
    EXPECT_EQ(timesPlayed("Panel_Entry.mp3"), 1);
    // 0.3 s later the rubbish hints tap on each piece, 15 below it.
    h->advance(0.35);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FLOAT_EQ(CR_Hand[k]->hand->getPositionX(), r().Rubbish[k]->getPositionX()) << k;
        EXPECT_FLOAT_EQ(CR_Hand[k]->hand->getPositionY(), r().Rubbish[k]->getPositionY() - 15) << k;
    }
    for (int i : {0, 8, 9}) EXPECT_FALSE(CR_Hand[i]) << i;
    EXPECT_EQ(CR_Setting.get(), h->findByType<Trelli_Setting_Panal>());
    // Picked up, the piece's hint gives way to the arrow over the dustbin.
    press(centre(r().Rubbish[4]));
    EXPECT_TRUE(r().Carrying);
    EXPECT_FLOAT_EQ(CR_Hand[4]->hand->getPositionX(), Hand_Indication::kPark.x);
    h->advance(0.35);
    // It hops over the point 70 above the dustbin.
    EXPECT_FLOAT_EQ(CR_Hand[7]->arrow->getPositionX(), r().Dustbin_Back->getPositionX());
    EXPECT_GE(CR_Hand[7]->arrow->getPositionY(), r().Dustbin_Back->getPositionY() + 70);
    EXPECT_TRUE(CR_Hand[7]->arrow->isVisible());
}

TEST_F(CleaningTest, RubbishDroppedAwayFliesBackAndKeepsTheBar) {
    start();
    const Vec2 bin = centre(r().Dustbin_Front);
    press(centre(r().Rubbish[1]));
    moveTo(bin);
    EXPECT_EQ(r().Rubbish_Binned, 1);
    // More moves over the bin with the same finger count nothing.
    moveTo({bin.x + 1, bin.y});
    letGo();
    EXPECT_EQ(r().Rubbish_Binned, 1);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 25);
    h->advance(0.3);

    const Vec2 home = r().Rubbish[2]->getPosition();
    press(centre(r().Rubbish[2]));
    EXPECT_TRUE(r().Carrying);
    EXPECT_FALSE(r().Rubbish[2]->isVisible());
    moveTo({400, 600});
    letGo();
    EXPECT_FALSE(r().Carrying);
    // Touches are ignored while it flies home.
    press(centre(r().Rubbish[3]));
    EXPECT_FALSE(r().Carrying);
    letGo();
    h->advance(0.3);
    EXPECT_TRUE(r().Rubbish[2]->isVisible());
    EXPECT_EQ(r().Rubbish[2]->getTag(), -1);
    EXPECT_EQ(r().Drag_Image->getPosition(), home);
    EXPECT_EQ(r().Rubbish_Binned, 1);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 25);
    EXPECT_EQ(r().Progress_Back->getName(), "IN");
}

TEST_F(CleaningTest, TheFourthPieceEndsTheRubbishStageAndTheToyBoxComes) {
    start();
    for (int k = 1; k <= 3; ++k) {
        carry(r().Rubbish[k], r().Dustbin_Front);
        h->advance(0.25);
        EXPECT_EQ(r().Drag_Image->getTag(), -1) << k;
    }
    // Binned pieces land inside the bin and cannot be taken again.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(r().Rubbish[k]->getTag(), 0);
        EXPECT_GE(r().Rubbish[k]->getPositionX(), 55);
        EXPECT_LE(r().Rubbish[k]->getPositionX(), 140);
        EXPECT_GE(r().Rubbish[k]->getPositionY(), 150);
        EXPECT_LE(r().Rubbish[k]->getPositionY(), 175);
    }
    press(centre(r().Rubbish[1]));
    EXPECT_FALSE(r().Carrying);
    letGo();
    // Toys wait for their stage; the football opens nothing yet.
    for (int k : {1, 5}) {
        press(centre(r().Toy[k]));
        EXPECT_FALSE(r().Carrying) << k;
        EXPECT_TRUE(r().Toy[k]->isVisible()) << k;
        letGo();
    }
    h->advance(0.6);
    EXPECT_EQ(football(), nullptr);

    carry(r().Rubbish[4], r().Dustbin_Front);
    EXPECT_EQ(r().Drag_Image->getTag(), 0);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 100);
    EXPECT_EQ(r().Progress_Back->getName(), "OUT");
    h->advance(0.55);
    EXPECT_FALSE(dispatcherOn());
    // Touch comes back 1.7 s after the dustbin starts leaving.
    h->advance(1.6);
    EXPECT_FALSE(dispatcherOn());
    h->advance(0.15);
    EXPECT_TRUE(dispatcherOn());
    EXPECT_FLOAT_EQ(r().Dustbin_Front->getPositionX(), 99 - 500);
    EXPECT_FLOAT_EQ(r().Toy_Box_Front->getPositionX(), 230);
    for (int k = 1; k <= 4; ++k) EXPECT_LT(r().Rubbish[k]->getPositionX(), 0) << k;
}

TEST_F(CleaningTest, TheToyHintsStayAFingerFromTheSidesAndAPressThereTakesTheToy) {
    start();
    binAll();
    h->advance(0.35);
    // Toy 4 lies 51 from the left side; its hint is no nearer than 60.
    for (int k = 1; k <= 4; ++k) {
        const Vec2 at = CR_Hand[k]->convertToWorldSpace(CR_Hand[k]->hand->getPosition());
        EXPECT_GE(at.x, 60) << k;
        EXPECT_LE(at.x, 768 - 60) << k;
        press(at);
        EXPECT_TRUE(r().Carrying) << k;
        EXPECT_EQ(r().Picked_Toy, k);
        letGo();
        h->advance(0.35);
    }
}

TEST_F(CleaningTest, TheFootballOpensItsGameUntilItIsWon) {
    start();
    binAll();
    // Lost game: the room comes back with the football still unplayed.
    Vec2 ball = centre(r().Toy[5]);
    h->tap(ball.x, ball.y);
    EXPECT_FALSE(dispatcherOn());
    h->advance(0.6);
    ASSERT_NE(football(), nullptr);
    EXPECT_EQ(h->scene(), football()->getParent());
    h->stage().popScene();
    h->advance(0.05);
    EXPECT_FALSE(dispatcherOn());
    h->advance(0.25);
    EXPECT_TRUE(dispatcherOn());
    EXPECT_EQ(r().Toy[5]->getTag(), 1);
    EXPECT_FALSE(FP_Hand);
    // Tapped again, it opens the game again; won, it becomes a toy.
    fixFootball();
    EXPECT_EQ(h->findByType<Cleaning_Room>(), room);
    EXPECT_EQ(r().Toy[5]->getTag(), -1);
    EXPECT_EQ(r().Toy[5]->resourceName(), "CR_Toy_Thumb_5_1.png");
    EXPECT_TRUE(dispatcherOn());
    carry(r().Toy[5], r().Toy_Box_Front);
    EXPECT_EQ(r().Toys_Boxed, 1);
    EXPECT_EQ(r().Toy[5]->getTag(), 0);
}

TEST_F(CleaningTest, FastRepeatedTapsOnTheFootballOpenOneGame) {
    start();
    binAll();
    const Vec2 ball = centre(r().Toy[5]);
    for (int i = 0; i < 4; ++i) h->tap(ball.x, ball.y);
    h->advance(0.6);
    EXPECT_EQ(h->findAllOfType<Football_Popup>().size(), 1u);
    EXPECT_EQ(h->stage().getRunningScene(), football()->getParent());
    // Nothing was carried off in the room meanwhile.
    EXPECT_FALSE(r().Carrying);
    EXPECT_TRUE(r().Toy[5]->isVisible());
}

TEST_F(CleaningTest, TheFifthToyRaisesThePanelWhileTheBoxLeaves) {
    start();
    binAll();
    fixFootball();
    for (int k = 1; k <= 4; ++k) {
        carry(r().Toy[k], r().Toy_Box_Front);
        h->advance(0.25);
    }
    EXPECT_EQ(r().Drag_Image->getTag(), 0);
    EXPECT_NEAR(r().Progress_Fill->getPercentage(), 80, 1e-4);
    carry(r().Toy[5], r().Toy_Box_Front);
    EXPECT_EQ(r().Drag_Image->getTag(), 1);
    EXPECT_FLOAT_EQ(r().Progress_Fill->getPercentage(), 100);
    EXPECT_EQ(r().Tool[1]->getOpacity(), 255);
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(r().Tool[k]->getOpacity(), 150) << k;
    // 0.5 s: the box starts leaving; 1 s later the panel starts rising.
    h->advance(1.0);
    EXPECT_LT(r().Toy_Box_Front->getPositionX(), 0);
    EXPECT_FLOAT_EQ(r().Tool_Panel->getPositionY(), 100 - 500);
    h->advance(1.05);
    EXPECT_FLOAT_EQ(r().Tool_Panel->getPositionY(), 100);
    EXPECT_FLOAT_EQ(r().Tool[1]->getPositionY(), 105);
    EXPECT_FLOAT_EQ(r().Tool[4]->getPositionY(), 102);
    for (int k = 1; k <= 5; ++k) EXPECT_LT(r().Toy[k]->getPositionX(), 0) << k;
}

TEST_F(CleaningTest, TheBackKeyLeavesWhatIsCarried) {
    start();
    press(centre(r().Rubbish[2]));
    moveTo({300, 500});
    h->key(KeyCode::Back);
    EXPECT_TRUE(r().Carrying);
    EXPECT_EQ(r().Rubbish_Binned, 0);
    moveTo(centre(r().Dustbin_Front));
    EXPECT_EQ(r().Rubbish_Binned, 1);
}

}  // namespace
}  // namespace pc::test
