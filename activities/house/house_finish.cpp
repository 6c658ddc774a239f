// After the hammer: painting the house grey, colouring it with the hue
// slider, naming it with a label and filling the puppy's bowl.
#include "activities/house/house_making.h"
#include "activities/house/house_targets.h"
#include "activities/house/sprite_with_hue.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/slider.h"

using namespace pc;
using pc::game::cueAction;
using pc::game::design;
using pc::game::house::Candidates;
using pc::game::house::shown;
using pc::game::house::targetOf;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::numberedName;
using pc::game::setEvents;

namespace {
constexpr const char* kPanelSound = "Panel_Entry.mp3";
constexpr uint8_t kInUse = 254;
// Slides are relative, and kSlideIn exactly undoes kSlideOut, so a node that went out and back
// stands where it began.
constexpr Vec2 kSlideOut{500, 0};
constexpr Vec2 kSlideIn{-500, 0};
// Painting.
constexpr float kGreyDelay = 0.2f, kGreyFade = 1.0f;
constexpr Vec2 kBrushAt{310, 430};
constexpr float kStroke = 0.15f;
constexpr int kStrokes = 4;
constexpr float kHomeMove = 0.25f, kAfterHome = 0.2f;
constexpr float kPaintOut = 2.65f, kToolSlide = 0.2f;
// Later than kPaintOut + kToolSlide = 2.85 s, so the paint tool has slid away before the slider
// takes its place.
constexpr float kSliderIn = 3.0f;
// Down the upright slider's track (x 700 once it is in).
constexpr Vec2 kStrokeFrom{700, 890.46f};
constexpr Vec2 kStrokeTo{700, 550};
// The Done buttons: one pop of 0.3 s halves, like the food packet's.
constexpr float kDonePopDelay = 0.2f, kDonePopHalf = 0.3f;
// Naming.
constexpr float kSliderOutDelay = 0.3f;
constexpr float kSideMove = 0.5f;
// Label a pops at kLabelPops[a - 1], counted from the moment the side panel starts in, so the
// first waits out kSideMove.
constexpr float kLabelPops[] = {0.5f, 0.7f, 0.9f, 1.1f, 1.3f};
constexpr float kLabelPopHalf = 0.1f;
constexpr float kDogDelay = 0.5f, kDogMove = 0.5f;
constexpr Vec2 kLabelHintShift{-30, 0};
constexpr float kNamingTouchOff = 2.0f;
constexpr float kWobble = 0.1f;
// Feeding.
constexpr float kBowlDelay = 0.5f, kBowlMove = 0.5f;
constexpr float kPacketPopDelay = 0.5f, kPacketPopHalf = 0.3f;
constexpr Vec2 kPacketHintShift{0, -15};
constexpr Vec2 kPourAt{600, 330};
constexpr Vec2 kFoodBurstAt{522, 296.11f};
constexpr float kFoodDelay = 0.2f, kFoodFade = 1.3f;
constexpr float kTilt = 0.2f, kPour = 1.0f;
constexpr float kDoneAfterPour = 2.0f;

// Goes `there` and back kStrokes times, 0.3 s a pair and 1.2 s in all. The net move is zero, so a
// second set can follow from the same spot.
Ptr<FiniteTimeAction> strokes(Vec2 there) {
    auto pair = Sequence::create({MoveBy::create(kStroke, there), MoveBy::create(kStroke, Vec2(-there.x, -there.y))});
    return Repeat::create(pair, kStrokes);
}
void hideHand() {
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
}

constexpr int kFirstDoneItem = 0, kSecondDoneItem = 6;  // the labels are 1..5
}  // namespace

// Starts four timelines at once on separate nodes: the grey house, the brush, the paint tool and
// the slider. They are kept in step only by their delays, all counted from this call. Counter 33
// lies past the last stage range, so stageOf gives Finish from here on.
void House_Making::startPainting() {
    hideHand();
    Wall_Outline[5]->setOpacity(kInUse);
    setCounter(33);

    // The outlines and roof pieces are moved off only when the grey house is fully in, at 0.2 +
    // 1.0 = 1.2 s; sooner, the half-faded house would have nothing behind it.
    Gray_Home->runAction(
        Sequence::create({DelayTime::create(kGreyDelay), FadeIn::create(kGreyFade), CallFunc::create([this] {
                              for (int k = 1; k <= 5; ++k) Wall_Outline[k]->setPosition(kFar);
                              for (int c = 1; c <= 4; ++c) Roof_Piece[c]->setPosition(kFar);
                          })}));

    Drag_Image->setPosition(design(kBrushAt));
    Paint_Sound_Id = pc::game::playLoop("color_draw.mp3");
    // The picture is mirrored between the two sets of strokes, and the second set runs along the
    // other diagonal. The drops stop with the last stroke, but the sound loop runs on until the
    // brush is home and hidden, where the stored id ends it.
    Drag_Image->runAction(
        Sequence::create({strokes(Vec2(-15, 15)), CallFunc::create([this] { Drag_Image->setScaleX(-1); }),
                          strokes(Vec2(-15, -15)), CallFunc::create([this] {
                              if (Paint_Drops) Paint_Drops->stopSystem();
                          }),
                          MoveTo::create(kHomeMove, design(kToolHome)), Hide::create(), CallFunc::create([this] {
                              pc::game::stopLoop(Paint_Sound_Id);
                              Paint_Tool->setTexture("HM_Paint_Thumb.png");
                          }),
                          DelayTime::create(kAfterHome)}));

    Paint_Tool->runAction(Sequence::create(
        {DelayTime::create(kPaintOut), cueAction(kPanelSound), MoveBy::create(kToolSlide, kSlideOut)}));
    // The hand is shown as the slider starts in, moving along the track's final place at x 700. It
    // repeats until hideHand, which valueChangedCallback calls when it offers the first Done
    // button.
    Hue_Slider->runAction(Sequence::create({DelayTime::create(kSliderIn), CallFunc::create([] {
                                                pc::game::playCue(kPanelSound);
                                                if (Hand_Indication* hand = HM_Hand.get())
                                                    hand->OneWayMove(design(kStrokeFrom), design(kStrokeTo), 90, 0.3f,
                                                                     0.5f, kEndless);
                                            }),
                                            MoveBy::create(kToolSlide, kSlideIn)}));
}

// Runs again for every value the slider reports, so each step here must bear repeating. Pieces are
// shown and hued only where a pointer is set, since Coloured_Wall and Coloured_Roof may have empty
// slots. The first call swaps the grey house, nails and holes for the coloured pieces and offers
// the first Done button.
void House_Making::valueChangedCallback(Node*) {
    Gray_Home->setVisible(false);
    for (int k = 1; k <= 5; ++k)
        if (Coloured_Wall[k]) Coloured_Wall[k]->setVisible(true);
    for (int c = 1; c <= 4; ++c)
        if (Coloured_Roof[c]) Coloured_Roof[c]->setVisible(true);
    for (int i = 0; i < 6; ++i) {
        Nail[i]->setVisible(false);
        Hole[i]->setVisible(false);
    }
    hair_value = Hue_Slider->getValue();
    for (int k = 1; k <= 5; ++k)
        if (Coloured_Wall[k]) Coloured_Wall[k]->setHue(hair_value);
    for (int c = 1; c <= 4; ++c)
        if (Coloured_Roof[c]) Coloured_Roof[c]->setHue(hair_value);
    // Offered once: a second finger still on the slider after Done must not
    // bring the button back.
    if (!First_Done->isVisible() && First_Done->getTag() != kDoneAlreadyOffered) {
        hideHand();
        First_Done->setVisible(true);
        Scale_Action(kDonePopDelay, 1, First_Done, kDonePopHalf, true, 1.0f);
    }
}

// Only nodes on show compete, and the nearest one in reach takes the touch, so neighbours with
// overlapping reach cannot both fire. Items are 0 for the first Done, 1 to 5 for the labels and 6
// for the second Done; -1 means none took it, and the packet gets its chance.
void House_Making::tapFinish(Vec2 p) {
    Candidates onShow;
    auto offer = [&](const Node* n, int item) {
        if (shown(n)) onShow.add(item, targetOf(n));
    };
    offer(First_Done, kFirstDoneItem);
    for (int a = 1; a <= 5; ++a) offer(Name_Label[a], a);
    offer(Second_Done, kSecondDoneItem);
    const int item = onShow.at(p);
    if (item < 0) pickPacket(p);
    else if (item == kFirstDoneItem) tapFirstDone();
    else if (item == kSecondDoneItem) tapSecondDone();
    else tapNameLabel(item);
}

// Swaps the slider for the naming panel. The slider leaves from 0.3 to 0.5 s, then the panel
// slides in and the labels pop one after another, while the dog moves aside from 0.5 to 1.0 s.
void House_Making::tapFirstDone() {
    TAP_SOUND();
    First_Done->setVisible(false);
    // The slider stays enabled for another 0.3 s, so valueChangedCallback can still run; the tag
    // must be set before that.
    First_Done->setTag(kDoneAlreadyOffered);
    Hue_Slider->runAction(Sequence::create(
        {DelayTime::create(kSliderOutDelay), CallFunc::create([this] {
             pc::game::playCue(kPanelSound);
             Hue_Slider->setEnabled(false);
         }),
         MoveBy::create(kToolSlide, kSlideOut), CallFunc::create([this] {
             pc::game::playCue(kPanelSound);
             Side_Panel->runAction(EaseBackOut::create(MoveBy::create(kSideMove, kSlideIn)));
             for (int a = 1; a <= 5; ++a) Scale_Action(kLabelPops[a - 1], 1, Name_Label[a], kLabelPopHalf, true, 1.0f);
         })}));
    dog->runAction(Sequence::create(
        {DelayTime::create(kDogDelay), EaseBackOut::create(MoveBy::create(kDogMove, kSlideOut))}));
    // The labels pop where they stand, so the first one's position is already final and can be
    // read now. The hint is due at 2.0 s, together with the touches.
    hint(Name_Label[1]->getPosition() + kLabelHintShift, 2.0f, 0.5f, 90);
    setEvents(false);
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", kNamingTouchOff);
}

// Choosing may be repeated: each new label takes over the wobble and the plate's picture. The
// running-action test also refuses a label that is still popping in or is sliding away after the
// second Done.
void House_Making::tapNameLabel(int a) {
    Sprite* label = Name_Label[a];
    // The label already chosen wobbles: touching it again does nothing.
    if (label->getScaleX() == 0 || label->getNumberOfRunningActions() != 0) return;
    TAP_SOUND();
    hideHand();
    // The old choice may be stopped in mid-wobble, at up to 10 degrees either way, so all five
    // labels are set upright before the new one starts.
    for (int b = 1; b <= 5; ++b) {
        Name_Label[b]->stopAllActions();
        Name_Label[b]->setRotation(0);
    }
    burst("Tool_Complete.plist", Name_Plate->getPosition());
    label->runAction(
        RepeatForever::create(Sequence::create({RotateTo::create(kWobble, 10), RotateTo::create(kWobble, -10)})));
    Name_Plate->setTexture(numberedName("HM_HomeLable_%d.png", a));
    // The packet's tag tells how far feeding has come: 0 before the second Done, 1 once it was
    // tapped, 2 once poured. Any tag but 0 keeps the button from coming back.
    if (!Second_Done->isVisible() && Food_Packet->getTag() == 0) {
        Second_Done->setVisible(true);
        Scale_Action(kDonePopDelay, 1, Second_Done, kDonePopHalf, true, 1.0f);
    }
}

// Clears the naming panel and brings in the bowl and the packet.
void House_Making::tapSecondDone() {
    TAP_SOUND();
    Second_Done->setVisible(false);
    Food_Packet->setTag(1);
    pc::game::playCue(kPanelSound);
    Side_Panel->runAction(EaseBackOut::create(MoveBy::create(kSideMove, kSlideOut)));
    // The labels are moved one by one with the panel's own move and easing, so they appear fixed
    // to it as it leaves.
    for (int a = 1; a <= 5; ++a) Name_Label[a]->runAction(EaseBackOut::create(MoveBy::create(kSideMove, kSlideOut)));
    // The bowl waits for the panel to leave, then slides in from 0.5 to 1.0 s. The packet's pop
    // delay starts inside the callback, so it pops at 0.5 + 0.5 = 1.0 s, as the bowl arrives.
    Bowl->runAction(Sequence::create({DelayTime::create(kBowlDelay), CallFunc::create([this] {
                                          pc::game::playCue(kPanelSound);
                                          Food_Packet->setVisible(true);
                                          Scale_Action(kPacketPopDelay, 1, Food_Packet, kPacketPopHalf, true, 1.0f);
                                      }),
                                      EaseBackOut::create(MoveBy::create(kBowlMove, kSlideIn))}));
    // Hide first, then hint: HideHand also cancels a hint that is still waiting.
    hideHand();
    hint(Food_Packet->getPosition() + kPacketHintShift, 1.0f, 0.7f, 0);
}

// Does nothing until the carried packet's box touches the bowl's, so it can be called again and
// again during a drag. On the first touch the drag ends, and the pour runs by itself from a fixed
// place.
void House_Making::dropPacket() {
    if (!Drag_Image->getBoundingBox().intersectsRect(Bowl->getBoundingBox())) return;
    Dragging = false;
    hideHand();  // the hint at the bowl, given at the pick-up
    Drag_Image->setPosition(design(kPourAt));
    burst("Bowl_Food_Particle.plist", design(kFoodBurstAt));
    Bowl_Food->runAction(
        Sequence::create({DelayTime::create(kFoodDelay), cueAction("Sugar_Put.mp3"), FadeIn::create(kFoodFade)}));
    // Tilt, hold and tilt back take 0.2 + 1.0 + 0.2 = 1.4 s, and the packet is gone at 1.6 s. The
    // food has faded in by 1.5 s, and View_Done follows at 2.0 s, after both.
    Drag_Image->runAction(Sequence::create({RotateBy::create(kTilt, -90), DelayTime::create(kPour),
                                            RotateBy::create(kTilt, 90), CallFunc::create([this] {
                                                pc::game::playCue("Tool_Exit.mp3");
                                                burst("Tool_Complite_1.plist", Bowl->getPosition());
                                            }),
                                            MoveBy::create(kToolSlide, kSlideOut)}));
    Food_Packet->setTag(2);
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kDoneAfterPour);
}
