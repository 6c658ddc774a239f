/*
 * Takes each request through two steps on the same food: the first touch opens a side game, a
 * later one starts the drag. Enter_Effect() slides the panel in and then starts the base class's
 * update, which draws the requests. OnTouchBegan() chooses between openSideGame() and startDrag()
 * by the food's opacity, feed() plays the eating or drinking, and afterFeed() resets the food and
 * asks for the next one. Eaten foods come back, so the requests do not run out. Touches start
 * nothing while the panel, the bubble or the dragged food is animating.
 */
#include "activities/feeding/eating_part_2.h"

#include "activities/feeding/juice_view.h"
#include "activities/feeding/milk_popup.h"
#include "activities/feeding/sandwich_burger.h"
#include "activities/feeding/feeding_parts.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/side_game.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::numberedName;

namespace {
constexpr int kOverlayZ = 6;
constexpr float kEnterDelay = 0.2f;
constexpr float kPanelSlide = 0.3f;
constexpr float kPanelRest = 1.5f;
constexpr Vec2 kPanelMove{200, 0};
constexpr float kPopStep = 0.2f;
constexpr float kPopTime = 0.1f;
constexpr Vec2 kBubbleAt{591.87f, 583.96f};
constexpr Vec2 kFoodAt[] = {{100, 695.27f}, {100, 547.5f}, {100, 402.61f}, {100, 252.93f}};
constexpr Vec2 kGlassAt[] = {{356.35f, 246.21f}, {356.35f, 241.42f}, {350.21f, 249.09f}};
// The hand taps the wanted food 30 in from its right edge, so a finger a
// little off its fingertip still lands on the food.
constexpr Vec2 kRequestTapShift{30, -10};
constexpr float kRequestTapDelay = 0.5f;
constexpr float kHintScale = 0.5f;
constexpr Vec2 kHintMouth{358.4f, 438.12f};
constexpr float kWayHintDelay = 1.0f;
constexpr float kTouchBackAfterPush = 1.0f;
constexpr float kDrain = 1.0f;
constexpr Vec2 kDrainMove{-3, 18};
constexpr Vec2 kFeedBurstAt{360.26f, 430.12f};
constexpr float kDrinkBurstDelay = 0.2f + 1.0f;
constexpr float kEatBurstDelay = 0.2f;

using pc::game::addPicture;
using pc::game::design;
using pc::game::kEndless;

Sprite* addGlassPiece(Node* parent, const char* pattern, const char* name, int k) {
    Sprite* s = addPicture(parent, numberedName(pattern, k), numberedName(name, k), Vec2(), 2);
    // The bottom anchor lets drink() scale a piece to zero height so that its level sinks towards
    // the base.
    s->setAnchorPoint(Vec2(0.5f, 0));
    s->setPosition(design(kGlassAt[k - 1]));
    s->setVisible(false);
    return s;
}
}  // namespace

Ptr<Scene> Eating_Part_2::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Eating_Part_2> Eating_Part_2::create() { return createNode<Eating_Part_2>(); }

std::string Eating_Part_2::popupPicture(int food) const { return numberedName("EV2_Food_Popup_%d.png", food); }

bool Eating_Part_2::init() {
    Quorra::removeQuorraRewardListener();
    Log_Index = 1;
    Prev_Wanted_Food = 0;
    Wanted_Food = sharedRandom().range(1, kFoods);

    Hint = Hand_Indication::addTo(this, EP_Hand_2, kOverlayZ);
    Panel = Trelli_Setting_Panal::addTo(this, EP_stn_2, kOverlayZ);

    buildTable();

    // Starts one kPanelMove short of its resting place; Enter_Effect() moves it by the same
    // amount, so the two must stay equal.
    Food_Panel = addPicture(this, "CR_Panel.png", "Food_Panel", design(Vec2(99.33f, 474.58f)) - kPanelMove, 1);
    Food_Panel->setRotation(90);

    // Drawn in this order at equal z: each food with the glass pieces after it.
    for (int i = 1; i <= kFoods; ++i) {
        Food[i] =
            addPicture(this, numberedName("EV2_Food_%d.png", i), numberedName("Food_%d", i), design(kFoodAt[i - 1]), 2);
        Food[i]->setScale(0);
        if (i <= 3) {
            Milk_Glass[i] = addGlassPiece(this, "EV2_Milk_%d.png", "Milk_Glass_%d", i);
            Juice_Glass[i] = addGlassPiece(this, "EV2_Juice_%d.png", "Juice_Glass_%d", i);
        }
    }

    Drag_Food = addPicture(this, "", "Drag_Food", Vec2(), 3);

    Thinking_Popup = addPicture(this, "", "Thinking_Popup", design(kBubbleAt), 1);
    Thinking_Popup->setAnchorPoint(Vec2(0.3f, 0));
    Thinking_Popup->setScale(0);

    listen();
    setScaleY(IPHONESCALE);
    viewScale(this);
    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", kEnterDelay);
    return true;
}

void Eating_Part_2::Enter_Effect() {
    pc::game::playCue("Panel_Entry.mp3");
    // The update starts 1.8 s after the slide begins (0.3 s slide plus 1.5 s rest). The panel has
    // a running action all that time, so OnTouchBegan() ignores taps until requests can be drawn.
    // The foods are children of the layer, not of the panel, and pop in at their own places, the
    // last after 0.8 s.
    Food_Panel->runAction(Sequence::create({EaseBackIn::create(MoveBy::create(kPanelSlide, kPanelMove)),
                                            DelayTime::create(kPanelRest),
                                            CallFunc::create([this] { Enter_Effect_Update(); })}));
    for (int i = 1; i <= kFoods; ++i) Scale_Action(kPopStep * i, 1, Food[i], kPopTime, true, 1.0f);
}

void Eating_Part_2::afterRequestShown() {
    Hint->HideHand();
    Hint->TapEffect(Food[Wanted_Food]->getPosition() + kRequestTapShift, kRequestTapDelay, kHintScale, kEndless, -90);
}

Eating_Stage::Eating_Cue Eating_Part_2::eatingCue() const {
    if (Selected_Food == 1 || Selected_Food == 2) return {"Char_drink.mp3", "Drink"};
    return Eating_Stage::eatingCue();
}

bool Eating_Part_2::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Drag_Food->getNumberOfRunningActions() != 0 || Thinking_Popup->getNumberOfRunningActions() != 0 ||
        Food_Panel->getNumberOfRunningActions() != 0)
        return true;
    // The next wish is still being drawn (Wanted_Food changes each frame
    // until the bubble shows it): no food is asked for yet. A game opened
    // now would have its touch switched back on by the bubble under it, and
    // nothing would switch it on when the game popped.
    if (Thinking_Popup->getTag() == -1) return true;
    for (int i = 1; i <= kFoods; ++i) {
        Sprite* food = Food[i];
        // Only the wanted food reacts, so a wrong one can neither be dragged nor open its game.
        if (!food->getBoundingBox().containsPoint(Touch_Point) || Is_Dragging || !food->isVisible() ||
            Wanted_Food != i)
            continue;
        TAP_SOUND();
        Selected_Food = i;
        // Foods 3 and 4 open the same scene, so the number that tells them apart is stored before
        // openSideGame() creates it.
        Sandwich_Burger_Value = static_cast<unsigned>(i);
        Hint->HideHand();
        if (food->getOpacity() == 255)
            openSideGame(i);
        else
            startDrag(touch, i, numberedName("EV2_Food_Use_%d.png", i), false);
        return true;
    }
    return true;
}

void Eating_Part_2::openSideGame(int i) {
    // The clap loop is normally stopped by an action on this layer, which stands still while the
    // side game is on top, so it is stopped by hand.
    pc::game::stopLoop(Clap_Sound_Id);
    // Marked here and left marked by letGoOfFood(), so one request opens the game at most once.
    // For food 2, opacity 255 opens the juice game, 254 allows the drag, and afterFeed() restores
    // 255.
    Food[i]->setOpacity(kPrepared);
    Disable_touch();
    Ptr<Scene> game = i == 1 ? Milk_Popup::createScene() : i == 2 ? Juice_View::createScene()
                                                                  : Sandwich_Burger::createScene();
    pc::game::pushSideGame(game);
    showWayToMouth(i);
    // This scene's own one-shot: it counts only while this scene runs, so it
    // switches touch back on after the side game has popped.
    unschedule("Enable_touch");
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", kTouchBackAfterPush);
}

void Eating_Part_2::showWayToMouth(int i) {
    Hint->HideHand();
    Hint->OneWayMove(Food[i]->getPosition(), design(kHintMouth), 0, kWayHintDelay, kHintScale, kEndless);
}

void Eating_Part_2::feed() {
    ++Fed_Count;
    Food[Selected_Food]->setTag(1);
    Expression(kEat);
    if (Selected_Food == 1 || Selected_Food == 2) {
        drink(Selected_Food == 1 ? Milk_Glass : Juice_Glass);
        // The glass pieces stand in for the dragged picture while the puppy drinks. The hidden
        // sprite still gets the actions of swallowDragFood(), which keep new touches out.
        Drag_Food->setVisible(false);
        Hint->Particle(design(kFeedBurstAt), kDrinkBurstDelay, false, "Tool_Complite_1.plist");
    } else {
        Hint->Particle(design(kFeedBurstAt), kEatBurstDelay, false, "Tool_Complite_1.plist");
    }
    swallowDragFood();
    Is_Dragging = false;
    closeRequest([this] { afterFeed(); });
}

void Eating_Part_2::drink(std::array<Sprite*, 4>& glass) {
    for (int k = 1; k <= 3; ++k) glass[k]->setVisible(true);
    Sprite* a = glass[1];
    Sprite* b = glass[2];
    Sprite* c = glass[3];
    auto drain = Spawn::create({ScaleTo::create(kDrain, 0.8f, 0), MoveBy::create(kDrain, kDrainMove)});
    // Only the middle piece b drains: it shrinks to zero height in 1 s while moving by kDrainMove.
    // The callback hides all three and puts back b's scale and position, since the same sprites
    // serve the next drink.
    b->runAction(Sequence::create({drain,
                                   CallFunc::create([a, b, c] {
                                       for (Sprite* piece : {a, b, c}) {
                                           piece->setVisible(false);
                                           piece->setScale(1.0f);
                                       }
                                       b->setPosition(design(kGlassAt[1]));
                                   })}));
}

void Eating_Part_2::afterFeed() {
    Food[Selected_Food]->setOpacity(255);
    // startDrag() hid the food, and a fed food does not pass through returnDragFood(), so it has
    // to be shown again here.
    Food[Selected_Food]->setVisible(true);
    Thinking_Popup->setTag(-1);
    // On the fourth feed all foods are tagged as eaten, so this draw fails; the tags are then
    // cleared, the bubble's tag stays -1 and the next update draws again. From then on only the
    // food asked for last is barred.
    Random_Number_Create();
    if (Fed_Count >= kFoods)
        for (int i = 1; i <= kFoods; ++i) Food[i]->setTag(-1);
    // Equality, not >=, makes the completion run once although the feeding goes on.
    if (Fed_Count == kFoods) View_Done();
}

void Eating_Part_2::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Is_Dragging) letGoOfFood();
    PC_LOGD("Juice_Glass[%d]->setPosition(Vec2(POSX*%0.2f, POSY*%0.2f));", Log_Index, Touch_Point.x, Touch_Point.y);
    ++Log_Index;
}

void Eating_Part_2::letGoOfFood() {
    const int i = Selected_Food;
    returnDragFood([this, i] { showWayToMouth(i); });
    Is_Dragging = false;
}

void Eating_Part_2::View_Done() {
    pc::game::finishBurstAtCentre(Hint);
    Panel->Level_Complatestn();
}
