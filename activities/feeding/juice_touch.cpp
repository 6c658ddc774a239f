// Touches of Juice_View, step by step: the lid off and on, the bowl of
// strawberries and the milk packet tipped over the blender, the switch, and
// the jug poured into the bottle.
#include "activities/feeding/juice_view.h"

#include "activities/feeding/feeding_parts.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/action/progress_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;

namespace {
// Steps (Bg's tag).
constexpr int kLidOn = -1, kBowl = 1, kMilk = 3, kLidBack = 4, kSwitchOn = 5, kRunning = 6, kMixed = 8,
              kJug = 9, kPouring = 10;
// Switch's opacity doubles as a flag: it is built at 255, and 254 means the minimum run is over, a
// difference the eye does not catch.
constexpr uint8_t kReadyToStop = 254;

constexpr float kLidMove = 0.5f;
constexpr Vec2 kBurstAt{203, 528};
constexpr float kLidOnBurstDelay = 0.5f;
// Jug_Front sits at 4 and Switch at 5 in the blender, so 7 carries the lid over both and 2 leaves
// it behind them.
constexpr int kLidUpZ = 7, kLidDownZ = 2;
constexpr Vec2 kSwitchHint{190, 270};
constexpr float kSwitchHintDelay = 0.6f;
constexpr float kMinRun = 3.0f;
constexpr Vec2 kLidHint{195, 625};
constexpr Vec2 kLidAsideHint{340, 230};
constexpr float kHintDelay = 1.2f;
constexpr float kHintScale = 0.7f;
constexpr float kTapDelay = 0.6f;
constexpr float kEndDelay = 1.5f;
constexpr float kShake = 0.1f;
constexpr float kShakeY = 0.85f;
constexpr float kFade = 0.3f;
constexpr Vec2 kJugHintFrom{200, 617};
constexpr Vec2 kJugHintTo{597, 469};
constexpr Vec2 kPourHintTo{223, 617};
constexpr Size kLidArea{200, 250};
constexpr float kLidAreaRaise = 50;
constexpr Size kJugArea{200, 230};
constexpr Size kMouthArea{200, 100};
constexpr float kBowlOpening = 170, kPacketOpening = 150;

constexpr Vec2 kBowlTipAt{350, 760};
constexpr float kTip = 0.2f, kTipHold = 0.4f;
constexpr float kBerriesLeave = 0.2f, kBerriesJump = 0.2f, kBerriesJumpHeight = 50;
constexpr Vec2 kBerriesJumpTo{50, 0};
// The bowl's berries leave at 0.2 s and jump for 0.2 s, so at 0.4 s the jug's own berries take
// over.
constexpr float kBerriesIn = 0.4f, kBerriesFall = 0.2f;
constexpr Vec2 kBerriesFallBy{0, -221};
// The tilt takes 0.2 + 0.4 + 0.2 = 0.8 s, so the bowl leaves just after it is upright again.
constexpr float kBowlLeaves = 0.81f;
constexpr float kPacketPop = 1.0f;
constexpr Vec2 kBowlHome{550, 714};

constexpr Vec2 kPacketTipAt{380, 760};
constexpr float kPacketTip = 0.3f, kPacketPour = 2.0f, kPacketBack = 0.3f, kPacketRest = 1.0f;
// The dragged packet needs 0.3 + 2.0 + 0.3 + 0.3 = 2.9 s to tip, pour, straighten and glide back;
// Milk_Packet then shows in its place. Change these together.
constexpr float kPacketGoes = 2.9f, kPacketOut = 0.3f;
constexpr Vec2 kPacketOutBy{500, 0};
// Both wait for the 0.3 s tip, so nothing flows from an upright packet.
constexpr float kStreamStart = 0.31f, kLevelStart = 0.3f, kLevelRise = 2.0f;

constexpr float kJugTip = 0.2f, kJugPour = 2.0f;
constexpr Vec2 kJugLiquidBy{-100, -50};

using pc::game::cueAction;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
}  // namespace

// Tests In_Blender against a 200 by 250 window measured from the lid's present box, so the window
// follows the lid when it lies aside. With a box from y 0 to 600 the window runs from 300 + 50 =
// 350 up to 600.
bool Juice_View::inLidArea() const {
    Rect box = Lid->getBoundingBox();
    return Rect(Vec2(box.minX(), box.midY() + kLidAreaRaise), kLidArea).containsPoint(In_Blender);
}

// As for the lid, but the window starts at half the height of Jug_Back's box, with no raise.
bool Juice_View::inJugArea() const {
    Rect box = Jug_Back->getBoundingBox();
    return Rect(Vec2(box.minX(), box.midY()), kJugArea).containsPoint(In_Blender);
}

// Picks what the finger may start from the step and the place touched; the first matching branch
// wins. It returns true even when nothing matches, so Dragging, not the result, tells whether a
// drag began.
bool Juice_View::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    In_Blender = Mixture_Base->convertToNodeSpace(touch->getLocation());
    // A touch while one of these still moves is dropped, so a new drag cannot fight a running
    // pour, pop or glide.
    for (Node* busy : {static_cast<Node*>(Drag_Image), static_cast<Node*>(Bottle), static_cast<Node*>(Milk_Packet),
                       static_cast<Node*>(Bowl)})
        if (busy->getNumberOfRunningActions() != 0) return true;

    if (inLidArea() && step() == kLidOn) {
        takeLidOff(kBowl);
        Plate_Enter();
        Tool_Indication(7);
    } else if (Bowl->getBoundingBox().containsPoint(Touch_Point) && !Dragging && step() == kBowl) {
        pc::game::playCue("button_press.mp3");
        Hint->HideHand();
        reorderChild(Bowl, 2);
        Bowl->setPosition(Touch_Point);
        Dragging = true;
    } else if (Milk_Packet->getBoundingBox().containsPoint(Touch_Point) && Milk_Packet->getScaleX() != 0 &&
               !Dragging) {
        // Scale 0 means the packet has not popped up yet. Drag_Image stands in for it from here,
        // while the hidden packet keeps its place as the point to return to.
        pc::game::playCue("button_press.mp3");
        Hint->HideHand();
        reorderChild(Drag_Image, 3);
        Drag_Image->setPosition(Touch_Point);
        Drag_Image->setTexture("JV_Milk_Packet_Use.png");
        Drag_Image->setVisible(true);
        Milk_Packet->setVisible(false);
        Dragging = true;
    } else if (inLidArea() && step() == kLidBack) {
        putLidOn();
    } else if (Switch->getBoundingBox().containsPoint(In_Blender) && step() == kSwitchOn) {
        switchOn();
    } else if (Object_Touch(this, Switch, Touch_Point) && step() == kRunning && Switch->getOpacity() == kReadyToStop) {
        switchOff();
    } else if (inLidArea() && step() == kMixed) {
        takeLidOff(kJug);
        Hint->HideHand();
        Hint->OneWayMove(design(kJugHintFrom), design(kJugHintTo), 0, kHintDelay, kHintScale, kEndless);
    } else if (inJugArea() && step() == kJug) {
        pc::game::playCue("button_press.mp3");
        Hint->HideHand();
        Dragging = true;
        // Drag_Image shows the jug while these three are hidden in the blender; OnTouchEnd shows
        // them again if the bottle was missed.
        for (Sprite* s : {Jug_Back, Jug_Front, Liquid}) s->setVisible(false);
        Drag_Image->setPosition(Touch_Point);
        reorderChild(Drag_Image, 5);
        Drag_Image->setTexture("JV_Mixture_Liquid_Jug_5.png");
        Drag_Image->setVisible(true);
    }
    return true;
}

// Takes the step to move to, as the lid comes off twice: kBowl at the start, kJug after mixing.
// The step changes before the lid moves, so a second touch on the moving lid finds no lid branch
// to take.
void Juice_View::takeLidOff(int nextStep) {
    setStep(nextStep);
    pc::game::playCue("button_press.mp3");
    Hint->HideHand();
    Lid->runAction(Spawn::create({EaseBackInOut::create(MoveTo::create(kLidMove, Lid_Aside)),
                                  cueAction("Tool_Exit.mp3")}));
    Hint->Particle(design(kBurstAt), 0, false, "Tool_Complite_1.plist");
}

// Serves both times the lid goes back, with Lid_Marker's tag telling them apart: -1 the first
// time, which leads to the switch, and 1 the second time, which ends the game.
void Juice_View::putLidOn() {
    pc::game::playCue("button_press.mp3");
    Hint->HideHand();
    Mixture_Base->reorderChild(Lid, kLidUpZ);
    Hint->Particle(design(kBurstAt), kLidOnBurstDelay, false, "Tool_Complite_1.plist");
    Lid->runAction(Sequence::create({Spawn::create({EaseBackInOut::create(MoveTo::create(kLidMove, Lid_Home)),
                                                    cueAction("Tool_Exit.mp3")}),
                                     CallFunc::create([this] { Mixture_Base->reorderChild(Lid, kLidDownZ); })}));
    if (Lid_Marker->getTag() == -1) {
        setStep(kSwitchOn);
        Hint->HideHand();
        Hint->TapEffect(design(kSwitchHint), kSwitchHintDelay, kHintScale, kEndless, 0);
        Lid_Marker->setTag(1);
        return;
    }
    // The juice is in the bottle: the game ends.
    setStep(kBowl);
    // Touches stop now, and the 1.5 s wait leaves the lid its 0.5 s to land before View_Complete.
    pc::game::setEvents(false);
    scheduleOnce([this](float) { View_Complete(); }, "View_Complete", kEndDelay);
}

// Starts endless motion and sound that switchOff has to stop: the shaking blender, the liquid's
// frames and the loop held in Mixer_Sound. The berries and the milk fade out over 0.3 s meanwhile.
void Juice_View::switchOn() {
    Hint->HideHand();
    pc::game::playCue("mixer_on_off.mp3");
    Switch->setTexture("JV_Mixture_Part_5_1.png");
    setStep(kRunning);
    Mixer_Sound = pc::game::playLoop("mixer_sound.mp3");
    // One shake takes 0.2 s, down to 0.85 of the height and back.
    Mixture_Base->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(kShake, 1.0f, kShakeY), ScaleTo::create(kShake, 1.0f, 1.0f)})));
    Liquid_Frame_Animaton(Liquid);
    Liquid->runAction(FadeTo::create(kFade, 255));
    Jug_Strawberry->runAction(FadeOut::create(kFade));
    Milk_Level->runAction(FadeOut::create(kFade));
    Hint->HideHand();
    Hint->TapEffect(design(kSwitchHint), kMinRun, kHintScale, kEndless, 0);
    // The same 3 s as the hint above, so the hand asks for the stop when Switch begins to accept
    // it.
    Switch->runAction(
        Sequence::create({DelayTime::create(kMinRun), CallFunc::create([this] { Switch->setOpacity(kReadyToStop); })}));
}

void Juice_View::switchOff() {
    Hint->HideHand();
    pc::game::playCue("mixer_on_off.mp3");
    Switch->setTexture("JV_Mixture_Part_5.png");
    pc::game::stopLoop(Mixer_Sound);
    Liquid->stopAllActions();
    Mixture_Base->stopAllActions();
    // The shake can be cut at any height, for example 0.9, so the full size is set again.
    Mixture_Base->setScale(1.0f);
    setStep(kMixed);
    Liquid->setTexture("JV_Milk_1.png");
    Scale_Action(0.2f, 1, Bottle);
    Hint->HideHand();
    Hint->TapEffect(design(kLidHint), kHintDelay, kHintScale, kEndless, 0);
}

// Moves the carried picture with the finger and starts the next stage at the first overlap with
// its target, without waiting for the release. Each stage clears Dragging, so later moves of the
// same touch do nothing.
void Juice_View::OnTouchMove(Touch* touch) {
    if (!Dragging) return;
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (step() == kBowl)
        Bowl->setPosition(Touch_Point);
    else
        Drag_Image->setPosition(Touch_Point);

    const Rect base = Mixture_Base->getBoundingBox();
    // With base.minX() 100 and base.midY() 400 the bowl's band covers x 100 to 300 and y 570 to
    // 670; the packet's starts 20 lower.
    const Rect bowlOpening(Vec2(base.minX(), base.midY() + kBowlOpening), kMouthArea);
    const Rect packetOpening(Vec2(base.minX(), base.midY() + kPacketOpening), kMouthArea);
    if (Bowl->getBoundingBox().intersectsRect(bowlOpening) && step() == kBowl)
        dropStrawberries();
    else if (Drag_Image->getBoundingBox().intersectsRect(packetOpening) && step() == kMilk)
        pourMilk();
    else if (Drag_Image->getBoundingBox().intersectsRect(Bottle->getBoundingBox()) && step() == kJug)
        pourJuice();
}

// Runs timed sequences side by side: the bowl tips, its berries jump out and vanish, the jug's
// berries appear and fall. The milk step begins at once, but the packet counts as busy until its
// pop ends, so it cannot be grabbed early.
void Juice_View::dropStrawberries() {
    pc::game::playCue("Knife_Move.mp3");
    Bowl->setPosition(design(kBowlTipAt));
    Bowl_Strawberry->setScale(0.75f);
    Bowl_Strawberry->setGlobalZOrder(1);
    Bowl->runAction(
        Sequence::create({RotateTo::create(kTip, -30), DelayTime::create(kTipHold), RotateTo::create(kTip, 0)}));
    Bowl_Strawberry->runAction(Sequence::create({DelayTime::create(kBerriesLeave),
                                                 JumpTo::create(kBerriesJump, kBerriesJumpTo, kBerriesJumpHeight, 1),
                                                 Hide::create()}));
    Jug_Strawberry->runAction(Sequence::create({DelayTime::create(kBerriesIn), Show::create(),
                                                MoveBy::create(kBerriesFall, kBerriesFallBy), CallFunc::create([this] {
                                                    Hint->HideHand();
                                                    Hint->OneWayMove(Milk_Packet->getPosition(), design(kPourHintTo),
                                                                     0, kHintDelay, kHintScale, -1);
                                                })}));
    scheduleOnce([this](float) { Plate_Exit(); }, "Plate_Exit", kBowlLeaves);
    setStep(kMilk);
    Dragging = false;
    Scale_Action(kPacketPop, 1, Milk_Packet);
}

// The step is already kLidBack while the milk pours, yet the lid cannot be touched early:
// Drag_Image counts as busy for 2.9 s plus the 1.0 s rest, 3.9 s in all.
void Juice_View::pourMilk() {
    setStep(kLidBack);
    Drag_Image->setPosition(design(kPacketTipAt));
    Drag_Image->runAction(Sequence::create({RotateTo::create(kPacketTip, -60), DelayTime::create(kPacketPour),
                                            RotateTo::create(kPacketTip, 0),
                                            MoveTo::create(kPacketBack, Milk_Packet->getPosition()),
                                            Place::create(kFar), DelayTime::create(kPacketRest)}));
    Milk_Packet->runAction(Sequence::create({DelayTime::create(kPacketGoes), Show::create(),
                                             MoveBy::create(kPacketOut, kPacketOutBy), CallFunc::create([this] {
                                                 Hint->Particle(design(kBurstAt), 0, false, "Tool_Complite_1.plist");
                                                 Hint->HideHand();
                                                 Hint->TapEffect(design(kLidAsideHint), kTapDelay, kHintScale, kEndless,
                                                                 0);
                                             })}));
    // addStream gives null when the effect fails to load; the pour then runs without stream or
    // sound.
    if (Milk_Stream)
        Milk_Stream->runAction(Sequence::create({DelayTime::create(kStreamStart), CallFunc::create([this] {
                                                     Milk_Stream->resetSystem();
                                                     pc::game::playCue("Pour_water.mp3");
                                                 })}));
    reorderChild(Drag_Image, 0);
    Milk_Level->runAction(Sequence::create({DelayTime::create(kLevelStart), ProgressTo::create(kLevelRise, 100)}));
    Dragging = false;
}

// Swaps the dragged jug for Pouring_Jug, which tips in place. During kPouring the lid, jug and
// switch refuse touches, until the sequence sets kLidBack a second time, which leads putLidOn to
// the ending.
void Juice_View::pourJuice() {
    reorderChild(Drag_Image, 0);
    Drag_Image->setPosition(kFar);
    Pouring_Jug->setVisible(true);
    Pouring_Jug->runAction(Sequence::create(
        {RotateBy::create(kJugTip, 90), CallFunc::create([this] {
             pc::game::playCue("Pour_water.mp3");
             if (Juice_Stream) Juice_Stream->resetSystem();
             Pouring_Jug_Liquid->runAction(
                 Spawn::create({ScaleTo::create(kJugPour, 0), MoveBy::create(kJugPour, kJugLiquidBy)}));
         }),
         DelayTime::create(kJugPour), RotateBy::create(kJugTip, -90), CallFunc::create([this] {
             // Liquid stays hidden, so the jug stands empty in the blender.
             Jug_Back->setVisible(true);
             Jug_Front->setVisible(true);
             setStep(kLidBack);
             Hint->HideHand();
             Hint->TapEffect(design(kLidAsideHint), kTapDelay, kHintScale, kEndless, 0);
         }),
         Place::create(kFar)}));
    setStep(kPouring);
    Bottle_Fill->runAction(Sequence::create({DelayTime::create(kLevelStart), ProgressTo::create(kLevelRise, 100)}));
    Dragging = false;
}

// Acts when Dragging is still set, which means no target was reached: the carried thing goes back
// and its hint starts again.
void Juice_View::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Dragging) {
        Drag_Image->setPosition(kFar);
        reorderChild(Drag_Image, 3);
        Milk_Packet->setVisible(true);
        if (step() == kBowl) {
            Bowl->setPosition(design(kBowlHome));
            Tool_Indication(7);
        } else if (step() == kMilk) {
            Hint->HideHand();
            Hint->OneWayMove(Milk_Packet->getPosition(), design(kPourHintTo), 0, kHintDelay, kHintScale, kEndless);
        } else if (step() == kJug) {
            for (Sprite* s : {Jug_Back, Jug_Front, Liquid}) s->setVisible(true);
            Hint->HideHand();
            Hint->OneWayMove(design(kJugHintFrom), design(kJugHintTo), 0, kHintDelay, kHintScale, kEndless);
        }
        Dragging = false;
    }
    PC_LOGD("X=%0.2f,Y=%0.2f", Touch_Point.x, Touch_Point.y);
}
