// Playing Football_Popup: the hints, wiping the mud off with the towel, and
// pumping the ball up with the handle; the end pops the game.
#include "activities/cleaning/cleaning_progress.h"
#include "activities/cleaning/football_popup.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/hit_probe.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/progress_bar.h"
#include "common/side_game.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;
namespace tray = pc::game::tray;
using pc::game::centreSquare;
using pc::game::childWindow;
using pc::game::design;
using pc::game::designRegion;
using pc::game::kEndless;
using pc::game::numberedName;

namespace {
constexpr float kHintDelay = 0.2f;
constexpr float kHintScale = 0.5f;
// The towel's glide ends on the mud, where the flat ball lies in the region
// that counts the rubs.
constexpr Vec2 kTowelTo{382, 415};
constexpr Vec2 kHandleTo{102.4f, 350};
// The push starts where the handle is (pressed down), and goes up.
constexpr Vec2 kPushTo{98, 554.99f};

// Spans x 260 to 660 and y 270 to 447 in design units, so the hint's end point (382, 415) lies
// inside it.
const Rect kBallRegion(260, 270, 400, 177);
constexpr float kProbe = 20;  // the part of the towel that rubs
// The opacity is cut to a whole number after each rub, so 3.5 really costs 4: 255 becomes 251,
// then 247, and the mud would be gone after 64 rubs. It must not go before the bar reaches
// kTowelDone, after about 50, because rubBall returns early on clear mud and towelDone would never
// be called.
constexpr float kDirtWear = 3.5f;
constexpr double kTowelStep = 1.96;
constexpr float kTowelDone = 98;
constexpr float kHomeWait = 0.2f;
constexpr float kHomeMove = 0.25f;
constexpr uint8_t kTowelUsed = 254;

constexpr float kStrokeDeadZone = 3;
constexpr float kHandleStep = 10;
constexpr float kHandleTop = 500;
constexpr float kHandleBottom = 420;
constexpr float kPumpFrame = 0.1f;
constexpr float kPumpLeave = 0.2f;
constexpr float kViewDoneAfter = 0.5f;
constexpr float kPopAfter = 1.0f;

}  // namespace

// Clears the previous hint, then shows the one for the current state. Once the pump is out, the
// handle's tag decides the direction: down for -1, up for 0. Callers therefore set the tags before
// calling.
void Football_Popup::Tool_Indication() {
    FP_Hand->HideHand();
    switch (Drag_Image->getTag()) {
    case -1:
        FP_Hand->OneWayMove(Towel_Item->getPosition(), design(kTowelTo), 0, kHintDelay, kHintScale, kEndless);
        break;
    case 1: FP_Hand->TapEffect(Pump_Item->getPosition(), kHintDelay, kHintScale, kEndless, 180); break;
    case 2:
        if (Pump_Handle->getTag() == -1)
            FP_Hand->OneWayMove(Pump_Handle->getPosition(), design(kHandleTo), 0, kHintDelay, kHintScale, kEndless);
        else if (Pump_Handle->getTag() == 0)
            FP_Hand->OneWayMove(Pump_Handle->getPosition(), design(kPushTo), 0, kHintDelay, kHintScale, kEndless);
        break;
    default: break;
    }
}

bool Football_Popup::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // The towel is not taken again while it is still flying home, or it would
    // vanish from under the finger when it lands.
    const bool towelHome = Drag_Image->getNumberOfRunningActions() == 0;
    // The handle is only 60 tall: it is taken a child's finger above or below.
    const bool onHandle = childWindow(Pump_Handle->getBoundingBox()).containsPoint(Touch_Point);
    if (Towel_Item->getBoundingBox().containsPoint(Touch_Point) && tray::isWhite(Towel_Item) &&
        Drag_Image->getTag() == -1 && !Carrying && towelHome) {
        TAP_SOUND();
        FP_Hand->HideHand();
        Progres_BarCome();
        Towel_Item->setOpacity(0);
        Drag_Image->setTexture("FP_Tool_Towel.png");
        Drag_Image->setPosition(Touch_Point);
        Drag_Image->setVisible(true);
        Carrying = true;
    } else if (Pump_Item->getBoundingBox().containsPoint(Touch_Point) && tray::isWhite(Pump_Item) &&
               Drag_Image->getTag() == 1) {
        TAP_SOUND();
        FP_Hand->HideHand();
        // Set before Tool_Indication below, which picks its hint by this tag; it also stops the
        // pump from being taken twice.
        Drag_Image->setTag(2);
        Pump_Item->setColor(tray::kLocked);
        for (Sprite* s : {Pump_Body, Pump_Handle, Pump_Hose}) s->setVisible(true);
        Tool_Indication();
    } else if (onHandle && Drag_Image->getTag() == 2 && !Carrying) {
        FP_Hand->HideHand();
        TAP_SOUND();
        Carrying = true;
        // Stays fixed until the next touch on the handle, so moveHandle reads the direction from
        // where the finger first went down, not from its last position.
        Stroke_Start = Touch_Point.y;
    }
    return true;
}

void Football_Popup::OnTouchMove(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Carrying) return;
    Drag_Image->setPosition(Touch_Point);
    if (Drag_Image->getTag() == -1)
        rubBall();
    else if (Drag_Image->getTag() == 2)
        moveHandle(Touch_Point.y);
}

// Counts one rub per move event, however far the finger went. The bar, not the opacity, decides
// when the mud is done: 50 steps of 1.96 make 98, when about 55 of the opacity is left for
// towelDone to clear.
void Football_Popup::rubBall() {
    const Rect towel = centreSquare(Drag_Image->getBoundingBox(), kProbe);
    if (!towel.intersectsRect(designRegion(kBallRegion)) || Dirt->getOpacity() == 0) return;
    pc::game::playPaced(Board, "MP_towel_rub.mp3", pc::game::kTowelRubLength);
    const float left = static_cast<float>(Dirt->getOpacity()) - kDirtWear;
    Dirt->setOpacity(static_cast<uint8_t>(left > 0 ? static_cast<int>(left) : 0));
    if (Add_Progress(Progress_Fill, kTowelStep) >= kTowelDone) towelDone();
}

void Football_Popup::towelDone() {
    Dirt->setOpacity(0);
    FP_Hand->Particle(Dirt->getPosition(), 0, false, "Tool_Complete.plist");
    Progres_BarOut();
    // Leaving tag -1 here keeps OnTouchEnd from starting a second flight when the finger lifts,
    // one that would end by putting the towel back at full opacity.
    Drag_Image->setTag(1);
    Carrying = false;
    Drag_Image->runAction(Sequence::create({DelayTime::create(kHomeWait),
                                            MoveTo::create(kHomeMove, Towel_Item->getPosition()), Hide::create(),
                                            CallFunc::create([this] {
                                                Towel_Item->setOpacity(kTowelUsed);
                                                Towel_Item->setColor(tray::kLocked);
                                                // The pump unlocks only on landing, 0.45 s after the
                                                // last rub; until then Drag_Image already has tag 1,
                                                // but a tap on the pump is refused because of its
                                                // colour.
                                                Pump_Item->setColor(Color3B(255, 255, 255));
                                                Tool_Indication();
                                            })}));
}

// Moves the handle one fixed step per move event and turns it round at each end: tag -1 lets it go
// only down, tag 0 only up. In design units, eight steps of 10 from 500 reach 420 exactly; the
// ninth passes it, is clamped back to 420 and sets tag 0.
void Football_Popup::moveHandle(float touchY) {
    FP_Hand->HideHand();
    const float d = touchY - Stroke_Start;
    const float step = design(Vec2(0, kHandleStep)).y;
    const float top = design(Vec2(0, kHandleTop)).y;
    const float bottom = design(Vec2(0, kHandleBottom)).y;
    if (d < -kStrokeDeadZone && Pump_Handle->getTag() == -1) {
        Pump_Handle->setPositionY(Pump_Handle->getPositionY() - step);
        // The body's animation lasts 0.4 s and acts as a lock: move events that arrive while it
        // runs do not count a new stroke.
        if (Pump_Body->getNumberOfRunningActions() == 0) Frame_Animation();
    } else if (d > kStrokeDeadZone && Pump_Handle->getTag() == 0) {
        Pump_Handle->setPositionY(Pump_Handle->getPositionY() + step);
    }
    if (Pump_Handle->getPositionY() > top) {
        Pump_Handle->setPositionY(top);
        Pump_Handle->setTag(-1);
    } else if (Pump_Handle->getPositionY() < bottom) {
        Pump_Handle->setPositionY(bottom);
        Pump_Handle->setTag(0);
    }
}

void Football_Popup::Frame_Animation() {
    pc::game::playCue("Air_Pump.mp3");
    ++Strokes;
    // The name is fixed now and copied into the callback, so the ball takes this stroke's picture
    // when the frames end. Stroke 1 gives FP_Ball_1.png, which the ball already shows; stroke 4
    // gives FP_Ball_4.png.
    const std::string ball = numberedName("FP_Ball_%d.png", Strokes);
    auto frames = Animation::create({"FP_Tool_Pump_2.png", "FP_Tool_Pump_3.png", "FP_Tool_Pump_4.png", "FP_Tool_Pump_1.png"},
                                    kPumpFrame);
    Pump_Body->runAction(Sequence::create(
        {Animate::create(frames), CallFunc::create([this, ball] { Ball->setTexture(ball); })}));
    // Passes only when the count is exactly 4, so the ending is started once.
    if (Strokes != kFullStrokes) return;
    FP_Hand->HideHand();
    for (Sprite* s : {Pump_Body, Pump_Handle, Pump_Hose}) s->runAction(MoveBy::create(kPumpLeave, Vec2(-500, 0)));
    Disable_touch();
    // The 0.5 s wait outlasts the 0.4 s animation, whose last step puts the final ball picture on
    // show.
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kViewDoneAfter);
}

void Football_Popup::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Carrying && Drag_Image->getTag() == -1) {
        // An unfinished towel flies home without losing progress: the mud's opacity and the bar
        // keep their values for the next rub.
        Drag_Image->runAction(Sequence::create({MoveTo::create(kHomeMove, Towel_Item->getPosition()), Hide::create(),
                                                CallFunc::create([this] {
                                                    Towel_Item->setOpacity(255);
                                                    Tool_Indication();
                                                })}));
    }
    Carrying = false;
    if (Drag_Image->getTag() == 2) Tool_Indication();
    PC_LOGD("Part_Position[%d]=Vec2(POSX*%0.2f, POSY*%0.2f);", Log_Counter, Touch_Point.x, Touch_Point.y);
    ++Log_Counter;
}

void Football_Popup::Progres_BarCome() { Slide_Progress_In(Progress_Back, Progress_Fill); }
void Football_Popup::Progres_BarOut() { Slide_Progress_Out(Progress_Back, Progress_Fill); }

void Football_Popup::View_Done() {
    pc::game::finishSideGame(this, kPopAfter);
}
