// The tool sequence of Teeth_Clean_View: the tray and its pages, the
// progress bar, sending a tool home, moving on to the next tool and the
// finish of the activity.
#include "activities/teeth/teeth_clean_view.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/listeners.h"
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
using pc::game::setEvents;
using pc::game::tray::kNextTool;

namespace {
constexpr float kTrayRise = 500;
constexpr float kTrayMove = 0.5f;
constexpr float kOpenerMove = 0.3f;
constexpr uint8_t kStandUsed = 254;  // the suction stand stays on the tray

}  // namespace

void Teeth_Clean_View::Enter_Effect() {
    pc::game::playCue("Panel_Entry.mp3");
    // The page opens only when the rise is over, because Main_Panel_Effect stops the tray's
    // actions and would freeze it halfway.
    Tray->runAction(Sequence::create({EaseBackOut::create(MoveBy::create(kTrayMove, Vec2(0, kTrayRise))),
                                      CallFunc::create([this] { Main_Panel_Effect(1); })}));
}

void Teeth_Clean_View::Enable_touch() { setEvents(true); }
void Teeth_Clean_View::Disable_touch() { setEvents(false); }

void Teeth_Clean_View::Main_Panel_Effect(int page) {
    // Drops a timer still pending from an earlier page, which would otherwise turn touches on too
    // soon for this one.
    unschedule("Enable_touch");
    Disable_touch();
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", tray::kPageTouchOff);
    tray::hideItems(Panel_Item.data(), kItems);
    Tool_Indication(100);
    // Cancels an earlier page's pending hint.
    Tray->stopAllActions();
    Tray->runAction(
        Sequence::create({DelayTime::create(tray::kPageHint), CallFunc::create([this] { Tool_Indication(1); })}));

    if (page == 1) {
        tray::popItem(Panel_Item[1], tray::kPopDelay);
    } else if (page == 2) {
        tray::popItem(Panel_Item[2], 0);
        tray::popItem(Panel_Item[3], 0);
        tray::popItem(Panel_Item[4], tray::kPopDelay);
    } else if (page >= 3 && page <= 8) {
        // hideItems took the suction stand away too, so it is put back at full size without the
        // pop. Pages 3 to 8 each offer one new item: page 3 gives item 5, page 8 gives item 10.
        Panel_Item[4]->setVisible(true);
        Panel_Item[4]->setScale(1);
        tray::popItem(Panel_Item[page + 2], tray::kPopDelay);
    }
}

void Teeth_Clean_View::Progress_In_Out(int type) {
    if (type == 1) tray::slideBarIn(Progress_Back, Progress_Bar);
    if (type == 2) tray::slideBarOut(Progress_Back, Progress_Bar);
}

// Ends the use of any tool, finished or not: silences it, flies the image home, shows the item
// there again and then hints at the next pick. The actions on Drag_Tool keep OnTouchBegan from
// taking a new tool until that hint is out.
void Teeth_Clean_View::Tool_End() {
    Drag_Tool->stopAllActions();
    pc::game::stopLoop(Spray_Sound_Id);
    if (Spray_Particle) {
        Spray_Particle->stopAllActions();
        Spray_Particle->stopSystem();
    }
    Tool_Indication(100);

    const bool caps = Teeth_Layer->getTag() == 1;
    // Chosen now and captured by the callback, so the item shown again is the one this flight
    // started for.
    Sprite* home = caps ? Teeth_Panel_Teeth[Selected_Panel] : Panel_Item[Current_Item];
    const int hint = caps ? 2 : 1;
    Drag_Tool->runAction(Sequence::create({MoveTo::create(tray::kHomeMove, onScreen(home)), Hide::create(),
                                           CallFunc::create([home] { home->setVisible(true); }),
                                           DelayTime::create(tray::kHomeHint),
                                           CallFunc::create([this, hint] { Tool_Indication(hint); })}));
}

void Teeth_Clean_View::Enable_Next_Tool() {
    Appriciation();
    // The step that moves the activity to the next handler, so it must run once per finished item:
    // -1 becomes 0 after the opener.
    Drag_Tool->setTag(Drag_Tool->getTag() + 1);
    const int next = Current_Item + 1;
    if (next <= kItems) Item_Enabled[next] = true;
    // Below 255 pickTrayItem refuses the item.
    Panel_Item[Current_Item]->setOpacity(Current_Item == 4 ? kStandUsed : tray::kUsed);
    if (next <= kItems) Panel_Item[next]->setColor(Color3B(255, 255, 255));
    // Items 2, 3 and 4 share page 2, so finishing 2 or 3 turns no page. The seven turns, after
    // item 1 and items 4 to 9, take Page from 1 to 8.
    if (Current_Item == 1 || (Current_Item >= 4 && Current_Item <= 9)) {
        ++Page;
        const int page = Page;
        Tray->runAction(Sequence::create(
            {DelayTime::create(tray::kNextPage), CallFunc::create([this, page] { Main_Panel_Effect(page); })}));
    }
}

void Teeth_Clean_View::Finish_Tool() {
    Progress_In_Out(2);
    Tool_End();
    scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
    // Ends the drag while the finger may still be down: further moves cannot finish the tool
    // twice, and lifting the finger does not restart the flight home.
    Tool_In_Hand = false;
}

void Teeth_Clean_View::View_Done() {
    pc::game::playCue("Tool_Exit.mp3");
    // The openers rest 300 in from their start, so 500 carries them 200 beyond it.
    Opener_Right->runAction(MoveBy::create(kOpenerMove, Vec2(500, 0)));
    Opener_Left->runAction(MoveBy::create(kOpenerMove, Vec2(-500, 0)));
    for (Node* n : {static_cast<Node*>(Mouth), static_cast<Node*>(Nose_Cover), static_cast<Node*>(White_Teeth),
                    static_cast<Node*>(Teeth_Popup[1]), static_cast<Node*>(Teeth_Popup[2])})
        n->setVisible(false);
    Tool_Indication(100);
    // Comes after the clearing above, which covers overlay 6 too.
    pc::game::finishBurst(TCV_Hand[6].get());
    TCV_stn->Level_Complatestn();
    pc::game::playCue("Panel_Entry.mp3");
    // The tray waits half a second before it drops, while the caps' close-up leaves at once.
    Tray->runAction(Sequence::create(
        {DelayTime::create(kTrayMove), EaseBackOut::create(MoveBy::create(kTrayMove, Vec2(0, -kTrayRise)))}));
    Teeth_Layer->runAction(EaseBackOut::create(MoveBy::create(kTrayMove, Vec2(0, -kTrayRise))));
}

void Teeth_Clean_View::Burst(int overlay, Vec2 at, float delay) {
    TCV_Hand[overlay]->Particle_WithOut_Appriciation(at, delay, 1, "Tool_Complite_1.plist");
}
