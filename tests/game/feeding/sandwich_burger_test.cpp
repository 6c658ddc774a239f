// The sandwich and burger game: eight layers built on the side plate, the
// ketchup between the fifth and the seventh, missed drops gliding back, and
// the finish that sets View_Done_Check and pops the game.
#include "activities/feeding/sandwich_burger.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace pc::test {
namespace {

class SandwichBurgerTest : public FeedingTest {
protected:
    void startGame(unsigned food) {
        // Set before the scene is made, so that the game loads the layers of the right food: 3
        // gives the SB_Side_Item_1 pictures and 4 the SB_Side_Item_2 ones.
        Sandwich_Burger_Value = food;
        game = start<Sandwich_Burger>(Sandwich_Burger::createScene(), true);
    }
    // The plate has brought the next ingredient and touches are on.
    void waitForPlate() {
        // Three things move at different times, the plate, the ingredient on it and the drag
        // picture gliding back, and a press is useful when all have settled and touch is on.
        ASSERT_TRUE(waitFor([this] { return eventsOn() && game->Plate->getNumberOfRunningActions() == 0 &&
                                            game->Ingredient_Thumb->getOpacity() == 255 &&
                                            game->Drag_Image->getNumberOfRunningActions() == 0; },
                            3.0));
    }
    Vec2 dropPoint() { return game->convertToWorldSpace(Vec2(125, 275)); }
    // Carries whatever is under `from` onto the side plate; returns whether
    // the step's layer was still hidden just before the last move.
    bool carry(Vec2 from) {
        press(from);
        glide(dropPoint() + Vec2(250, 150), 4);
        // Read 250 points right of and 150 above the drop point, while the item should still be in
        // the hand; the move after this one may already place it.
        const bool hiddenBefore = game->Drag_Image->isVisible();
        move(dropPoint());
        release();
        return hiddenBefore;
    }
    void placeIngredient() {
        waitForPlate();
        // Saved before the carry, because a placed layer lets Step go on and the check below is
        // about the layer just laid.
        const int step = game->Step;
        EXPECT_TRUE(carry(centre(game->Ingredient_Thumb)));
        EXPECT_EQ(game->Layer_Item[step]->getOpacity(), 255) << step;
    }
    void pourKetchup() {
        // Asks for less than waitForPlate: this step takes the ketchup, so no visible ingredient
        // is needed on the plate.
        ASSERT_TRUE(waitFor([this] { return game->Plate->getNumberOfRunningActions() == 0 &&
                                            game->Ingredient_Thumb->getNumberOfRunningActions() == 0; },
                            2.0));
        carry(centre(game->Ketchup));
        EXPECT_EQ(game->Step, Sandwich_Burger::kKetchupStep);
        // Gives the ketchup time to finish and the next plate time to come, after which Step
        // stands at 7.
        h->advance(1.5);
    }

    // Where the hand's glide ends, on screen: its place as it starts to fade.
    Vec2 glideEnd() {
        Sprite* hand = game->Hint->hand;
        EXPECT_TRUE(waitFor([hand] { return hand->getOpacity() == 255; }, 2.0));
        EXPECT_TRUE(waitFor([hand] { return hand->getOpacity() < 255; }, 2.0));
        return game->Hint->convertToWorldSpace(hand->getPosition());
    }
    // Where the hand points while a piece is held.
    Vec2 pointedAt() {
        h->frames(1);
        return game->Hint->convertToWorldSpace(game->Hint->hand->getPosition());
    }

    Sandwich_Burger* game = nullptr;
};

// A child follows the hand: it takes the piece the glide starts on and lets
// go where the glide ends, or where the hand points once the piece is held,
// every touch up to 15 off.
TEST_F(SandwichBurgerTest, EveryPieceAndTheKetchupLandWhereTheHandShows) {
    struct Case {
        unsigned food;
        int banner;
        bool toPointer;  // follow the pointing hand rather than the glide's end
    };
    const Case cases[] = {{3, 0, false}, {4, 0, false}, {3, 100, true}, {4, 100, false}, {4, 0, true}};
    const Vec2 off[] = {{0, 0},  {15, 0}, {-15, 0}, {0, 15}, {0, -15}, {10.6f, 10.6f}, {-10.6f, -10.6f},
                        {10.6f, -10.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "food " << c.food << " banner " << c.banner << " to the pointer "
                                        << c.toPointer);
        showBanner(c.banner);
        startGame(c.food);
        for (int step = 1; step <= Sandwich_Burger::kLastStep; ++step) {
            SCOPED_TRACE(step);
            const bool ketchup = step == Sandwich_Burger::kKetchupStep;
            if (!ketchup) waitForPlate();
            const Vec2 end = glideEnd();
            const Vec2 scatter = off[step - 1];
            press(centre(ketchup ? static_cast<Node*>(game->Ketchup) : game->Ingredient_Thumb) - scatter);
            ASSERT_TRUE(game->Dragging);
            const Vec2 to = c.toPointer ? pointedAt() : end;
            glide(to + scatter, 8);
            release();
            if (ketchup) h->advance(1.5);  // the pour
            EXPECT_EQ(game->Layer_Item[step]->getOpacity(), 255);
        }
        ASSERT_TRUE(waitFor([] { return View_Done_Check; }, 1.5));
        h->advance(1.1);
        pc::game::resetGlobals();
    }
}

TEST_F(SandwichBurgerTest, BothFoodsAreBuiltLayerByLayerAndTheGamePops) {
    struct Case {
        unsigned food;
        const char* firstLayer;
        const char* topLayer;
        Vec2 sidePlate;
    };
    const Case cases[] = {{3, "SB_Side_Item_1_1.png", "SB_Side_Item_1_8.png", {207.87f, 272.12f}},
                          {4, "SB_Side_Item_2_1.png", "SB_Side_Item_2_8.png", {208.9f, 304.74f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        startGame(c.food);
        EXPECT_FALSE(View_Done_Check);
        EXPECT_EQ(game->Side_Plate->getPosition(), c.sidePlate);
        EXPECT_EQ(game->Layer_Item[1]->resourceName(), c.firstLayer);
        EXPECT_EQ(game->Layer_Item[8]->resourceName(), c.topLayer);
        // The loop variable just counts the rounds; placeIngredient reads the current step from
        // the game itself.
        for (int step = 1; step <= 5; ++step) placeIngredient();
        pourKetchup();
        EXPECT_EQ(game->Layer_Item[6]->getOpacity(), 255);
        for (int step = 7; step <= 8; ++step) placeIngredient();
        ASSERT_TRUE(waitFor([] { return View_Done_Check; }, 1.0));
        EXPECT_EQ(game->Side_Plate->getNumberOfRunningActions(), 1) << "the food slides to the middle";
        // The plain base scene and the game make 2. The end is reported while the food still
        // slides, and the pop comes about a second later, leaving 1.
        EXPECT_EQ(h->stage().sceneStack().size(), 2u);
        h->advance(1.1);
        EXPECT_EQ(h->stage().sceneStack().size(), 1u) << "popped";
    }
}

TEST_F(SandwichBurgerTest, TheKetchupWaitsUntilTheFifthIngredientHasLanded) {
    startGame(3);
    for (int step = 1; step <= 4; ++step) {
        waitForPlate();
        press(centre(game->Ketchup));
        EXPECT_FALSE(game->Dragging) << "no ketchup at step " << step;
        // The refused touch has to end before placeIngredient starts its own press.
        release();
        placeIngredient();
    }
    waitForPlate();
    ASSERT_EQ(game->Step, 5);
    // Step is already 5 here, so the number alone must not release the ketchup; the fifth layer
    // has to be on the side plate first.
    press(centre(game->Ketchup));
    EXPECT_FALSE(game->Dragging) << "the fifth ingredient still waits on the plate";
    release();
    placeIngredient();
    pourKetchup();
    EXPECT_EQ(game->Step, 7) << "the next plate, counted once";
    EXPECT_EQ(game->Layer_Item[5]->getOpacity(), 255);
    waitForPlate();
    press(centre(game->Ketchup));
    EXPECT_FALSE(game->Dragging) << "no second ketchup";
    release();
}

TEST_F(SandwichBurgerTest, AMissedDropGlidesBackAndTheHintStartsAgain) {
    startGame(4);
    waitForPlate();
    const Vec2 thumb = centre(game->Ingredient_Thumb);
    press(thumb);
    EXPECT_EQ(game->Ingredient_Thumb->getOpacity(), 0);
    glide(Vec2(400, 800));
    release();
    EXPECT_EQ(game->Layer_Item[1]->getOpacity(), 0);
    h->advance(0.2);
    // Still hidden 0.2 s after the release and shown again at 0.3 s: the thumb returns when the
    // drag picture has glided back, so the two are not seen together.
    EXPECT_EQ(game->Ingredient_Thumb->getOpacity(), 0);
    h->advance(0.1);
    EXPECT_EQ(game->Ingredient_Thumb->getOpacity(), 255);
    EXPECT_FALSE(game->Drag_Image->isVisible());
    // A miss uses up no step, and the same ingredient waits for another try.
    EXPECT_EQ(game->Step, 1);
}

TEST_F(SandwichBurgerTest, TouchesWhileThePlateSlidesAreIgnored) {
    startGame(3);
    placeIngredient();
    // The plate leaves (0.4 s) and the next one comes (0.2 s).
    h->frames(3);
    // Three frames after the landing the plate is still moving, so this press must not pick up an
    // ingredient, wherever the thumb happens to be.
    press(centre(game->Ingredient_Thumb));
    EXPECT_FALSE(game->Dragging);
    release();
}

}  // namespace
}  // namespace pc::test
