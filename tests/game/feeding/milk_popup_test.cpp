// The milk game: scoop, tip into the glass, pour the water, stir. The spoon
// counts only when its tip meets the hint hand, which taps where it must go.
#include "activities/feeding/milk_popup.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace pc::test {
namespace {

class MilkPopupTest : public FeedingTest {
protected:
    void startGame() {
        game = start<Milk_Popup>(Milk_Popup::createScene(), true);
        spoonReady();
    }
    void spoonReady() {
        ASSERT_TRUE(waitFor([this] { return eventsOn() && game->Spoon->getNumberOfRunningActions() == 0; }, 4.0));
    }
    // The finger point that puts the spoon's tip on the shown hint hand.
    Vec2 onHand() {
        // The spoon is pressed at its middle, but its tip has to meet the hand, so the finger is
        // shifted by the distance from tip to middle. Were the tip 60 left of and 40 below the
        // middle, the finger would go 60 right of and 40 above the hand.
        const Vec2 hand = centre(game->Hint->hand);
        const Rect spoon = game->Spoon->getBoundingBox();
        const Rect tip = game->spoonTip();
        return hand + Vec2(spoon.midX() - tip.midX(), spoon.midY() - tip.midY());
    }
    // Takes the spoon, waits for the hand to show the way, drops it there.
    void spoonTo() {
        press(centre(game->Spoon));
        // A drop counts only at the hand, which needs this time to move on from the spoon to the
        // target; onHand must read its place after that.
        h->advance(0.3);
        glide(onHand(), 4);
        release();
    }
    void pour() {
        ASSERT_TRUE(waitFor([this] { return game->Jug_Thumb->getNumberOfRunningActions() == 0 &&
                                            game->Spoon->getNumberOfRunningActions() == 0 &&
                                            game->Jug_Thumb->getTag() == Milk_Popup::kJugReady; },
                            2.0));
        press(centre(game->Jug_Thumb));
        // A press alone does not pour; this small move of 5 points each way is what starts it.
        move(centre(game->Jug_Thumb) + Vec2(-5, 5));
        release();
    }

    // Where the shown hand's fingertip is, on screen, once it shows.
    Vec2 fingertip() {
        Sprite* hand = game->Hint->hand;
        EXPECT_TRUE(waitFor([hand] { return hand->getOpacity() > 0; }, 2.0));
        return game->Hint->convertToWorldSpace(hand->getPosition());
    }
    // Presses where the hand taps, then takes what it picked up to where the
    // hand shows next, both `off` from the fingertip.
    void followTheHand(Vec2 off) {
        press(fingertip() + off);
        ASSERT_TRUE(game->Dragging);
        h->advance(0.3);
        glide(fingertip() + off, 8);
        release();
    }

    Milk_Popup* game = nullptr;
};

// The child touches where the hand's fingertip is, up to 15 off.
TEST_F(MilkPopupTest, AChildFollowingTheHandMakesTheMilk) {
    for (Vec2 off : {Vec2(0, 0), Vec2(-15, 0), Vec2(0, 15), Vec2(10.6f, -10.6f), Vec2(-10.6f, -10.6f)}) {
        SCOPED_TRACE(testing::Message() << off.x << ", " << off.y);
        startGame();
        followTheHand(off);
        EXPECT_EQ(game->Spoon->getTag(), 1) << "scooped";
        spoonReady();
        followTheHand(off);
        EXPECT_EQ(game->Spoon->getTag(), 2) << "tipped into the glass";
        ASSERT_TRUE(waitFor([this] { return game->Jug_Thumb->getTag() == Milk_Popup::kJugReady &&
                                            game->Jug_Thumb->getNumberOfRunningActions() == 0 &&
                                            game->Spoon->getNumberOfRunningActions() == 0; },
                            2.0));
        h->advance(0.3);
        press(fingertip() + off);
        ASSERT_TRUE(game->Dragging) << "the jug is where the hand taps";
        move(fingertip() + off + Vec2(-5, 5));
        release();
        ASSERT_TRUE(waitFor([this] { return game->Jug_Thumb->getTag() == Milk_Popup::kJugPoured; }, 3.0));
        spoonReady();
        followTheHand(off);
        EXPECT_EQ(game->Spoon->getTag(), 3) << "stirring";
        h->advance(6.5);
        h->stage().events().setEnabled(true);
        pc::game::resetGlobals();
    }
}

TEST_F(MilkPopupTest, ScoopTipPourAndStirMakeTheMilk) {
    startGame();
    h->advance(0.3);
    EXPECT_GT(game->Hint->hand->getOpacity(), 0) << "the hand taps the spoon";
    spoonTo();
    EXPECT_EQ(game->Spoon->getTag(), 1);
    spoonReady();
    spoonTo();
    EXPECT_EQ(game->Spoon->getTag(), 2);
    pour();
    EXPECT_FALSE(game->Dragging);
    h->advance(1.5);
    EXPECT_FLOAT_EQ(game->Glass_Water->getPercentage(), 100);
    EXPECT_EQ(game->Jug_Thumb->getTag(), Milk_Popup::kJugPoured);
    spoonReady();
    spoonTo();
    EXPECT_EQ(game->Spoon->getTag(), 3);
    EXPECT_FALSE(eventsOn()) << "stirring takes no touches";
    // The spoon now hangs on the glass, so its position is counted in the glass's space and no
    // longer in the layer's.
    EXPECT_EQ(game->Spoon->getParent(), game->Glass);
    h->advance(3.1);
    EXPECT_FLOAT_EQ(game->Glass_Milk->getPercentage(), 100);
    EXPECT_FALSE(View_Done_Check);
    h->advance(2.0);
    EXPECT_TRUE(View_Done_Check);
    // Read between the end being reported and the pop, while the game is still on the stack.
    const size_t stack = h->stage().sceneStack().size();
    h->advance(1.0);
    EXPECT_EQ(h->stage().sceneStack().size(), stack - 1) << "popped";
    EXPECT_FALSE(eventsOn());
}

TEST_F(MilkPopupTest, ASpoonDroppedAwayGlidesHomeAndTheHandTapsItAgain) {
    startGame();
    const Vec2 home = game->Spoon_Home;
    press(centre(game->Spoon));
    h->advance(0.3);
    glide(Vec2(700, 900));
    release();
    // Still on the way after 0.1 s and home after 0.25 s in all, so the glide must end between the
    // two.
    h->advance(0.1);
    EXPECT_NE(game->Spoon->getPosition(), home);
    h->advance(0.15);
    EXPECT_EQ(game->Spoon->getPosition(), home);
    EXPECT_EQ(game->Spoon->getTag(), -1);
    h->advance(0.3);
    // The hand taps near the spoon and not exactly on its home point, so the height has 120 points
    // of leeway.
    EXPECT_NEAR(centre(game->Hint->hand).y, home.y, 120) << "back at the spoon";
}

TEST_F(MilkPopupTest, ADropRightAfterThePickUpNeverCounts) {
    startGame();
    press(centre(game->Spoon));
    // Where the hand will tap the tin, before it is there.
    const Rect spoon = game->Spoon->getBoundingBox();
    const Rect tip = game->spoonTip();
    const Vec2 tin = game->Spoon_Home + Vec2(-80, -115);
    // The same shift from tip to finger as in onHand, but aimed at the place itself and without
    // the 0.3 s wait, so the tip arrives before the hand does.
    glide(tin + Vec2(spoon.midX() - tip.midX(), spoon.midY() - tip.midY()), 3);
    EXPECT_EQ(game->Spoon->getTag(), -1);
    release();
}

TEST_F(MilkPopupTest, TheJugTakenAndLetGoGoesBackAndTheSpoonWaits) {
    startGame();
    spoonTo();
    spoonReady();
    spoonTo();
    ASSERT_TRUE(waitFor([this] { return game->Jug_Thumb->getTag() == Milk_Popup::kJugReady &&
                                        game->Jug_Thumb->getNumberOfRunningActions() == 0 &&
                                        game->Spoon->getNumberOfRunningActions() == 0; },
                        2.0));
    // The spoon has left; a press where it was does nothing while the jug is ready.
    press(game->convertToWorldSpace(game->Spoon_Home));
    EXPECT_FALSE(game->Dragging);
    release();
    press(centre(game->Jug_Thumb));
    EXPECT_FALSE(game->Jug_Thumb->isVisible());
    // Let go without any move, so nothing is poured and the jug must come back with the glass
    // still empty.
    release();
    h->advance(0.3);
    EXPECT_TRUE(game->Jug_Thumb->isVisible());
    EXPECT_FALSE(game->Jug->isVisible());
    EXPECT_EQ(game->Glass_Water->getPercentage(), 0);
    pour();
    // The water does not start with the release: the jug tilts first, and the level has risen 0.3
    // s later.
    EXPECT_EQ(game->Glass_Water->getNumberOfRunningActions(), 0) << "poured after the tilt";
    h->advance(0.3);
    EXPECT_GT(game->Glass_Water->getPercentage(), 0);
}

}  // namespace
}  // namespace pc::test
