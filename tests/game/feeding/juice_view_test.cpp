// The juice game step by step: lid, strawberries, milk, lid, switch on and
// off, lid, jug into the bottle, lid; every tap aimed where the part is
// drawn, with the banner shrinking the layer and without it.
#include "activities/feeding/juice_view.h"
#include "app/globals.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace pc::test {
namespace {

// strawberriesIn and milkIn bring the game to steps 3 and 4 and must run in that order, since each
// starts from the step the other or the lid left. The aiming helpers read the parts' current
// transforms at the time of the call, so they follow the layer when the banner shrinks it.
class JuiceViewTest : public FeedingTest {
protected:
    void startGame(int banner = 0) {
        if (banner) showBanner(banner);
        game = start<Juice_View>(Juice_View::createScene(), true);
        ASSERT_TRUE(waitFor([this] { return eventsOn() && game->Mixture_Base->getNumberOfRunningActions() == 0 &&
                                            h->time() > 1.5; },
                            3.0));
    }
    // Where the child sees the lid's knob, the jug's middle and the switch.
    Vec2 lid() { return game->Lid->convertToWorldSpace(Vec2(130, 510)); }
    Vec2 jug() { return game->Jug_Back->convertToWorldSpace(Vec2(130, 400)); }
    Vec2 switchAt() { return centre(game->Switch); }
    // A point over the blender's opening, `above` its middle (layer space).
    Vec2 opening(float above) {
        // The box is in the layer's space, and the layer's own conversion then applies its scale.
        // The point lies 100 in from the left edge and above + 50 over the middle, so opening(170)
        // aims 220 over it.
        Rect base = game->Mixture_Base->getBoundingBox();
        return game->convertToWorldSpace(Vec2(base.minX() + 100, base.midY() + above + 50));
    }
    void idle() {
        // All four parts must be still in the same frame; a part that is still gliding would not
        // be where the next press aims.
        ASSERT_TRUE(waitFor([this] {
            for (Node* n : {static_cast<Node*>(game->Drag_Image), static_cast<Node*>(game->Bottle),
                            static_cast<Node*>(game->Milk_Packet), static_cast<Node*>(game->Bowl)})
                if (n->getNumberOfRunningActions() != 0) return false;
            return true;
        }, 5.0));
    }
    void strawberriesIn() {
        tap(lid());
        ASSERT_EQ(game->step(), 1);
        idle();
        press(centre(game->Bowl));
        glide(opening(170));
        // Reaching the opening moves the game from step 1 to step 3 while the finger is still
        // down; the release just ends the touch.
        EXPECT_EQ(game->step(), 3);
        release();
        idle();
    }
    void milkIn() {
        press(centre(game->Milk_Packet));
        glide(opening(150));
        EXPECT_EQ(game->step(), 4);
        release();
        idle();
    }

    Juice_View* game = nullptr;
};

TEST_F(JuiceViewTest, TheWholeRecipeWorksWhereThePartsAreDrawnWithAndWithoutTheBanner) {
    for (int banner : {0, 100}) {
        SCOPED_TRACE(banner);
        startGame(banner);
        if (banner) {
            ASSERT_LT(game->getScaleY(), 1.0f) << "the layer is shrunk for the banner";
        }
        EXPECT_FALSE(View_Done_Check);
        strawberriesIn();
        EXPECT_TRUE(game->Jug_Strawberry->isVisible());
        milkIn();
        EXPECT_FLOAT_EQ(game->Milk_Level->getPercentage(), 100);
        tap(lid());
        EXPECT_EQ(game->step(), 5) << "lid on after the milk: the switch next";
        h->advance(0.6);
        tap(switchAt());
        EXPECT_EQ(game->step(), 6);
        // The switch cannot be turned off for 3 s, so 3.1 s is just long enough for the next tap
        // to count.
        h->advance(3.1);
        tap(switchAt());
        EXPECT_EQ(game->step(), 8);
        idle();
        tap(lid());
        EXPECT_EQ(game->step(), 9);
        press(jug());
        EXPECT_TRUE(game->Dragging);
        EXPECT_FALSE(game->Jug_Back->isVisible());
        glide(centre(game->Bottle));
        EXPECT_EQ(game->step(), 10);
        release();
        h->advance(2.5);
        // Step 4 comes up twice: after the milk the lid leads on to the switch at step 5, and
        // after the bottle is filled the same tap on the lid ends the game.
        EXPECT_EQ(game->step(), 4);
        EXPECT_FLOAT_EQ(game->Bottle_Fill->getPercentage(), 100);
        tap(lid());
        EXPECT_FALSE(eventsOn()) << "lid on after the bottle: the game ends";
        h->advance(1.6);
        EXPECT_TRUE(View_Done_Check);
        // The game has reported its end but is still on the stack, so this size includes it and
        // the pop must lower it by one.
        const size_t stack = h->stage().sceneStack().size();
        h->advance(1.0);
        EXPECT_EQ(h->stage().sceneStack().size(), stack - 1) << "popped";
        EXPECT_FALSE(eventsOn()) << "left off for the food choice to switch on";
        // Below this game lies a plain base scene that does not switch touch on, and startGame in
        // the second pass waits for touch.
        h->stage().events().setEnabled(true);
        // View_Done_Check is true by now, and the next pass begins by expecting it false.
        pc::game::resetGlobals();
    }
}

TEST_F(JuiceViewTest, TheSwitchStaysOnForThreeSeconds) {
    startGame();
    strawberriesIn();
    milkIn();
    tap(lid());
    h->advance(0.6);
    tap(switchAt());
    ASSERT_EQ(game->step(), 6);
    // Taps 0.9, 1.8 and 2.7 s after switching on do nothing.
    for (int k = 0; k < 3; ++k) {
        h->advance(0.9);
        tap(switchAt());
    }
    EXPECT_EQ(game->step(), 6) << "2.7 s after switching on it is still running";
    // 3 x 0.9 + 0.4 = 3.1 s since switching on, but just 0.4 s since the last ignored tap, so this
    // also shows that early taps do not start the three seconds again.
    h->advance(0.4);
    tap(switchAt());
    EXPECT_EQ(game->step(), 8);
}

TEST_F(JuiceViewTest, TheLidAnswersOnlyAtItsSteps) {
    startGame();
    tap(lid());
    ASSERT_EQ(game->step(), 1);
    idle();
    tap(lid());
    EXPECT_EQ(game->step(), 1) << "the bowl is next, not the lid";
    tap(switchAt());
    EXPECT_EQ(game->step(), 1);
}

TEST_F(JuiceViewTest, MissedDropsGoBackWithTheirHint) {
    startGame();
    tap(lid());
    idle();
    press(centre(game->Bowl));
    glide(Vec2(600, 300));
    release();
    // No time passes between the release and this check, so the bowl must jump back and not glide.
    EXPECT_EQ(game->Bowl->getPosition(), Vec2(550, 714)) << "back at once";
    EXPECT_EQ(game->step(), 1);
    // The second try goes all the way, which shows that a missed drop leaves the bowl ready to be
    // taken again.
    press(centre(game->Bowl));
    glide(opening(170));
    release();
    idle();
    press(centre(game->Milk_Packet));
    // The packet on the table is hidden while it is being carried, so its visibility below tells
    // that the miss has put it back.
    EXPECT_FALSE(game->Milk_Packet->isVisible());
    glide(Vec2(600, 150));
    release();
    EXPECT_TRUE(game->Milk_Packet->isVisible());
    EXPECT_EQ(game->step(), 3);
    EXPECT_EQ(game->Milk_Level->getPercentage(), 0);
}

}  // namespace
}  // namespace pc::test
