// The stage changes of House_Making: the opening, the pop used by every item
// and button, the drill's frames, each stage's end (tools in and out, hints)
// and the completion.
#include "activities/house/house_making.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::cueAction;
using pc::game::design;
using pc::game::kEndless;
using pc::game::setEvents;

namespace {
constexpr const char* kPanelSound = "Panel_Entry.mp3";
constexpr float kPanelMove = 0.5f;
constexpr Vec2 kPanelDown{0, -500};
constexpr float kEnterTouchOff = 1.0f;
constexpr float kItemPops[] = {0.5f, 0.7f, 0.9f, 1.1f, 1.3f};
constexpr float kPopHalf = 0.1f;
constexpr float kFirstHint = 1.0f;
constexpr float kRoofAfterWalls = 1.0f;
constexpr float kRoofHint = 2.0f;
constexpr float kDrillIn = 0.5f, kDrillInMove = 0.5f, kDrillHint = 1.0f;
constexpr float kDrillFrame = 0.1f;
// The old tool starts out at 0.75 s and is gone at 0.95 s, just before the next one starts in at
// 1.0 s.
constexpr float kToolOutAfter = 0.75f, kToolInAfter = 1.0f, kToolSlide = 0.2f;
// The new tool is home at 1.0 + 0.2 = 1.2 s, so the hand points at it only once it stands still.
constexpr float kNailHint = 1.3f;
// The paint tool starts in at 1.05 s, the very moment the hammer's slide ends (0.85 + 0.2).
constexpr float kHammerOut = 0.85f, kPaintIn = 1.05f, kPaintHint = 1.08f;

}  // namespace

void House_Making::Enable_touch() { setEvents(true); }

// Change the counter only through here, so that counter_ and the layer's tag stay equal.
void House_Making::setCounter(int value) {
    counter_ = value;
    setTag(value);
}

// Points the hand at a spot until it is hidden. Without a hand in HM_Hand nothing happens, and the
// game goes on without the hint.
void House_Making::hint(Vec2 at, float delay, float scale, int rotation) {
    if (Hand_Indication* hand = HM_Hand.get()) hand->TapEffect(at, delay, scale, kEndless, rotation);
}

// Particles are shown through the hand object too, so without one there is no burst.
void House_Making::burst(const char* file, Vec2 at) {
    if (Hand_Indication* hand = HM_Hand.get()) hand->Particle(at, 0.2f, false, file);
}

void House_Making::Scale_Action(float delay, int repeat, Node* node, float duration, bool withSound, float scale) {
    Press_Pulse(delay, repeat, node, duration, withSound, scale);
}

// Raises the bottom panel in 0.5 s, and the first wall item pops as it arrives; item k waits
// kItemPops[k - 1]. Touches are off from here until the scheduled Enable_touch at 1.0 s, when the
// first hint is due as well.
void House_Making::Enter_Effect() {
    pc::game::playCue(kPanelSound);
    Bottom_Panel->runAction(EaseBackOut::create(MoveBy::create(kPanelMove, Vec2(0, 500))));
    for (int k = 1; k <= 5; ++k) Scale_Action(kItemPops[k - 1], 1, Home_Panel_Item[k], kPopHalf, true, 1.0f);
    hint(Home_Panel_Item[1]->getPosition(), kFirstHint);
    setEvents(false);
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", kEnterTouchOff);
}

// Alternates the two drill pictures every 0.1 s on the carried image. The action has no end of its
// own, so it lasts until it is stopped on Drag_Image.
void House_Making::Frame_Animation() {
    pc::game::playCue("Drill_sfx.mp3");
    auto frames = Animation::create({"HM_Drill_Tool_Use_1.png", "HM_Drill_Tool_Use_2.png"}, kDrillFrame);
    Drag_Image->runAction(RepeatForever::create(Animate::create(frames)));
}

// Goes straight to 6, the first count of the roof range, as 5 belongs to no building stage. The
// old hint is hidden before the new one is queued, because HideHand would cancel it.
void House_Making::wallsDone() {
    setCounter(6);
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
    // After 1.0 s the items and the panel go down together with the same move and easing. The roof
    // thumbnails' delays start inside the callback, so the first pops at 1.0 + 0.5 = 1.5 s, when
    // the panel is down, and the hint follows at 2.0 s.
    Bottom_Panel->runAction(Sequence::create(
        {DelayTime::create(kRoofAfterWalls), CallFunc::create([this] {
             pc::game::playCue(kPanelSound);
             for (int k = 1; k <= 5; ++k)
                 Home_Panel_Item[k]->runAction(EaseBackIn::create(MoveBy::create(kPanelMove, kPanelDown)));
             for (int c = 1; c <= 4; ++c) {
                 Roof_Thumb[c]->setVisible(true);
                 Scale_Action(kItemPops[c - 1], 1, Roof_Thumb[c], kPopHalf, true, 1.0f);
             }
         }),
         EaseBackIn::create(MoveBy::create(kPanelMove, kPanelDown))}));
    hint(Roof_Thumb[1]->getPosition(), kRoofHint);
}

// The drill slides in from 0.5 to 1.0 s and the hint is due on its arrival. MoveTo puts it exactly
// at kToolHome, wherever it waited.
void House_Making::roofDone() {
    Drill->runAction(Sequence::create({DelayTime::create(kDrillIn), cueAction(kPanelSound),
                                       EaseBackIn::create(MoveTo::create(kDrillInMove, design(kToolHome)))}));
    toolHint(kDrillHint);
    setCounter(11);
}

// Exchanges the drill for the nail tool and opens the nail stage at 18, the first of six counts,
// one for each nail.
void House_Making::drillingDone() {
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
    Drill->runAction(Sequence::create(
        {DelayTime::create(kToolOutAfter), cueAction(kPanelSound), MoveBy::create(kToolSlide, kToolAway)}));
    Nail_Tool->runAction(Sequence::create(
        {DelayTime::create(kToolInAfter), cueAction(kPanelSound), MoveTo::create(kToolSlide, design(kToolHome))}));
    // The same markers serve the next stage, so they go back to 255, available, and stay hidden
    // until they are needed.
    for (Sprite* marker : Drill_Marker) {
        marker->setOpacity(255);
        marker->setVisible(false);
    }
    // The pile travels with the nail tool, on the same delay and duration, each nail to its own
    // spot.
    for (int i = 0; i < 6; ++i)
        Pile_Nail[i]->runAction(
            Sequence::create({DelayTime::create(kToolInAfter), MoveTo::create(kToolSlide, design(kPileSpot[i]))}));
    toolHint(kNailHint);
    setCounter(18);
}

// Exchanges the nail tool for the hammer in the same rhythm as drillingDone, and starts the hammer
// range at 25.
void House_Making::nailsDone() {
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
    Nail_Tool->runAction(Sequence::create(
        {DelayTime::create(kToolOutAfter), cueAction(kPanelSound), MoveBy::create(kToolSlide, kToolAway)}));
    Hammer->runAction(Sequence::create(
        {DelayTime::create(kToolInAfter), cueAction(kPanelSound), MoveTo::create(kToolSlide, design(kToolHome))}));
    // Reset once more, as the nail stage may have changed their opacity.
    for (Sprite* marker : Drill_Marker) {
        marker->setOpacity(255);
        marker->setVisible(false);
    }
    for (Sprite* pile : Pile_Nail)
        pile->runAction(Sequence::create({DelayTime::create(kToolInAfter), MoveBy::create(kToolSlide, kToolAway)}));
    toolHint(kNailHint);
    setCounter(25);
}

// Exchanges the hammer for the paint tool. Counter 32 is the whole painting range; startPainting
// moves on to 33.
void House_Making::hammeringDone() {
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
    // The hammer's own HideHand as it leaves would also cancel a paint hint
    // queued now, so the hint is given from there, due at the same moment.
    Hammer->runAction(Sequence::create({DelayTime::create(kHammerOut), CallFunc::create([this] {
                                            if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
                                            pc::game::playCue(kPanelSound);
                                            // The delay counts from this callback: 1.08 - 0.85 =
                                            // 0.23 s more, which is 1.08 s after the stage ended.
                                            toolHint(kPaintHint - kHammerOut);
                                        }),
                                        MoveBy::create(kToolSlide, kToolAway)}));
    Paint_Tool->runAction(Sequence::create(
        {DelayTime::create(kPaintIn), cueAction(kPanelSound), MoveTo::create(kToolSlide, design(kToolHome))}));
    setCounter(32);
}

// Ends the activity; dropPacket schedules it for after the pour. The burst and the panel are each
// skipped when their object is gone, but the dog's part always runs: both animations queue on
// track 0, so Happy plays once and Tail then loops.
void House_Making::View_Done() {
    if (Hand_Indication* hand = HM_Hand.get()) pc::game::finishBurstAtCentre(hand);
    if (Trelli_Setting_Panal* panel = HM_stn.get()) panel->Level_Complatestn();
    dog->addAnimation(0, "Happy", false);
    dog->addAnimation(0, "Tail", true);
}
