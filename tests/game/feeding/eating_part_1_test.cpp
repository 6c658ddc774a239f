// The first feeding stage played as a child would: each requested food
// dragged to the puppy's mouth, wrong foods and wrong places, the puppy's
// moods, and the change to the food choice after the sixth food.
#include <set>

#include "activities/feeding/eating_part_1.h"
#include "app/globals.h"
#include "engine/event/key.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/feeding/feeding_fixture.h"

namespace pc::test {
namespace {

class EatingPart1Test : public FeedingTest {
protected:
    Eating_Part_1* startStage() {
        view = start<Eating_Part_1>(Eating_Part_1::createScene());
        return view;
    }
    // Until the bubble shows a request and touches are back on.
    void waitForRequest() {
        ASSERT_TRUE(waitFor([this] { return view->Thinking_Popup->getTag() == 1 && eventsOn() &&
                                            view->Thinking_Popup->getNumberOfRunningActions() == 0 &&
                                            view->Drag_Food->getNumberOfRunningActions() == 0; },
                            6.0));
    }
    void pickUp(int food) { press(centre(view->Food[food])); }
    // Picks the wanted food, carries it to the mouth and lets go; returns
    // the number of foods eaten just before the last move.
    int feedWanted() {
        waitForRequest();
        pickUp(view->Wanted_Food);
        glide(drawnMouth(*view) + Vec2(0, -120), 6);
        const int before = view->Fed_Count;
        move(drawnMouth(*view));
        release();
        return before;
    }

    Eating_Part_1* view = nullptr;
};

TEST_F(EatingPart1Test, SixRequestedFoodsAreEatenOnTheMoveOverTheMouthThenTheFoodChoiceOpens) {
    startStage();
    ASSERT_TRUE(view);
    std::vector<int> asked;
    for (int k = 1; k <= 6; ++k) {
        const int food = (waitForRequest(), view->Wanted_Food);
        asked.push_back(food);
        EXPECT_EQ(feedWanted(), k - 1) << "not one move earlier";
        EXPECT_EQ(view->Fed_Count, k);
        EXPECT_EQ(view->Food[food]->getTag(), 1);
        EXPECT_FALSE(view->Food[food]->isVisible()) << "an eaten food stays gone";
        EXPECT_EQ(view->dog->getTag(), 2);
    }
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 6u) << "an eaten food is never asked again";
    // Bubble close 1.6 s, then 1.5 s before the food choice.
    h->advance(3.0);
    EXPECT_EQ(running(), "Eating_Part_1");
    h->advance(0.2);
    EXPECT_EQ(running(), "Eating_Part_2");
}

TEST_F(EatingPart1Test, AWrongFoodOrAWrongPlaceSendsTheFoodBackToItsPlate) {
    startStage();
    waitForRequest();
    const int wanted = view->Wanted_Food;
    const int wrong = wanted % 6 + 1;
    struct Case {
        int food;
        Vec2 dropAt;
    };
    // Away from the mouth: straight below the food's plate.
    const Vec2 below = centre(view->Food[wanted]) + Vec2(0, -100);
    const Case cases[] = {{wrong, drawnMouth(*view)}, {wanted, below}};
    for (const Case& c : cases) {
        const Vec2 home = view->Food[c.food]->getPosition();
        pickUp(c.food);
        EXPECT_FALSE(view->Food[c.food]->isVisible());
        glide(c.dropAt);
        EXPECT_EQ(view->Fed_Count, 0) << c.food;
        release();
        h->advance(0.2);
        EXPECT_FALSE(view->Food[c.food]->isVisible()) << "shown again only at the end of the glide";
        h->advance(0.1);
        EXPECT_TRUE(view->Food[c.food]->isVisible()) << c.food;
        EXPECT_FALSE(view->Drag_Food->isVisible());
        EXPECT_EQ(view->Food[c.food]->getPosition(), home);
    }
}

TEST_F(EatingPart1Test, TouchesWhileTheBubbleOrTheEatenFoodAnimateDoNothing) {
    startStage();
    feedWanted();
    // The bubble closes and the eaten food shrinks: nothing can be picked.
    h->advance(0.3);
    for (int i = 1; i <= 6; ++i) {
        if (!view->Food[i]->isVisible()) continue;
        pickUp(i);
        EXPECT_FALSE(view->Is_Dragging) << i;
        release();
    }
    EXPECT_EQ(view->Fed_Count, 1);
}

TEST_F(EatingPart1Test, TheInitialWishCountsBeforeTheFirstRequest) {
    startStage();
    h->advance(1.5);  // the panel's block is over, no request yet
    ASSERT_EQ(view->Thinking_Popup->getTag(), -1);
    const int initial = view->Wanted_Food;
    pickUp(initial);
    glide(drawnMouth(*view));
    EXPECT_EQ(view->Fed_Count, 1);
    EXPECT_EQ(view->Food[initial]->getTag(), 1);
}

TEST_F(EatingPart1Test, AFoodHeldWhileTheFirstRequestSwitchesTouchesOffIsNeverLost) {
    struct Case {
        const char* what;
        bool liftedWhileOff;
    };
    const Case cases[] = {{"let go while touches are off", true}, {"still held when they come back", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startStage();
        h->advance(1.5);  // the panel's block is over, no request yet
        const int food = view->Wanted_Food % 6 + 1;
        const Vec2 home = view->Food[food]->getPosition();
        pickUp(food);
        ASSERT_TRUE(view->Is_Dragging);
        glide(centre(view->Food[food]) + Vec2(30, 20), 3);  // still over the table, away from the mouth
        ASSERT_TRUE(waitFor([this] { return !eventsOn(); }, 1.0)) << "the request switches touches off";
        if (c.liftedWhileOff) release();
        h->advance(0.6);
        ASSERT_TRUE(eventsOn());
        if (!c.liftedWhileOff) {
            EXPECT_TRUE(view->Is_Dragging) << "a finger still down keeps its food";
            const Vec2 to = centre(view->Food[food]) + Vec2(60, 30);
            move(to);
            EXPECT_EQ(view->Drag_Food->getPosition(), view->convertToNodeSpace(to));
            release();
        }
        h->advance(0.3);  // the glide home
        EXPECT_FALSE(view->Is_Dragging);
        EXPECT_TRUE(view->Food[food]->isVisible()) << "the plate shows its food again";
        EXPECT_FALSE(view->Drag_Food->isVisible());
        EXPECT_EQ(view->Food[food]->getPosition(), home);
        pickUp(food);
        EXPECT_TRUE(view->Is_Dragging) << "and it can be taken again";
        release();
    }
}

TEST_F(EatingPart1Test, APuppyKeptWaitingTurnsSadAndCheersUpWhenAFoodIsPickedUp) {
    startStage();
    waitForRequest();
    // Three idle cycles of the longest idle animation at most.
    const float idle = std::max(view->dog->getAnimationDuration("Normal"), view->dog->getAnimationDuration("Tail"));
    ASSERT_TRUE(waitFor([this] { return view->dog->getTag() == 1; }, 3 * idle + 1));
    pickUp(view->Wanted_Food);
    EXPECT_EQ(view->dog->getTag(), 2);
}

TEST_F(EatingPart1Test, AFeedPlaysEatThenClapsThenIdles) {
    startStage();
    const double t0 = (waitForRequest(), h->time());
    feedWanted();
    const float eat = view->dog->getAnimationDuration("Eating");
    h->advance(eat + 0.3);
    auto effects = effectsSince(t0);
    EXPECT_EQ(count(effects, "Dog_N_eat.mp3"), 1u);
    EXPECT_EQ(count(effects, "CLAP.mp3"), 1u);
    EXPECT_EQ(count(effects, "Sparkle_SFx.mp3"), 1u);
}

TEST_F(EatingPart1Test, WithFiveFoodsEatenTheLastIsAskedAfterRetriesOnLaterFrames) {
    startStage();
    waitForRequest();
    for (int i = 1; i <= 5; ++i) view->Food[i]->setTag(1);
    view->Prev_Wanted_Food = 0;
    view->Thinking_Popup->setTag(-1);
    int frames = 0;
    while (view->Thinking_Popup->getTag() == -1 && frames < 600) {
        h->frames(1);
        ++frames;
    }
    ASSERT_EQ(view->Thinking_Popup->getTag(), 1);
    EXPECT_EQ(view->Wanted_Food, 6);
    EXPECT_EQ(view->Prev_Wanted_Food, 6);
    // One draw a frame: a miss leaves the bubble waiting for the next frame.
    view->Thinking_Popup->setTag(-1);
    view->Food[6]->setTag(1);
    view->Random_Number_Create();
    EXPECT_EQ(view->Thinking_Popup->getTag(), -1) << "nothing left to ask: no loop, no request";
}

TEST_F(EatingPart1Test, TheBackKeyOpensThePanelsPopupAndTheStageStays) {
    startStage();
    waitForRequest();
    h->key(KeyCode::Back);
    EXPECT_EQ(open_check, 1);
    h->key(KeyCode::Back);
    EXPECT_EQ(running(), "Eating_Part_1");
    EXPECT_EQ(EP_stn.get(), view->Panel);
    EXPECT_EQ(EP_Hand.get(), view->Hint);
}

TEST_F(EatingPart1Test, ThePublishedPointersReadNullOnceTheStageIsGone) {
    startStage();
    ASSERT_NE(EP_Hand.get(), nullptr);
    h->run(Scene::create());
    h->frames(2);
    EXPECT_EQ(EP_Hand.get(), nullptr);
    EXPECT_EQ(EP_stn.get(), nullptr);
}

}  // namespace
}  // namespace pc::test
