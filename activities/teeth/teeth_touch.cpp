// Touches of Teeth_Clean_View: picking a tool from the tray or a cap from the
// teeth close-up, killing the germs of the magnifier's close-up, pulling the
// mouth open, dragging a tool and letting it go.

#include "activities/teeth/teeth_clean_view.h"
#include "app/design_space.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

using namespace pc;
namespace tray = pc::game::tray;

using pc::game::kFar;
using pc::game::numberedName;
using pc::game::tray::kNextTool;

namespace {
constexpr float kCloseUpFade = 0.2f;
constexpr float kCapsFade = 0.3f;
constexpr float kKillShrink = 0.2f;
// As long as kKillShrink, so the last germ has shrunk away before the close-up starts to fade.
constexpr float kZoomEndDelay = 0.2f;
constexpr float kOpenerIn = 0.3f;
constexpr float kOpenerPull = 0.05f;
constexpr float kCleanerFrame = 0.15f;
constexpr uint8_t kDone = 254;

// The tool image takes a new picture under the finger.
void showTool(Sprite* tool, const std::string& picture, Vec2 at) {
    // Undoes what the last tool left behind: Tool_End finishes its flight by hiding this image,
    // and the magnifier and the caps item hide it as well.
    tool->setVisible(true);
    tool->setScale(1);
    tool->setRotation(0);
    tool->setAnchorPoint(Vec2(0.5f, 0.5f));
    tool->setTexture(picture);
    tool->setPosition(at);
}
}  // namespace

bool Teeth_Clean_View::OnTouchBegan(Touch* touch) {
    Touch_Point = layerPoint(touch->getLocation());
    const Vec2 inTray = Tray->convertToNodeSpace(touch->getLocation());
    const Vec2 inZoom = Zoom_Layer->convertToNodeSpace(touch->getLocation());
    const Vec2 inTeeth = Teeth_Layer->convertToNodeSpace(touch->getLocation());
    // Something is animating: the touch is taken but does nothing.
    for (Node* busy : {static_cast<Node*>(Drag_Tool), static_cast<Node*>(Opener_Right),
                       static_cast<Node*>(Zoom_Layer), static_cast<Node*>(Teeth_Layer)})
        if (busy->getNumberOfRunningActions() != 0) return true;

    // The order decides who gets the touch. While the caps' close-up is open (tag 1) neither germs
    // nor tray react; while the germs' close-up is open the tray stays shut, so a tap that misses
    // a germ picks nothing behind it.
    if (pickTeethPanel(inTeeth)) return true;
    if (Teeth_Layer->getTag() != 1 && killInsect(inZoom)) return true;
    if (Teeth_Layer->getTag() != 1 && Zoom_Layer->getTag() != 1) pickTrayItem(inTray);
    return true;
}

bool Teeth_Clean_View::pickTeethPanel(Vec2 inTeeth) {
    for (int b = 1; b <= 6; ++b) {
        Sprite* panel = Teeth_Panel_Teeth[b];
        if (!panel->getBoundingBox().containsPoint(inTeeth) || panel->getNumberOfRunningActions() != 0 ||
            !panel->isVisible())
            continue;
        TAP_SOUND();
        Selected_Panel = b;
        // Reads Selected_Panel, so that is set first. Caps 1 and 2 get an arrow to their gap while
        // it is unfilled; caps 3 to 6 fit nowhere and get none.
        Tool_Pick_Indication(10);
        Tool_In_Hand = true;
        // Hidden while its image is carried. Tool_End shows it again after the flight home; a cap
        // that fits skips Tool_End and so stays gone from the panel.
        panel->setVisible(false);
        showTool(Drag_Tool, numberedName("TCV_Teeth_Popup_Panel_%d.png", b), Touch_Point);
        return true;
    }
    return false;
}

bool Teeth_Clean_View::killInsect(Vec2 inZoom) {
    // The tap is a square of side 0, so the reach comes wholly from the child-sized window about
    // each germ.
    const int k = reachedNumber(Rect(inZoom.x, inZoom.y, 0, 0), Insect.data(), 3,
                                [](const Sprite* germ) { return germ->getOpacity() == 255; });
    if (!k) return false;
    Sprite* germ = Insect[k];
    TAP_SOUND();
    germ->setOpacity(kDone);
    germ->runAction(ScaleTo::create(kKillShrink, 0));
    pc::game::playCue("kill_germs_3.mp3");
    // Follows the change to kDone, so the hand passes over the germ just killed; with none left it
    // only hides.
    showNextGerm();
    // The delay runs on the hidden Drag_Tool, which also makes OnTouchBegan ignore touches until
    // endZoom takes over.
    if (Insect[1]->getOpacity() == kDone && Insect[2]->getOpacity() == kDone && Insect[3]->getOpacity() == kDone)
        Drag_Tool->runAction(
            Sequence::create({DelayTime::create(kZoomEndDelay), CallFunc::create([this] { endZoom(); })}));
    return true;
}

void Teeth_Clean_View::endZoom() {
    // Any tag but 1 lets touches through to the tray again.
    Zoom_Layer->setTag(2);
    pc::game::playCue("Tool_Exit.mp3");
    // Parked only after the fade, or the close-up would vanish at once.
    Zoom_Layer->runAction(Sequence::create({FadeOut::create(kCloseUpFade), Place::create(kFar)}));
    scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
}

bool Teeth_Clean_View::pickTrayItem(Vec2 inTray) {
    for (int k = 1; k <= kItems; ++k) {
        Sprite* item = Panel_Item[k];
        // Used items fail the opacity test. The suction stand stays on show at 254 on later pages,
        // and that single step below 255 is what keeps it from being picked again.
        if (!item->getBoundingBox().containsPoint(inTray) || item->getNumberOfRunningActions() != 0 ||
            !Item_Enabled[k] || Tool_In_Hand || item->getOpacity() != 255 || !tray::isWhite(item) || !item->isVisible())
            continue;
        pickTool(k);
        return true;
    }
    return false;
}

void Teeth_Clean_View::pickTool(int k) {
    TAP_SOUND();
    // Tool_End flies the image back to Panel_Item[Current_Item], so this must name the item in
    // hand until the next pick.
    Current_Item = k;
    Tool_In_Hand = true;
    Panel_Item[k]->setVisible(false);
    // Item 10 only opens the caps' close-up; its arrow waits until a cap is chosen in
    // pickTeethPanel.
    if (k != 10) Tool_Pick_Indication(k);
    // These are the items whose handlers end in Finish_Tool, which slides the bar out again. The
    // opener, suction, magnifier and caps never fill it.
    if (k == 2 || k == 3 || (k >= 5 && k <= 8)) Progress_In_Out(1);
    showTool(Drag_Tool, numberedName("TCV_Use_Item_%d.png", k), Touch_Point);

    if (Drag_Tool->getTag() == -1) {
        First_Plucker_Click();
    } else if (k == 2) {
        if (Spray_Particle) {
            Spray_Particle->resetSystem();
            Spray_Particle->runAction(RepeatForever::create(Blink::create(tray::kSprayBlink, 1)));
        }
        // The id is kept so that Tool_End can stop the loop.
        Spray_Sound_Id = pc::game::playLoop("spray.mp3");
    } else if (k == 10) {
        Tool_Indication(2);
        // From here Tool_End sends the image home to a cap's panel instead of the tray.
        Teeth_Layer->setTag(1);
        Teeth_Layer->setPosition(Vec2(0, 0));
        Teeth_Layer->runAction(FadeIn::create(kCapsFade));
        Drag_Tool->setVisible(false);
        Drag_Tool->setPosition(kFar);
        // Nothing is in hand until a cap is picked, so lifting this finger does not call Tool_End.
        Tool_In_Hand = false;
    } else if (k == 6) {
        // Runs after showTool has set the still picture; Tool_End stops the loop with the tool's
        // other actions.
        Frame_Animation();
    }
}

void Teeth_Clean_View::First_Plucker_Click() {
    // The opener is not dragged as an image. With this false, OnTouchMove goes to
    // openMouthIfPulled, even for the finger that picked the item.
    Tool_In_Hand = false;
    Drag_Tool->setPosition(kFar);
    Tool_Indication(100);
    Opener_Left->setVisible(true);
    Opener_Right->setVisible(true);
    pc::game::playCue("Tool_Exit.mp3");
    Opener_Right->runAction(MoveBy::create(kOpenerIn, Vec2(-500, 0)));
    Opener_Left->runAction(MoveBy::create(kOpenerIn, Vec2(500, 0)));
    Opener_Left->setTag(1);
    Tool_Pick_Indication(1);
}

void Teeth_Clean_View::Frame_Animation() {
    auto frames = Animation::create({"TCV_Use_Item_6_1.png", "TCV_Use_Item_6.png"}, kCleanerFrame);
    Drag_Tool->runAction(RepeatForever::create(Animate::create(frames)));
}

void Teeth_Clean_View::openMouthIfPulled() {
    // Tag 1 means the openers were sent in and not yet pulled. A move with the finger on the right
    // one is enough, whatever its length or direction.
    if (Opener_Left->getTag() != 1 || !Opener_Right->getBoundingBox().containsPoint(Touch_Point)) return;
    pc::game::playCue("Drag.mp3");
    // Tag 2 makes the pull happen once, though moves keep arriving.
    Opener_Left->setTag(2);
    for (Node* n : {static_cast<Node*>(Mouth), static_cast<Node*>(Water), static_cast<Node*>(Spray_Dirt),
                    static_cast<Node*>(White_Teeth), static_cast<Node*>(Yellow_Teeth[1]),
                    static_cast<Node*>(Yellow_Teeth[2]), static_cast<Node*>(Nose_Cover)})
        n->setVisible(true);
    for (int k = 1; k <= 8; ++k) Cleanup_Dirt[k]->setVisible(true);
    for (int k = 1; k <= 3; ++k) Blood[k]->setVisible(true);
    for (int k = 1; k <= 4; ++k) Brown_Teeth[k]->setVisible(true);
    // After sliding in by 500 each side goes back 200, so it rests 300 in from its start and holds
    // the mouth open.
    Opener_Right->runAction(MoveBy::create(kOpenerPull, Vec2(200, 0)));
    Opener_Left->runAction(MoveBy::create(kOpenerPull, Vec2(-200, 0)));
    Tool_Indication(100);
    scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
}

void Teeth_Clean_View::OnTouchMove(Touch* touch) {
    Touch_Point = layerPoint(touch->getLocation());
    if (!Tool_In_Hand) {
        if (Drag_Tool->getTag() == -1 && Current_Item == 1) openMouthIfPulled();
        return;
    }
    // Handlers that shift the image set the position again; those for tags 3, 5, 7 and 8 rely on
    // this one.
    Drag_Tool->setPosition(Touch_Point);
    // The tag runs two behind the item number: tag 0 is item 2, the spray, and tag 8 is item 10,
    // the caps.
    switch (Drag_Tool->getTag()) {
    case 0: Second_Spray_Move(); break;
    case 1: Third_Cotton_Move(); break;
    case 2: Forth_Suction_Move(); break;
    case 3: Fifth_Cleanup_Move(); break;
    case 4: Six_Cleanup_Move(); break;
    case 5: Seven_Brush_Move(); break;
    case 6: Eight_Laser_Move(); break;
    case 7: Nine_Zoom_Layer(); break;
    case 8: Ten_Teeth_Layer(); break;
    default: break;
    }
}

void Teeth_Clean_View::OnTouchEnd(Touch* touch) {
    Touch_Point = layerPoint(touch->getLocation());
    // A handler that has finished its tool has already cleared the flag, so only a tool let go
    // midway is sent home here. The wear on its targets stays.
    if (Tool_In_Hand) {
        Tool_End();
        Tool_In_Hand = false;
    }
    PC_LOGD("Teeth_Panel_Teeth[%d]->setPosition(Vec2(POSX*%0.2f,POSY*%0.2f));", Log_Index, Touch_Point.x,
            Touch_Point.y);
    ++Log_Index;
}
