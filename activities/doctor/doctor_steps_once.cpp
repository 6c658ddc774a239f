// The treatment steps that finish on their first hit: the injection (drop
// the needle, then tap it), the thermometer, the stethoscope, the pill, the
// ice bag and the x-ray, which opens the x-ray jigsaw and carries on when it
// has popped.
#include "activities/doctor/doctor_tool_points.h"
#include "activities/doctor/doctor_view.h"
#include "activities/doctor/x_ray_jigsaw.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/hit_probe.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;

using pc::game::centreSquare;
using pc::game::cueAction;
using pc::game::design;
using pc::game::kEndless;
using pc::game::numberedName;
using pc::game::tray::kNextTool;
namespace points = pc::game::doctor;

namespace {
// One step below full opacity: it looks the same, but arrowToNextTool() asks for exactly 255 and
// so passes over the injection once the needle is in place.
constexpr uint8_t kAimed = 254;
constexpr Vec2 kNeedleRing{700, 374.79f};
constexpr float kNeedleRingDelay = 0.22f;
constexpr Vec2 kNeedleRest{595, 379.59f};
constexpr float kFrame = 0.2f;
constexpr float kHeartFrame = 0.15f;
constexpr Vec2 kThermometerAt{347, 457};
constexpr Vec2 kStethoscopeRest{28.67f, 40.88f};
constexpr Vec2 kHeartBurstAt{358.4f, 393.02f};
constexpr int kHeartBeats = 10;
constexpr Vec2 kPillAt{344.06f, 450};
constexpr Vec2 kIceBagAt{425.98f, 822.88f};
constexpr int kIceJumps = 5;
constexpr Vec2 kXrayAt{459.78f, 359.44f};
constexpr float kJigsawFade = 0.5f;
constexpr float kJigsawWait = 1.0f;
constexpr float kDoneAfterXray = 1.0f;
// The chest piece is drawn about this big.
constexpr float kChestSide = 60;

// `each` is the time one picture stays, in seconds: three pictures at 0.2 last 0.6.
Ptr<Animate> frames(std::vector<std::string> pictures, float each) {
    return Animate::create(Animation::create(std::move(pictures), each));
}

}  // namespace

// First half of the injection: the needle comes to rest beside the spot and a ring marks where to
// tap. The tool is not closed yet; giveInjection() does that. Tag 1 on the spot also stops
// Tool_Pick_Indication() from pointing at it again, since that wants -1.
void Doctor_View::Seven_Injection_Move() {
    const Rect needle = workingEnd(points::kNeedlePoint, points::kTipSide);
    if (!needle.intersectsRect(reach(Injection_Spot))) return;
    Injection_Spot->setTag(1);
    Carrying = false;
    Tool_Indication(100);
    DV_Hand[1]->Round1Indi1(design(kNeedleRing), kNeedleRingDelay, kEndless);
    pc::game::playCue("Tool_Exit.mp3");
    Drag_Image->runAction(MoveTo::create(0.2f, design(kNeedleRest)));
    Panel_Item[7]->setOpacity(kAimed);
}

// Second half of the injection. The needle pictures take 0.6 seconds and the pause 0.61, so the
// spot, gone after 0.5, has vanished well before the tool leaves.
void Doctor_View::giveInjection() {
    Tool_Indication(100);
    Injection_Spot->setTag(2);
    DV_Hand[6]->Particle(Injection_Spot->getPosition(), 0.6f, false, "Tool_Complite_1.plist");
    Injection_Spot->runAction(ScaleTo::create(0.5f, 0));
    Drag_Image->runAction(Sequence::create(
        {cueAction("injection_sfx.mp3"),
         frames({"DV_Panel_Use_7_1.png", "DV_Panel_Use_7_2.png", "DV_Panel_Use_7_3.png"}, kFrame),
         DelayTime::create(0.61f), CallFunc::create([this] {
             Close_Tool();
             Carrying = false;
         })}));
}

void Doctor_View::Eight_Thermometer_Move() {
    if (!Drag_Image->getBoundingBox().intersectsRect(reach(Lips))) return;
    Carrying = false;
    Tool_Indication(100);
    pc::game::playCue("x-ray.mp3");
    Burst(Lips->getPosition(), 1.8f);
    // With the anchor at the middle of the bottom edge, that point lands on kThermometerAt and the
    // 45 degree turn swings around it, so the lower end stays at the lips.
    Drag_Image->setAnchorPoint(Vec2(0.5f, 0));
    std::vector<std::string> reading;
    for (int i = 1; i <= 7; ++i) reading.push_back(numberedName("DV_Thermometer_%d.png", i));
    // The turn takes 0.2 seconds, the seven readings 1.4 and the pause 1.5, so the tool closes
    // about 3.1 seconds after the hit.
    Drag_Image->runAction(Sequence::create({Place::create(design(kThermometerAt)), RotateBy::create(0.2f, 45),
                                            frames(std::move(reading), kFrame), DelayTime::create(1.5f),
                                            CallFunc::create([this] { Close_Tool(); })}));
}

void Doctor_View::Nine_Stetoscope_Move() {
    // The chest piece listens on the heart spot or under the arrow over it.
    const Rect chest = workingEnd(points::kChestPiece, kChestSide);
    // The arrow's box is read here, before Tool_Indication(100) clears the hints; the order
    // matters, as the arrow is part of the target.
    if (!chest.intersectsRect(pc::game::childWindow(design(points::kHeartSpot))) &&
        !chest.intersectsRect(DV_Hand[1]->arrow->getBoundingBox()))
        return;
    Carrying = false;
    Tool_Indication(100);
    DV_Hand[5]->Particle_WithOut_Appriciation(design(kHeartBurstAt), 3, 1, "Tool_Complite_1.plist");
    pc::game::playCue("Tool_Exit.mp3");
    // Timed against the heart below: the tool rests for 0.2 + 3 seconds, and ten beats of two 0.15
    // second pictures also make 3 after a 0.2 second slide. So the tool closes as the heart begins
    // to slide away; a change to kHeartBeats or kHeartFrame needs the pause changed too.
    Drag_Image->runAction(Sequence::create({MoveTo::create(0.2f, design(kStethoscopeRest)), DelayTime::create(3),
                                            Hide::create(), CallFunc::create([this] { Close_Tool(); })}));
    auto beat =
        Sequence::create({cueAction("heart_beat_eft.mp3"), frames({"DV_Heart_1.png", "DV_Heart_2.png"}, kHeartFrame)});
    Heart->runAction(Sequence::create({MoveBy::create(0.2f, design(Vec2(500, 0))), Repeat::create(beat, kHeartBeats),
                                       MoveBy::create(0.2f, design(Vec2(-500, 0)))}));
}

void Doctor_View::Ten_Pill_Move() {
    if (!Drag_Image->getBoundingBox().intersectsRect(reach(Lips))) return;
    Carrying = false;
    Tool_Indication(100);
    pc::game::playCue("Pill_Eat.mp3");
    Burst(Lips->getPosition(), 1);
    // The pill has shrunk to nothing before Close_Tool() runs, so the move home that follows is
    // not seen.
    Drag_Image->runAction(Sequence::create(
        {Place::create(design(kPillAt)), ScaleTo::create(0.5f, 0), CallFunc::create([this] { Close_Tool(); })}));
}

void Doctor_View::Eleven_IceBag_Move() {
    if (!Drag_Image->getBoundingBox().intersectsRect(reach(Bump))) return;
    Carrying = false;
    Tool_Indication(100);
    pc::game::playCue("Tool_Exit.mp3");
    Burst(Bump->getPosition(), 3);
    // A jump by (0, 0) ends where it began, so the repeated presses do not make the bag drift.
    auto press = EaseIn::create(JumpBy::create(0.5f, Vec2(0, 0), 5, 1), 0.5f);
    // The sound loop starts only when the bag has arrived, and its handle goes into Loop_Sound,
    // which Tool_End() also stops. With 0.2 seconds of travel and five presses of 0.5, the tool
    // closes after 2.7.
    Drag_Image->runAction(Sequence::create({MoveTo::create(0.2f, design(kIceBagAt)), CallFunc::create([this] {
                                                Loop_Sound = pc::game::playLoop("ice_on_head.mp3");
                                            }),
                                            Repeat::create(press, kIceJumps), CallFunc::create([this] {
                                                pc::game::stopLoop(Loop_Sound);
                                                Close_Tool();
                                                Carrying = false;
                                            })}));
    // The fade waits until the bag is in place and ends at 2.9 seconds, just after the last press.
    Bump->runAction(Sequence::create({DelayTime::create(0.4f), FadeOut::create(2.5f)}));
}

// Only the 20 unit square at the middle of the tool counts, tested against the ring that
// Tool_Pick_Indication() shows for tool 12. The test must come before the hints are cleared.
void Doctor_View::Twelve_Xray_Move() {
    const Rect probe = centreSquare(Drag_Image->getBoundingBox(), 20);
    if (!probe.intersectsRect(reach(DV_Hand[1]->ring))) return;
    Carrying = false;
    Tool_Indication(100);
    pc::game::stopLoop(Loop_Sound);
    Burst(design(kXrayAt), 3);
    // This scene's actions pause while the jigsaw covers it, so the wait
    // ends shortly after the jigsaw has popped itself.
    Drag_Image->runAction(Sequence::create({MoveTo::create(0.2f, design(kXrayAt)), CallFunc::create([] {
                                                if (Stage* s = Stage::current())
                                                    s->pushScene(X_Ray_Jigsaw::createScene(),
                                                                 Transition::fade(kJigsawFade));
                                            }),
                                            DelayTime::create(kJigsawWait),
                                            CallFunc::create([this] { Xray_Continuation(); })}));
}

// Takes the place of Close_Tool() for the x-ray, because View_Done_Check decides between the two
// halves: when it is false the tool still goes home and touch comes back, but nothing is marked as
// used and the activity does not end.
void Doctor_View::Xray_Continuation() {
    // Swapped before Tool_End(), which hides this body only after kHomeMove, so the new picture is
    // what the window passes over on its way home.
    Xray_Body->setTexture("DV_X_Ray_Body_1.png");
    Enable_touch();
    Tool_End();
    if (!View_Done_Check) return;
    // For tool 12 this unlocks nothing and turns no page; it gives the praise and dims the used
    // item.
    scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kDoneAfterXray);
}
