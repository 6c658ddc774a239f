// The flow of Cleaning_Room: the furniture that slides in and out between
// the stages, the progress bar, the way back from the two side games and the
// end of the activity.
#include "activities/cleaning/cleaning_progress.h"
#include "activities/cleaning/cleaning_room.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::design;

namespace {
constexpr float kSlideTime = 0.5f;
constexpr float kToyBoxAfter = 1.0f;
constexpr float kTouchBack = 1.7f;
constexpr float kViewDone = 1.0f;
constexpr uint8_t kDoneOpacity = 150;
constexpr float kDoneBurstDelay = 0.5f;

// Each node slides by `by`; the first one's slide ends with `then`.
void slideGroup(std::initializer_list<Node*> nodes, Vec2 by, bool backOut, std::function<void()> then = nullptr) {
    pc::game::playCue("Panel_Entry.mp3");
    bool first = true;
    for (Node* n : nodes) {
        // A new action for every node, since one action drives one target.
        Ptr<ActionInterval> move = MoveBy::create(kSlideTime, by);
        // EaseBackOut runs a little past the end and settles; EaseBackIn first draws back, then
        // leaves.
        Ptr<ActionInterval> eased = backOut ? Ptr<ActionInterval>(EaseBackOut::create(move))
                                            : Ptr<ActionInterval>(EaseBackIn::create(move));
        if (first && then)
            n->runAction(Sequence::create({eased, CallFunc::create(then)}));
        else
            n->runAction(eased);
        first = false;
    }
}
}  // namespace

// 0 brings the bin in, any other value takes it out. The rubbish goes along on the way out only,
// because the pieces are separate nodes that start scattered in the room. The moves are relative,
// so entry and exit must alternate: two entries in a row would end kSlide too far right.
void Cleaning_Room::Dustbin_Entry_Exit(int out) {
    if (out == 0) {
        slideGroup({Dustbin_Front, Dustbin_Back}, Vec2(kSlide, 0), true, [this] { Tool_Pick_Indication(1); });
        return;
    }
    slideGroup({Dustbin_Front, Dustbin_Back, Rubbish[1], Rubbish[2], Rubbish[3], Rubbish[4]}, Vec2(-kSlide, 0), false);
}

void Cleaning_Room::Toy_Box_Entry_Exit(int out) {
    if (out == 0) {
        slideGroup({Toy_Box_Front, Toy_Box_Back}, Vec2(kSlide, 0), true, [this] { Tool_Pick_Indication(3); });
        return;
    }
    slideGroup({Toy_Box_Front, Toy_Box_Back, Toy[1], Toy[2], Toy[3], Toy[4], Toy[5]}, Vec2(-kSlide, 0), false);
}

// The end of the rise calls Tool_Indication(1), which points at the first tool whose tag is still
// -1. A tool just finished must therefore get its tag before the half second is over.
void Cleaning_Room::Panel_Entry_Exit(int down) {
    if (down == 0) {
        slideGroup({Tool_Panel, Tool[1], Tool[2], Tool[3], Tool[4]}, Vec2(0, kSlide), true,
                   [this] { Tool_Indication(1); });
        return;
    }
    slideGroup({Tool_Panel, Tool[1], Tool[2], Tool[3], Tool[4]}, Vec2(0, -kSlide), true);
}

// Clears sound and hints and holds touch off between stages. With value 0 the toy box starts in
// after 1 second and is in place, with its hints, at 1.5; touch returns at 1.7.
void Cleaning_Room::Tool_Entry_Exit(int value) {
    Background->stopAllActions();
    stopRubSound();
    pc::game::playCue("Tool_Exit.mp3");
    pc::game::hideAllHints(CR_Hand, kOverlays);
    if (value == 0)
        runAction(
            Sequence::create({DelayTime::create(kToyBoxAfter), CallFunc::create([this] { Toy_Box_Entry_Exit(0); })}));
    Touch_Disable();
    // Drops a timer still pending from before, which could otherwise turn touch on too early.
    unschedule("Touch_Enable");
    scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kTouchBack);
}

void Cleaning_Room::Progres_BarCome() { Slide_Progress_In(Progress_Back, Progress_Fill); }
void Cleaning_Room::Progres_BarOut() { Slide_Progress_Out(Progress_Back, Progress_Fill); }

void Cleaning_Room::Football_Continue() {
    Touch_Enable();
    if (View_Done_Check) {
        Toy[5]->setTag(-1);
        Toy[5]->setTexture("CR_Toy_Thumb_5_1.png");
    }
    Tool_Pick_Indication(3);
}

// While View_Done_Check is unset, the photo and tool 4 stay as they were. Once it is set, the
// panel needs half a second to sink, so it is gone when View_Done runs after one.
void Cleaning_Room::Frame_Continue() {
    Touch_Enable();
    if (!View_Done_Check) {
        Tool_Indication(4);
        return;
    }
    Photo_Frame->setTexture("CR_Frame_2.png");
    toolDoneBurst(1, Photo_Frame->getPosition());
    Tool[4]->setTag(1);
    Tool[4]->setOpacity(kDoneOpacity);
    Panel_Entry_Exit(1);
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kViewDone);
}

void Cleaning_Room::View_Done() {
    // The shower of stars comes from the mended photo, the last thing done,
    // not from a point of the wall.
    CR_Hand[7]->Particle(Photo_Frame->getPosition(), kDoneBurstDelay, true, "PhaseCompleteParticle.plist");
    CR_Setting->Level_Complatestn();
}

void Cleaning_Room::toolDoneBurst(int overlay, Vec2 at) { CR_Hand[overlay]->Particle(at, 0, false, "Tool_Complete.plist"); }

void Cleaning_Room::stopRubSound() {
    pc::game::stopLoop(Rub_Sound);
}
