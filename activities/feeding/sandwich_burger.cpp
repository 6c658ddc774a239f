/*
 * Runs a stacking game driven by one counter, Step, which goes from 1 to 8. Entry_Exit_Effect(1)
 * raises Step and slides a plate in with that step's picture; a touch swaps it for Drag_Image, and
 * OnTouchMove shows the matching Layer_Item once the carried picture meets dropWindow.
 * Entry_Exit_Effect(2) takes the plate out and its callback starts the next round, so rounds chain
 * through actions, not a loop. Step 6 is set by picking up the ketchup instead, and pourKetchup
 * leads on to step 7.
 */
#include "activities/feeding/sandwich_burger.h"

#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "activities/feeding/feeding_parts.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/side_game.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::numberedName;

namespace {
constexpr int kOverlayZ = 6;
constexpr int kDragZ = 3;
constexpr float kFirstPlate = 1.0f;
constexpr Vec2 kPlateAt{609.28f, 337.37f};
// Added after design() when the plate is built and used unchanged in each MoveBy, so the slide in
// and the slide out cancel exactly.
constexpr Vec2 kPlateSlide{500, 0};
constexpr float kSlide = 0.2f;
constexpr float kOutDelay = 0.2f;
constexpr Vec2 kKetchupAt{408.58f, 455.39f};
constexpr Vec2 kSandwichPlateAt{207.87f, 272.12f};
constexpr Vec2 kBurgerPlateAt{208.9f, 304.74f};
// Where a layer or the ketchup is put on the side plate: the carried
// picture meets the child-sized window about this rectangle.
constexpr Rect kDropRect{110, 265, 30, 20};
constexpr float kHintDelay = 0.3f;
constexpr float kReturn = 0.25f;
constexpr Vec2 kPourAt{323, 423.17f};
constexpr float kTilt = 0.2f;
constexpr float kPour = 1.0f;
constexpr Vec2 kDropsAt{219.31f, 405};
constexpr float kDropsDelay = 0.2f;
// Equals the time the carried bottle needs: kTilt 0.2 + kPour 1.0 + kTilt 0.2 = 1.4. If either of
// those changes, this has to follow, or the standing bottle returns too early or too late.
constexpr float kBottleBack = 1.4f;
constexpr float kBurstDelay = 0.2f;
constexpr Vec2 kFinishedSlide{200, 0};
constexpr float kFinishedSlideTime = 0.2f;
constexpr float kPopDelay = 1.0f;
constexpr int kLastBeforeKetchup = 5;

// Counted from 0 while steps count from 1, so layer s stands at kLayerAt[s - 1]: the ketchup, step
// 6, takes the sixth entry.
constexpr Vec2 kLayerAt[] = {{200.7f, 332.57f}, {202.75f, 338.33f}, {200.7f, 324.89f}, {197.63f, 328.73f},
                             {198.66f, 325.85f}, {198.66f, 311.46f}, {193.54f, 350.8f},  {200.7f, 316.26f}};

using pc::game::addPicture;
using pc::game::childWindow;
using pc::game::cueAction;
using pc::game::design;
using pc::game::kEndless;
}  // namespace

Ptr<Scene> Sandwich_Burger::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Sandwich_Burger> Sandwich_Burger::create() { return createNode<Sandwich_Burger>(); }

bool Sandwich_Burger::init() {
    Quorra::removeQuorraRewardListener();
    Log_Index = 1;
    View_Done_Check = false;

    Hint = Hand_Indication::addTo(this, SB_Hand, kOverlayZ);
    Trelli_Setting_Panal::addTo(this, SB_stn, kOverlayZ);

    // The names have to be filled in first, because buildLayout makes the layer sprites from
    // Layer_Image.
    fillPictures();
    buildLayout();

    // The first round takes Step from 0 to 1. It uses Hint and the plate sprites, so both must
    // exist by the time this fires.
    runAction(Sequence::create({DelayTime::create(kFirstPlate), CallFunc::create([this] { Entry_Exit_Effect(1); })}));

    pc::game::listenAsScene(this);
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

// Slots 1 and 8, the outer layers, depend on the food; the others are shared, and slot 7 uses the
// pictures of slot 2 again. The value has to be 3 or 4: here everything but 3 counts as the
// burger, while buildLayout moves the side plate only for 4.
void Sandwich_Burger::fillPictures() {
    const bool sandwich = Sandwich_Burger_Value == 3;
    for (int s = 2; s <= 5; ++s) {
        Thumb_Image[s] = numberedName("SB_Item_%d.png", s);
        Layer_Image[s] = numberedName("SB_Side_Item_%d.png", s);
    }
    Thumb_Image[1] = sandwich ? "SB_Item_1_1.png" : "SB_Item_2_1.png";
    Layer_Image[1] = sandwich ? "SB_Side_Item_1_1.png" : "SB_Side_Item_2_1.png";
    Layer_Image[6] = "SB_Side_Item_6.png";  // the ketchup: no thumb, the bottle is used
    Thumb_Image[7] = "SB_Item_2.png";
    Layer_Image[7] = "SB_Side_Item_2.png";
    Thumb_Image[8] = sandwich ? "SB_Item_1_7.png" : "SB_Item_2_1.png";
    Layer_Image[8] = sandwich ? "SB_Side_Item_1_8.png" : "SB_Side_Item_2_8.png";
}

void Sandwich_Burger::buildLayout() {
    Bg = addPicture(this, "SB_Bg.png", "Bg", design(Vec2(384, 512)), 1);
    const Vec2 plateOut = design(kPlateAt) + kPlateSlide;
    Plate = addPicture(this, "SB_Plate.png", "Plate", plateOut, 1);
    Ingredient_Thumb = addPicture(this, "", "Ingredient_Thumb", plateOut, 1);
    Ketchup = addPicture(this, "SB_Ketchup_Close.png", "Ketchup", design(kKetchupAt), 1);
    Side_Plate = addPicture(this, "SB_Side_Plate.png", "Side_Plate",
                            design(Sandwich_Burger_Value == 4 ? kBurgerPlateAt : kSandwichPlateAt), 1);
    for (int s = 1; s <= kLastStep; ++s) {
        Layer_Item[s] = addPicture(this, Layer_Image[s], numberedName("Layer_Item_%d", s), design(kLayerAt[s - 1]), 1);
        // Every layer is in place from the start and only its opacity changes. An opacity of 255
        // therefore also means "landed", which OnTouchBegan relies on for the fifth layer.
        Layer_Item[s]->setOpacity(0);
    }
    Drag_Image = addPicture(this, "", "Drag_Image", Vec2(), kDragZ);
}

void Sandwich_Burger::ingredientHint() {
    Hint->HideHand();
    // Starts from the plate's resting point and not from Plate's position, because the slide in
    // has only just begun when Entry_Exit_Effect calls this.
    Hint->OneWayMove(design(kPlateAt), Side_Plate->getPosition(), 0, kHintDelay, 1.0f, kEndless);
}

Rect Sandwich_Burger::dropWindow() { return childWindow(design(kDropRect)); }

void Sandwich_Burger::ketchupHint() {
    // The 70-wide bottle meets the window only near its middle, so the hand
    // takes it there rather than to the plate's middle.
    const Rect w = dropWindow();
    Hint->HideHand();
    Hint->OneWayMove(Ketchup->getPosition(), Vec2(w.midX(), w.midY()), 0, kHintDelay, 1.0f, kEndless);
}

void Sandwich_Burger::pointAtDropWindow() {
    // Turned over, the hand points down with its fingertip on the window.
    const Rect w = dropWindow();
    Hint->HideHand();
    Hint->TapEffect(Vec2(w.midX(), w.midY()), 0, 1.0f, kEndless, 180);
}

// The exit never changes Step; its callback chooses what comes next from the step just finished.
// After step 2 it calls this method again with 1 and Step becomes 3; after step 5 Step stays 5
// until the bottle is picked up.
void Sandwich_Burger::Entry_Exit_Effect(int type) {
    pc::game::playCue("Tool_Exit.mp3");
    if (type == 1) {
        ++Step;
        Ingredient_Thumb->setOpacity(255);
        // The range test must come before the lookup, since the array ends at index 8. A step
        // without a thumbnail name leaves the old texture alone.
        if (Step <= kLastStep && !Thumb_Image[Step].empty()) Ingredient_Thumb->setTexture(Thumb_Image[Step]);
        Plate->runAction(MoveBy::create(kSlide, -kPlateSlide));
        Ingredient_Thumb->runAction(MoveBy::create(kSlide, -kPlateSlide));
        ingredientHint();
        return;
    }
    Plate->runAction(Sequence::create({DelayTime::create(kOutDelay), MoveBy::create(kSlide, kPlateSlide)}));
    // Plate and thumbnail are siblings, so both need the same delay and move to stay together.
    // Only this sequence carries the callback, so each exit starts one next round.
    Ingredient_Thumb->runAction(Sequence::create({DelayTime::create(kOutDelay), MoveBy::create(kSlide, kPlateSlide),
                                                  CallFunc::create([this] {
                                                      // Needs the Step of the layer just placed: 5 waits
                                                      // for the ketchup, 8 ends the game, and 1 to 4 and 7
                                                      // bring the next plate.
                                                      if (Step == kLastBeforeKetchup)
                                                          ketchupHint();
                                                      else if (Step == kLastStep)
                                                          View_Done();
                                                      else
                                                          Entry_Exit_Effect(1);
                                                  })}));
}

bool Sandwich_Burger::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // Drag_Image is busy while it flies home or pours, Plate while it slides. A pickup in that
    // time would have its picture hidden by the old sequence's Hide and its state changed by the
    // old callback.
    if (Drag_Image->getNumberOfRunningActions() != 0 || Plate->getNumberOfRunningActions() != 0) return true;
    // The 80-tall ingredients and the 70-wide bottle take a child-sized window.
    if (childWindow(Ingredient_Thumb->getBoundingBox()).containsPoint(Touch_Point) && !Dragging &&
        Ingredient_Thumb->getOpacity() != 0) {
        TAP_SOUND();
        pointAtDropWindow();
        // Opacity 0 both hides the thumbnail and marks it as taken, as the test above refuses it.
        // It comes back in OnTouchEnd after a missed drop or in Entry_Exit_Effect(1) with the next
        // picture.
        Ingredient_Thumb->setOpacity(0);
        Drag_Image->setTexture(Layer_Image[Step]);
    } else if (childWindow(Ketchup->getBoundingBox()).containsPoint(Touch_Point) && !Dragging &&
               // The ketchup goes on once the fifth ingredient has landed.
               ((Step == kLastBeforeKetchup && Layer_Item[kLastBeforeKetchup]->getOpacity() == 255) ||
                Step == kKetchupStep) &&
               Ketchup->getOpacity() != 0) {
        TAP_SOUND();
        pointAtDropWindow();
        // Set at pickup, not at the pour, so that OnTouchMove and OnTouchEnd know the bottle is
        // being carried. After a missed drop Step stays 6, which is why the condition above
        // accepts 6 as well as 5. The pour moves Step on to 7, and the bottle can't be taken
        // again.
        Step = kKetchupStep;
        Ketchup->setOpacity(0);
        Drag_Image->setTexture("SB_Ketchup_Open.png");
    } else {
        return true;
    }
    // The last use ended with the picture hidden, by placeIngredient or by a Hide action, so it
    // has to be shown again.
    Drag_Image->setVisible(true);
    Drag_Image->setScale(1.0f);
    Drag_Image->setRotation(0);
    Drag_Image->setPosition(Touch_Point);
    Dragging = true;
    return true;
}

// The drop is decided while the finger is still moving, not on release. It is enough that the
// picture's box touches the window; its middle need not be inside.
void Sandwich_Burger::OnTouchMove(Touch* touch) {
    if (!Dragging) return;
    Touch_Point = convertToNodeSpace(touch->getLocation());
    Drag_Image->setPosition(Touch_Point);
    if (!Drag_Image->getBoundingBox().intersectsRect(dropWindow())) return;
    Hint->HideHand();
    if (Step == kKetchupStep)
        pourKetchup();
    else
        placeIngredient();
    // Ends the drag before the finger lifts, so later moves do nothing and OnTouchEnd doesn't send
    // the picture home.
    Dragging = false;
}

void Sandwich_Burger::pourKetchup() {
    // The bottle jumps from the finger to a fixed point so that its tilted neck matches the drops,
    // whose place is fixed too.
    Drag_Image->setPosition(design(kPourAt));
    Drag_Image->runAction(Sequence::create({RotateBy::create(kTilt, -90), DelayTime::create(kPour),
                                            RotateBy::create(kTilt, 90), Hide::create(), CallFunc::create([this] {
                                                // No exit is needed first, because the plate already
                                                // left after the fifth layer. This call raises Step
                                                // from 6 to 7.
                                                Entry_Exit_Effect(1);
                                                Hint->Particle(Side_Plate->getPosition(), 0, false,
                                                               "Tool_Complite_1.plist");
                                            })}));
    Hint->Particle(design(kDropsAt), kDropsDelay, false, "Catch_up_Particle.plist");
    // The ketchup layer starts at 0.2, when the tilt is complete, and is full at 1.2, just as the
    // bottle begins to turn back.
    Layer_Item[kKetchupStep]->runAction(
        Sequence::create({DelayTime::create(kDropsDelay), cueAction("CatchUp.mp3"),
                          FadeIn::create(kPour)}));
    Ketchup->runAction(Sequence::create({DelayTime::create(kBottleBack), FadeIn::create(0)}));
}

// The layer appears at its own fixed spot, wherever in the window the drop happened, so the stack
// always lines up. Step must still be that of the carried layer here.
void Sandwich_Burger::placeIngredient() {
    Drag_Image->setVisible(false);
    Layer_Item[Step]->setOpacity(255);
    Hint->Particle(Side_Plate->getPosition(), kBurstDelay, false, "Tool_Complite_1.plist");
    Entry_Exit_Effect(2);
}

void Sandwich_Burger::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // Still dragging at release means the picture never met the window, so it flies back to where
    // it was taken from.
    if (Dragging) {
        const bool ketchup = Step == kKetchupStep;
        Sprite* home = ketchup ? Ketchup : Ingredient_Thumb;
        Drag_Image->runAction(Sequence::create({MoveTo::create(kReturn, home->getPosition()), Hide::create(),
                                                CallFunc::create([this, home, ketchup] {
                                                    // The original reappears only after the flight, so
                                                    // the child never sees two of them, and only then
                                                    // can it be picked up again.
                                                    home->setOpacity(255);
                                                    if (ketchup)
                                                        ketchupHint();
                                                    else
                                                        ingredientHint();
                                                })}));
        Dragging = false;
    }
    PC_LOGD("Side_Plate_Item[%d]->setPosition(Vec2(POSX*%0.2f, POSY*%0.2f));", Log_Index, Touch_Point.x,
            Touch_Point.y);
    ++Log_Index;
}

void Sandwich_Burger::View_Done() {
    Side_Plate->runAction(MoveBy::create(kFinishedSlideTime, kFinishedSlide));
    // The layers are children of this layer and not of the side plate, so each needs the same move
    // to stay stacked on it.
    for (int s = 1; s <= kLastStep; ++s) Layer_Item[s]->runAction(MoveBy::create(kFinishedSlideTime, kFinishedSlide));
    pc::game::finishSideGame(this, kPopDelay);
}
