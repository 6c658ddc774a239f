// The tool sequence of Doctor_View: the panel and its pages, the progress
// bar, the thorn plate, sending a tool home, moving on to the next tool and
// the end of the activity.
#include "activities/doctor/doctor_view.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
namespace tray = pc::game::tray;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::setEvents;
using pc::game::tray::kNextTool;

namespace {
constexpr float kPanelRise = 500;
constexpr float kPanelMove = 0.5f;
constexpr float kPluckerBack = 0.2f;
constexpr float kPluckerEase = 0.5f;
constexpr float kPluckerHintDelay = 0.23f;
constexpr float kPluckerHintScale = 0.6f;
constexpr float kPlateInX = 630;
constexpr float kPlateOutX = 1100;
constexpr float kPlateY = 606;
constexpr float kPlateMove = 0.2f;
constexpr float kPlateEase = 0.2f;
constexpr uint8_t kArrowOn = 255;
constexpr uint8_t kArrowOff = 150;
// These are tags of Drag_Image, not tool numbers: the stethoscope is tool 9 with tag 7, the x-ray
// tool 12 with tag 10. They must not be compared with Selected_Tool.
constexpr int kXrayTag = 10;
constexpr int kStethoscopeTag = 7;
constexpr int kPluckerTool = 3;

}  // namespace

// The rise is relative, so it must run once for each View_Done(), which lowers the panel by the
// same distance. The first page pops up only when the rise has ended.
void Doctor_View::Enter_Effect() {
    pc::game::playCue("Panel_Entry.mp3");
    Panel->runAction(Sequence::create({EaseBackOut::create(MoveBy::create(kPanelMove, Vec2(0, kPanelRise))),
                                       CallFunc::create([this] {
                                           Main_Panel_Effect(1);
                                           Tool_Indication(1);
                                       })}));
}

void Doctor_View::Enable_touch() { setEvents(true); }
void Doctor_View::Disable_touch() { setEvents(false); }

void Doctor_View::Main_Panel_Effect(int page) {
    Disable_touch();
    // Drops the timer of an earlier page turn; otherwise, on two quick turns, the first timer
    // would give touch back while the second page is still popping up.
    unschedule("Enable_touch");
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", tray::kPageTouchOff);
    tray::hideItems(Panel_Item.data(), kTools);
    // Any value but 1 only clears the hints; 100 is used for that throughout.
    Tool_Indication(100);
    // Cancels a hint still waiting from the previous turn. It would also halt the panel's own rise
    // midway, which is why Enter_Effect() calls this method only after the move.
    Panel->stopAllActions();
    Panel->runAction(
        Sequence::create({DelayTime::create(tray::kPageHint), CallFunc::create([this] { Tool_Indication(1); })}));

    // With four items a page, page 2 pops items 5 to 8, each kPopDelay after the one before.
    if (page >= 1 && page <= 3) {
        for (int i = 1; i <= kItemsPerPage; ++i)
            tray::popItem(Panel_Item[(page - 1) * kItemsPerPage + i], static_cast<float>(i) * tray::kPopDelay);
    }
    Next_Arrow->setOpacity(page >= 3 ? kArrowOff : kArrowOn);
    Prev_Arrow->setOpacity(page <= 1 ? kArrowOff : kArrowOn);
}

void Doctor_View::Progress_In_Out(int how) {
    if (how == 1) tray::slideBarIn(Progress_Back, Progress_Fill);
    if (how == 2) tray::slideBarOut(Progress_Back, Progress_Fill);
}

// 1 brings the plate in, 2 sends it out, and a plate already at the asked place is left alone, tag
// included. The tag changes as the move starts, not when it ends; Tool_End() reads tag 1 as a
// thorn being held.
void Doctor_View::Plate_In_Out(int how) {
    if (how == 1 && Plate->getPositionX() != design(Vec2(kPlateInX, kPlateY)).x) {
        Plate->setTag(1);
        Plate->stopAllActions();
        Plate->runAction(EaseIn::create(MoveTo::create(kPlateMove, design(Vec2(kPlateInX, kPlateY))), kPlateEase));
    } else if (how == 2 && Plate->getPositionX() != design(Vec2(kPlateOutX, kPlateY)).x) {
        Plate->setTag(-1);
        Plate->stopAllActions();
        Plate->runAction(EaseIn::create(MoveTo::create(kPlateMove, design(Vec2(kPlateOutX, kPlateY))), kPlateEase));
    }
}

void Doctor_View::Scale_Action(float delay, int times, Node* node, float duration, bool withSound, float scale) {
    Press_Pulse(delay, times, node, duration, withSound, scale);
}

// Stops sound and spray, clears the hints and sends the tool back to its panel item. It unlocks
// nothing: Close_Tool() adds that step, so a tool can also go home unfinished.
void Doctor_View::Tool_End() {
    pc::game::stopLoop(Loop_Sound);
    if (Spray_Particle) {
        Spray_Particle->stopSystem();
        Spray_Particle->stopAllActions();
    }
    Tool_Indication(100);
    Sprite* item = Panel_Item[Selected_Tool];
    const Vec2 home = onScreen(item);

    if (Selected_Tool == kPluckerTool && Plate->getTag() == 1) {
        // A thorn is held: the plucker waits where it took it, for a tap.
        pc::game::playCue("Tool_Exit.mp3");
        Drag_Image->runAction(EaseIn::create(MoveTo::create(kPluckerBack, Plucker_Return), kPluckerEase));
        DV_Hand[6]->TapEffect(Vec2(Plucker_Return.x, Plucker_Return.y + 30), kPluckerHintDelay, kPluckerHintScale,
                              kEndless, 180);
        // Leaving here keeps the plucker in view and its panel item untouched, as the tool is
        // still in use.
        return;
    }
    // The panel item reappears only after the dragged picture has arrived and is hidden, so the
    // tool is not seen twice. The item is captured itself, so a later change of Selected_Tool does
    // not matter.
    Drag_Image->runAction(Sequence::create({MoveTo::create(tray::kHomeMove, home), Hide::create(),
                                            CallFunc::create([item] { item->setVisible(true); }),
                                            DelayTime::create(tray::kHomeHint),
                                            CallFunc::create([this] { Tool_Indication(1); })}));
    if (Drag_Image->getTag() == kXrayTag) {
        // Hidden only after kHomeMove, the time the window needs to travel home with the tool;
        // sooner, the window would show nothing behind it on the way.
        Xray_Body->runAction(Sequence::create({DelayTime::create(tray::kHomeMove), Hide::create()}));
        Xray_Window->runAction(Sequence::create({MoveTo::create(tray::kHomeMove, home), Place::create(kFar)}));
    } else if (Drag_Image->getTag() == kStethoscopeTag) {
        // This tool does not glide home: it vanishes and its item shows at once, while the
        // sequence above still runs on for the next hint.
        Drag_Image->setVisible(false);
        item->setVisible(true);
    }
}

// Closes the step of Selected_Tool and opens the next. After tool 4, tool 5 becomes enabled and
// white, Page goes up by one and page 2 is shown after kNextPage; tool 8 leads to page 3 in the
// same way. The lowered opacity of the used item keeps arrowToNextTool() from choosing it again,
// since that wants 255.
void Doctor_View::Enable_Next_Tool() {
    Appriciation();
    Drag_Image->setTag(Drag_Image->getTag() + 1);
    const int k = Selected_Tool;
    // After the last tool there is nothing further to unlock.
    if (k < kTools) {
        Tool_Enabled[k + 1] = true;
        Panel_Item[k + 1]->setColor(Color3B(255, 255, 255));
    }
    Panel_Item[k]->setOpacity(tray::kUsed);
    if (k == 4 || k == 8) {
        ++Page;
        const int page = k == 4 ? 2 : 3;
        Panel->runAction(Sequence::create(
            {DelayTime::create(tray::kNextPage), CallFunc::create([this, page] { Main_Panel_Effect(page); })}));
    }
}

// For steps that showed the progress bar; the steps without one call Close_Tool() directly and
// clear Carrying themselves.
void Doctor_View::Finish_Tool() {
    Progress_In_Out(2);
    Close_Tool();
    Carrying = false;
}

// The unlocking runs kNextTool later and reads Selected_Tool only then, so the selection must not
// change in between.
void Doctor_View::Close_Tool() {
    Tool_End();
    scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
}

void Doctor_View::View_Done() {
    pc::game::finishBurst(DV_Hand[6].get());
    DV_stn->Level_Complatestn();
    pc::game::playCue("Panel_Entry.mp3");
    Panel->runAction(EaseBackOut::create(MoveBy::create(kPanelMove, Vec2(0, -kPanelRise))));
}
