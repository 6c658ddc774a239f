// The food choice: the first tap on the wanted food pushes its side game,
// the game's pop brings the prepared food back, which is then dragged to
// the mouth; after the fourth feed the panel shows the next button.
#include "activities/feeding/eating_part_2.h"
#include "activities/feeding/juice_view.h"
#include "activities/feeding/milk_popup.h"
#include "activities/feeding/sandwich_burger.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/event/key.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace pc::test {
namespace {

// The helpers build one round in a fixed order: waitForRequest, a tap on the wanted food,
// finishSideGame, then a drag to the mouth. view is set by startStage and stays usable during a
// side game, because that game is pushed over the food choice and does not replace it.
class EatingPart2Test : public FeedingTest {
protected:
    void startStage() { view = start<Eating_Part_2>(Eating_Part_2::createScene()); }
    // Returns once a tap can count: the popup carries tag 1, touch is on, the choice is the
    // running scene, and neither the popup nor the dragged food is still moving. A failed
    // ASSERT_TRUE leaves just this helper, so after a timeout the calling test records the failure
    // and runs on.
    void waitForRequest() {
        ASSERT_TRUE(waitFor([this] { return view->Thinking_Popup->getTag() == 1 && eventsOn() &&
                                            running() == "Eating_Part_2" &&
                                            view->Thinking_Popup->getNumberOfRunningActions() == 0 &&
                                            view->Drag_Food->getNumberOfRunningActions() == 0; },
                            8.0));
    }
    // The side game on top wins at once (its own finishing step) and pops.
    void finishSideGame() {
        // The scene name alone is not enough, because touch is off during the push; waiting for
        // both keeps the game from being finished in the middle of the transition.
        ASSERT_TRUE(waitFor([this] { return running() != "Eating_Part_2" && eventsOn(); }, 3.0));
        const std::string game = running();
        // The test need not know which food was asked for: findByType gives null for a game that
        // is not there, and the one that is found gets finished.
        if (auto* m = h->findByType<Milk_Popup>()) m->View_Done();
        if (auto* j = h->findByType<Juice_View>()) j->View_Complete();
        if (auto* s = h->findByType<Sandwich_Burger>()) s->View_Done();
        ASSERT_TRUE(waitFor([this] { return running() == "Eating_Part_2"; }, 3.0)) << game;
    }
    // Tap the wanted food, win its game, drag it to the mouth.
    void prepareAndFeed() {
        waitForRequest();
        // Copied before the tap, so the drag below takes the same food even if Wanted_Food changes
        // in the meantime.
        const int food = view->Wanted_Food;
        tap(centre(view->Food[food]));
        finishSideGame();
        // The scene and touch come back at separate moments; a press before touch is on would not
        // reach the food.
        ASSERT_TRUE(waitFor([this] { return eventsOn(); }, 2.0));
        press(centre(view->Food[food]));
        glide(drawnMouth(*view));
        release();
    }
    Trelli_Setting_Panal* panel() { return view->Panel; }
    Node* nextButton() { return h->findByFile("Trelli_btn_next.png", panel()); }

    Eating_Part_2* view = nullptr;
};

TEST_F(EatingPart2Test, TheFirstTapOnTheWantedFoodPushesItsSideGame) {
    struct Case {
        int food;
        const char* game;
    };
    // Foods 3 and 4 share one game, so for them the scene name cannot tell the foods apart; the
    // check on Sandwich_Burger_Value below does.
    const Case cases[] = {{1, "Milk_Popup"}, {2, "Juice_View"}, {3, "Sandwich_Burger"}, {4, "Sandwich_Burger"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        startStage();
        waitForRequest();
        view->Wanted_Food = c.food;  // as if the bubble had asked for it
        // Taken just before the taps because the check is relative: one pushed game gives stack +
        // 1, while a second push from the quick tap would give stack + 2.
        const size_t stack = h->stage().sceneStack().size();
        tap(centre(view->Food[c.food]));
        tap(centre(view->Food[c.food]));  // a quick second tap pushes nothing more
        EXPECT_EQ(view->Food[c.food]->getOpacity(), Eating_Part_2::kPrepared);
        EXPECT_EQ(Sandwich_Burger_Value, static_cast<unsigned>(c.food));
        EXPECT_FALSE(eventsOn()) << "no touch reaches anything during the push";
        h->advance(0.6);
        EXPECT_EQ(running(), c.game);
        EXPECT_EQ(h->stage().sceneStack().size(), stack + 1);
    }
}

// The child taps where the hand's fingertip is, up to 15 off.
TEST_F(EatingPart2Test, ATapWhereTheHandTapsOpensTheWantedFoodsGame) {
    struct Case {
        Vec2 off;
        int banner;
    };
    const Case cases[] = {{{0, 0}, 0}, {{15, 0}, 0}, {{10.6f, -10.6f}, 100}, {{0, 15}, 100}, {{-15, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off.x << ", " << c.off.y << " banner " << c.banner);
        showBanner(c.banner);
        startStage();
        waitForRequest();
        Sprite* hand = view->Hint->hand;
        ASSERT_TRUE(waitFor([hand] { return hand->getOpacity() > 0; }, 1.0));
        tap(view->Hint->convertToWorldSpace(hand->getPosition()) + c.off);
        EXPECT_EQ(view->Food[view->Wanted_Food]->getOpacity(), Eating_Part_2::kPrepared);
        h->advance(1.0);
        h->stage().events().setEnabled(true);
    }
}

TEST_F(EatingPart2Test, FoodsOtherThanTheWantedOneDoNothingEvenWhenPrepared) {
    startStage();
    waitForRequest();
    // Picks the next food within 1 to 4, which is never the wanted one: 3 gives 3 % 4 + 1 = 4, and
    // 4 gives 0 + 1 = 1.
    const int other = view->Wanted_Food % 4 + 1;
    // The opacity is what marks a food as prepared, so setting it stands for a side game already
    // won.
    view->Food[other]->setOpacity(Eating_Part_2::kPrepared);
    press(centre(view->Food[other]));
    EXPECT_FALSE(view->Is_Dragging);
    release();
    // Longer than the 0.6 s in which the push test sees a new scene arrive, so a game pushed by
    // mistake would show here.
    h->advance(0.7);
    EXPECT_EQ(running(), "Eating_Part_2");
}

// Between a feed and the next bubble the wanted food is drawn again each
// frame. A food tapped then is not asked for: if it opened its game, the
// bubble coming up in that frame would switch touch back on under the game,
// and once the game popped nothing would switch it on again.
TEST_F(EatingPart2Test, AFoodTappedWhileTheNextWishIsChosenOpensNothing) {
    for (int food = 1; food <= 4; ++food) {
        SCOPED_TRACE(food);
        startStage();
        waitForRequest();
        view->Thinking_Popup->setTag(-1);  // as after a feed: the next wish not shown yet
        view->Wanted_Food = food;
        view->Prev_Wanted_Food = food % 4 + 1;  // so this frame's draw may show it
        tap(centre(view->Food[food]));
        h->advance(0.6);
        EXPECT_EQ(running(), "Eating_Part_2");
        EXPECT_EQ(view->Food[food]->getOpacity(), 255);
        waitForRequest();  // the bubble shows, and touch comes back with it
    }
}

TEST_F(EatingPart2Test, AfterTheSideGamePopsTouchComesBackAndThePreparedFoodIsEaten) {
    startStage();
    waitForRequest();
    const int food = view->Wanted_Food;
    tap(centre(view->Food[food]));
    finishSideGame();
    // The hint hand shows the way from the food to the mouth.
    h->advance(1.2);
    EXPECT_GT(view->Hint->hand->getOpacity(), 0);
    EXPECT_TRUE(eventsOn()) << "the scene's own one-shot switched touch back on";
    press(centre(view->Food[food]));
    EXPECT_TRUE(view->Is_Dragging) << "a prepared food starts a drag, not its game again";
    EXPECT_EQ(running(), "Eating_Part_2");
    glide(drawnMouth(*view));
    // Checked before the release: reaching the mouth is what feeds, and letting go adds nothing to
    // the count.
    EXPECT_EQ(view->Fed_Count, 1);
    release();
    h->advance(1.7);
    EXPECT_EQ(view->Food[food]->getOpacity(), 255) << "eaten: its game is played again next time";
    EXPECT_TRUE(view->Food[food]->isVisible());
}

TEST_F(EatingPart2Test, APreparedFoodDroppedAwayGlidesBackWithItsHint) {
    startStage();
    waitForRequest();
    const int food = view->Wanted_Food;
    tap(centre(view->Food[food]));
    finishSideGame();
    ASSERT_TRUE(waitFor([this] { return eventsOn(); }, 2.0));
    // Away from the mouth: straight up from the panel.
    press(centre(view->Food[food]));
    // The target is worked out once, before the glide moves anything, so it stays 120 points above
    // where the food is at this moment.
    glide(centre(view->Food[food]) + Vec2(0, 120));
    release();
    h->advance(0.3);
    EXPECT_TRUE(view->Food[food]->isVisible());
    EXPECT_EQ(view->Fed_Count, 0);
    h->advance(1.1);
    EXPECT_GT(view->Hint->hand->getOpacity(), 0) << "the way to the mouth is shown again";
    press(centre(view->Food[food]));
    EXPECT_TRUE(view->Is_Dragging);
    EXPECT_EQ(running(), "Eating_Part_2");
}

TEST_F(EatingPart2Test, TheFourthFeedCompletesTheActivityOnceAndRequestsGoOn) {
    startStage();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        prepareAndFeed();
        EXPECT_EQ(view->Fed_Count, k);
        h->advance(1.7);
        // The button exists from the first feed on and is merely hidden; the assert also guards
        // the pointer used in the next line.
        ASSERT_NE(nextButton(), nullptr);
        // One check covers both cases: hidden after feeds 1 to 3, visible after feed 4.
        EXPECT_EQ(nextButton()->isVisible(), k == 4);
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->Food[i]->getTag(), -1) << "all four can be asked again";
    // If the requests stopped after the fourth feed, waitForRequest in here would time out.
    prepareAndFeed();
    EXPECT_EQ(view->Fed_Count, 5);
}

TEST_F(EatingPart2Test, DrinksShowTheirGlassAtTheMouthAndTheDogDrinks) {
    startStage();
    waitForRequest();
    // Set before the tap, since the tap is compared with this field; food 2 is the one that opens
    // Juice_View.
    view->Wanted_Food = 2;
    // Effects are stamped with the time they were played, so starting from here leaves out sounds
    // from the stage's opening.
    const double t0 = h->time();
    tap(centre(view->Food[2]));
    finishSideGame();
    ASSERT_TRUE(waitFor([this] { return eventsOn(); }, 2.0));
    press(centre(view->Food[2]));
    glide(drawnMouth(*view));
    EXPECT_TRUE(view->Juice_Glass[2]->isVisible());
    EXPECT_FALSE(view->Milk_Glass[2]->isVisible());
    EXPECT_EQ(count(effectsSince(t0), "Char_drink.mp3"), 1u);
    h->advance(1.1);
    EXPECT_FALSE(view->Juice_Glass[2]->isVisible()) << "drunk up";
}

TEST_F(EatingPart2Test, ASideGameInterruptedByTheBackKeyAndTheBackgroundStillLeadsBack) {
    startStage();
    waitForRequest();
    const int food = view->Wanted_Food;
    tap(centre(view->Food[food]));
    ASSERT_TRUE(waitFor([this] { return running() != "Eating_Part_2" && eventsOn(); }, 3.0));
    h->advance(1.2);
    h->key(KeyCode::Back);
    ASSERT_EQ(open_check, 1);
    tap(Vec2(636, 80));  // the popup's no button
    EXPECT_EQ(open_check, 0);
    // Closing the popup must also lift the pause, or the side game could not run on to its end.
    EXPECT_FALSE(h->stage().isPaused());
    // Stopping and starting the animation plays the app going to the background and coming back,
    // with 3 s passing in between; the way back to the choice must survive that.
    h->stage().stopAnimation();
    h->advance(3.0);
    h->stage().startAnimation();
    finishSideGame();
    ASSERT_TRUE(waitFor([this] { return eventsOn(); }, 2.0)) << "never stuck with touch off";
    press(centre(view->Food[food]));
    glide(drawnMouth(*view));
    EXPECT_EQ(view->Fed_Count, 1);
}

TEST_F(EatingPart2Test, TheBackKeyLeavesTheChoiceWhereItIs) {
    startStage();
    waitForRequest();
    h->key(KeyCode::Back);
    // The popup opens over the choice: running() names the first child of the current scene, and
    // that is still the same layer.
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(running(), "Eating_Part_2");
}

}  // namespace
}  // namespace pc::test
