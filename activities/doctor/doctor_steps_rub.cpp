// The treatment steps that work through several targets: the spray and the
// cream tube on the pimples, the plucker on the thorns, the ear bud on the
// thorn marks, the eye drops and the bandages. Each places the tool image,
// tests the end of the tool its picture works with (doctor_tool_points.h),
// or the whole tool, against its targets grown to a child's reach, and
// finishes the tool on the hit that treats the last target.
#include "activities/doctor/doctor_tool_points.h"
#include "activities/doctor/doctor_view.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/progress_bar.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::cueAction;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::tray::kNextTool;
namespace points = pc::game::doctor;

namespace {
constexpr double kPimpleStep = 25;
constexpr double kThornStep = 20;
constexpr double kRubStep = 0.235;
constexpr double kCutStep = 25;
constexpr int kRubWear = 3;
constexpr float kTubeNextTool = 0.95f;
constexpr float kBarOutAfterCream = 1.0f;
constexpr float kDropFall = 50;
constexpr Vec2 kPluckerPark{630, 660};
constexpr float kHintScale = 0.6f;

bool full(ProgressTimer* bar) { return bar->getPercentage() >= 100; }

// A falling drop that shows after `wait`, plays its sound and is gone.
void drip(Node* parent, const char* picture, Vec2 from, float wait, float fall) {
    auto drop = Sprite::create(picture);
    drop->setPosition(from);
    drop->setVisible(false);
    drop->runAction(Sequence::create({DelayTime::create(wait), Show::create(),
                                      cueAction("Water_Drop.mp3"),
                                      MoveBy::create(fall, Vec2(0, -kDropFall)), RemoveSelf::create()}));
    parent->addChild(drop);
}
}  // namespace

void Doctor_View::First_Spray_Tool() {
    Drag_Image->setPosition(Touch_Point + design(Vec2(0, 120)));
    const Rect nozzle = workingEnd(points::kSprayNozzle, points::kTipSide);
    for (int k = 1; k <= 4; ++k) {
        Sprite* pimple = Pimple[k];
        if (pimple->getTag() != -1 || !nozzle.intersectsRect(reach(pimple))) continue;
        DV_Hand[k]->HideArrow1();
        pimple->setTag(1);
        pimple->setVisible(false);
        Add_Progress(Progress_Fill, kPimpleStep);
        Burst(pimple->getPosition(), 0);
        if (full(Progress_Fill)) Finish_Tool();
        return;
    }
}

void Doctor_View::Second_Tube_Tool() {
    Drag_Image->setPosition(Touch_Point + design(Vec2(0, 80)));
    const Rect nozzle = workingEnd(points::kTubeNozzle, points::kTipSide);
    for (int k = 1; k <= 4; ++k) {
        Sprite* pimple = Pimple[k];
        if (pimple->getTag() != 1 || !nozzle.intersectsRect(reach(pimple))) continue;
        const Vec2 at = pimple->getPosition();
        DV_Hand[k]->HideArrow1();
        pc::game::playCue("Tube_Cream_Apply.mp3");
        pimple->setTag(2);
        for (int j = 1; j <= 2; ++j)
            drip(this, "DV_Tube_Drop.png", at + design(Vec2(0, 50)), static_cast<float>(j) * 0.1f, 0.1f);
        // The tube stands on its cap, so a quarter turn clockwise lays it
        // down right of the pimple with the cap pointing at it.
        Drag_Image->setPosition(at + design(Vec2(105, 50)));
        Drag_Image->runAction(Sequence::create({RotateBy::create(0.1f, 90), DelayTime::create(0.35f),
                                                RotateBy::create(0.1f, -90), CallFunc::create([this] { Tool_End(); })}));
        Sore[k]->runAction(Sequence::create({DelayTime::create(0.4f), Hide::create()}));
        Cream[k]->runAction(Sequence::create(
            {Show::create(), DelayTime::create(0.2f), ScaleTo::create(0.2f, 1), FadeOut::create(0.3f)}));
        Add_Progress(Progress_Fill, kPimpleStep);
        Burst(at, 0.5f);
        if (full(Progress_Fill)) {
            Progress_Fill->runAction(Sequence::create(
                {DelayTime::create(kBarOutAfterCream), CallFunc::create([this] { Progress_In_Out(2); })}));
            scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kTubeNextTool);
        }
        // One pimple per pick: the tube goes home after its squeeze.
        Carrying = false;
        return;
    }
}

void Doctor_View::Third_Plucker_Move() {
    Drag_Image->setPosition(Touch_Point + design(Vec2(-55, 110)));
    Drag_Image->setName("MOVE");
    // The tips grip a thorn on it or under the arrow that points at it.
    const Rect tips = workingEnd(points::kPluckerTips, points::kTipSide);
    for (int k = 1; k <= 5; ++k) {
        Sprite* thorn = Thorn[k];
        const bool onIt =
            tips.intersectsRect(reach(thorn)) || tips.intersectsRect(DV_Hand[k]->arrow->getBoundingBox());
        if (!onIt || thorn->getOpacity() == 0 || Plate->getTag() != -1) continue;
        Plucker_Return = thorn->getPosition() + design(Vec2(15, -15));
        Drag_Image->setPosition(Plucker_Return);
        pc::game::playCue("plucker_pick.mp3");
        Drag_Image->setTexture("DV_Panel_Use_3_1.png");
        Plate_In_Out(1);
        thorn->setOpacity(0);
        Held_Thorn = k;
        Tool_Indication(100);
        DV_Hand[1]->TapEffect(design(points::kPlateHint), 0, kHintScale, kEndless, 180);
        Burst(thorn->getPosition(), 0);
        break;
    }
    // The thorn goes when the plucker meets the hand over the plate, or
    // its tips come to where the hand points.
    if (Plate->getTag() != 1) return;
    if (Drag_Image->getBoundingBox().intersectsRect(DV_Hand[1]->hand->getBoundingBox()) ||
        tips.intersectsRect(pc::game::childWindow(design(points::kPlateHint))))
        dropThorn();
}

void Doctor_View::dropThorn() {
    Plucker_Return = kFar;
    Carrying = false;
    DV_Hand[1]->HideHand();
    Burst(Plate->getPosition(), 0);
    pc::game::playCue("plucker_pick.mp3");
    pc::game::playCue("Tool_Exit.mp3");
    Sprite* onPlate = Plate_Thorn[Held_Thorn];
    onPlate->setVisible(true);
    onPlate->runAction(Spawn::create({MoveTo::create(0.5f, Plate_Landing[Held_Thorn]), RotateBy::create(0.5f, 360)}));
    Add_Progress(Progress_Fill, kThornStep);
    Drag_Image->setTexture("DV_Panel_Use_3.png");
    Drag_Image->runAction(Sequence::create({Place::create(design(kPluckerPark)), DelayTime::create(0.6f),
                                            CallFunc::create([this] { Thorn_Dropped(); }), DelayTime::create(0.3f),
                                            CallFunc::create([this] { Plucker_Parked(); })}));
}

// The finger may carry on to the next thorn from here.
void Doctor_View::Thorn_Dropped() {
    Drag_Image->setName("NOTMOVE");
    Carrying = true;
    Plate_In_Out(2);
    Tool_Pick_Indication(3);
    if (!full(Progress_Fill)) return;
    // Last thorn: the carrying granted above is taken back. Plate tag 2 must be set as well,
    // because Plucker_Parked still runs 0.3 s later in the same sequence and would otherwise call
    // Tool_End after Finish_Tool.
    Carrying = false;
    Tool_Indication(100);
    Plate->setTag(2);
    Finish_Tool();
}

// The finger has not moved the plucker since the drop: it goes home. The
// hand is cleared too, so a later touch cannot drag the plucker away
// unseen from its slot.
void Doctor_View::Plucker_Parked() {
    if (Drag_Image->getName() != "NOTMOVE" || Plate->getTag() == 2) return;
    Tool_End();
    Carrying = false;
}

void Doctor_View::Forth_EarBird_Move() {
    Drag_Image->setPosition(Touch_Point + design(Vec2(0, 50)));
    Drag_Image->setScale(0.6f * POSX(), 0.6f * POSY());
    const Rect cotton = workingEnd(points::kBudEnd, points::kTipSide);
    for (int k = 1; k <= 5; ++k) {
        Sprite* mark = Thorn_Mark[k];
        if (mark->getOpacity() == 0 || !cotton.intersectsRect(reach(mark))) continue;
        pc::game::playPaced(Bg, "MP_towel_rub.mp3", pc::game::kTowelRubLength);
        DV_Hand[k]->HideArrow1();
        Wear_Away(mark, kRubWear);
        Add_Progress(Progress_Fill, kRubStep);
        if (mark->getOpacity() == 0) Burst(mark->getPosition(), 0);
        break;
    }
    for (int k = 1; k <= 5; ++k)
        if (Thorn_Mark[k]->getOpacity() != 0) return;
    Finish_Tool();
}

void Doctor_View::Fifth_Eye_Drop_Move() {
    Drag_Image->setScale(0.5f * POSX(), 0.5f * POSY());
    const Rect box = Drag_Image->getBoundingBox();
    Sprite* eye = nullptr;
    for (int k = 1; k <= 2 && !eye; ++k)
        if (box.intersectsRect(reach(Eye[k])) && Eye[k]->getOpacity() != 0) eye = Eye[k];
    if (!eye) return;
    const Vec2 at = eye->getPosition();
    Carrying = false;
    Tool_Indication(100);
    eye->setTag(1);
    pc::game::playCue("Tool_Exit.mp3");
    Burst(at, 2);
    Drag_Image->runAction(
        Sequence::create({MoveTo::create(0.2f, at + design(Vec2(45, 50))), RotateBy::create(0.2f, -90),
                          DelayTime::create(1), cueAction("Tool_Exit.mp3"),
                          RotateBy::create(0.2f, 90), CallFunc::create([this] { Eye_Check(); })}));
    for (int i = 1; i <= 2; ++i)
        drip(this, "DV_Eye_Drop.png", at + design(Vec2(0, 50)), static_cast<float>(i) * 0.3f + 0.2f, 0.3f);
    eye->runAction(Sequence::create({DelayTime::create(1), FadeOut::create(1)}));
}

void Doctor_View::Eye_Check() {
    Tool_End();
    // The first eye stops here, which leaves the tool to be picked again for the other eye.
    if (Eye[1]->getTag() != 1 || Eye[2]->getTag() != 1) return;
    Progress_In_Out(2);
    Enable_Next_Tool();
    Carrying = false;
}

void Doctor_View::Six_Bandage_Move() {
    const Rect box = Drag_Image->getBoundingBox();
    for (int k = 1; k <= 4; ++k) {
        Sprite* cut = Cut[k];
        if (cut->getOpacity() == 0 || !box.intersectsRect(reach(cut))) continue;
        Carrying = false;
        Bandage[k]->runAction(Sequence::create(
            {Show::create(), DelayTime::create(1),
             Spawn::create({MoveBy::create(1, Vec2(0, -1000)), RotateBy::create(1, 360)})}));
        cut->setOpacity(0);
        Burst(Bandage[k]->getPosition(), 0);
        pc::game::playCue("bandage.mp3");
        Tool_Indication(100);
        Drag_Image->setVisible(false);
        Add_Progress(Progress_Fill, kCutStep);
        Tool_End();
        if (full(Progress_Fill)) {
            Progress_In_Out(2);
            scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
            Carrying = false;
        }
        return;
    }
}
