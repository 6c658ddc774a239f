// Touches of Doctor_View: picking a tool from the panel, taking up the
// plucker again while it holds a thorn, giving the waiting injection,
// flipping the panel's pages, dragging a tool and letting it go.

#include "activities/doctor/doctor_tool_points.h"
#include "activities/doctor/doctor_view.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

using namespace pc;
namespace tray = pc::game::tray;

using pc::game::design;
using pc::game::kEndless;
using pc::game::numberedName;

namespace {
// Added to the touch point as it stands, without design(), unlike the syringe's hold. The header
// gives the picture as 700 x 700, so 360 from its middle puts the finger just past the top right
// corner, by the chest piece.
constexpr Vec2 kStethoscopeShift{-360, -360};
constexpr float kPlateHintScale = 0.6f;
constexpr float kArrowPulse = 0.15f;
// The first two numbers are compared with Selected_Tool, the three tags below with Drag_Image's
// tag, which runs two lower. The injection is therefore 7 as a tool and 5 as a tag, so the two
// kinds must not be mixed.
constexpr int kPluckerTool = 3;
constexpr int kInjectionTool = 7;
constexpr int kInjectionTag = 5;
constexpr int kStethoscopeTag = 7;
constexpr int kXrayTag = 10;

}  // namespace

// The order of the tests decides who gets a touch: a panel item first, then the plucker holding a
// thorn, then the waiting syringe, and the page arrows last. The panel is tested in its own space,
// the tools in the layer's.
bool Doctor_View::OnTouchBegan(Touch* touch) {
    const Vec2 inPanel = Panel->convertToNodeSpace(touch->getLocation());
    Touch_Point = layerPoint(touch->getLocation());
    // A tool or the plate is moving: the touch is taken but does nothing.
    if (Drag_Image->getNumberOfRunningActions() != 0 || Plate->getNumberOfRunningActions() != 0) return true;

    if (pickPanelItem(inPanel)) return true;
    // With the plate in and the finger lifted, a touch on the plucker takes it up again and moves
    // the hand hint to the plate. A touch elsewhere ends here too, so the pages cannot turn while
    // a thorn is held.
    if (Selected_Tool == kPluckerTool && Plate->getTag() == 1) {
        if (!Carrying && reach(Drag_Image).containsPoint(Touch_Point)) {
            Carrying = true;
            DV_Hand[6]->HideHand();
            DV_Hand[1]->TapEffect(design(pc::game::doctor::kPlateHint), 0, kPlateHintScale, kEndless, 180);
        }
        return true;
    }
    if (Selected_Tool == kInjectionTool && Injection_Spot->getTag() == 1) {
        if (reach(Drag_Image).containsPoint(Touch_Point)) giveInjection();
        return true;
    }
    pageArrow(inPanel);
    return true;
}

// An item can be taken when it is enabled, at rest, fully opaque, white and visible, and no tool
// is carried. pickTool hides the item it takes, so the same one cannot be picked twice.
bool Doctor_View::pickPanelItem(Vec2 inPanel) {
    for (int k = 1; k <= kTools; ++k) {
        Sprite* item = Panel_Item[k];
        if (!item->getBoundingBox().containsPoint(inPanel) || item->getNumberOfRunningActions() != 0 ||
            !Tool_Enabled[k] || Carrying || item->getOpacity() != 255 || !tray::isWhite(item) || !item->isVisible())
            continue;
        pickTool(k);
        return true;
    }
    return false;
}

// Drag_Image's tag is not set here, though placeDragImage and the x-ray test below go by it. It
// must already stand at k - 2 when tool k is picked.
void Doctor_View::pickTool(int k) {
    TAP_SOUND();
    Tool_Pick_Indication(k);
    Selected_Tool = k;
    Carrying = true;
    Panel_Item[k]->setVisible(false);
    // The steps of tools 1 to 4 and 6 add to the bar on their hits. The eye drops, tool 5, are
    // judged by the tags of the two eyes instead.
    if (k <= 4 || k == 6) Progress_In_Out(1);
    Drag_Image->setVisible(true);
    // One sprite serves all the tools, so what the last one left must be undone: the ear bud, for
    // example, shrinks it to 0.6 and the eye drops to 0.5.
    Drag_Image->setScale(1);
    Drag_Image->setRotation(0);
    Drag_Image->setAnchorPoint(Vec2(0.5f, 0.5f));
    Drag_Image->setTexture(numberedName("DV_Panel_Use_%d.png", k));
    placeDragImage();
    if (Drag_Image->getTag() == kXrayTag) {
        Xray_Body->setVisible(true);
        Loop_Sound = pc::game::playLoop("x-ray.mp3");
    }
    if (k == 1) {
        // Null when init could not load the particle file; the spray then works without its mist.
        if (Spray_Particle) {
            Spray_Particle->resetSystem();
            Spray_Particle->runAction(RepeatForever::create(Blink::create(tray::kSprayBlink, 1)));
        }
        Loop_Sound = pc::game::playLoop("spray.mp3");
    }
}

// The tool image under the finger; the stethoscope's chest piece sits at the
// top right of its big picture, the syringe is held by its needle's point,
// and the x-ray window goes with the x-ray.
void Doctor_View::placeDragImage() {
    if (Drag_Image->getTag() == kStethoscopeTag) {
        Drag_Image->setPosition(Touch_Point + kStethoscopeShift);
        return;
    }
    if (Drag_Image->getTag() == kInjectionTag) {
        Drag_Image->setPosition(Touch_Point + design(pc::game::doctor::kSyringeHold));
        return;
    }
    Drag_Image->setPosition(Touch_Point);
    if (Drag_Image->getTag() == kXrayTag) Xray_Window->setPosition(Touch_Point);
}

bool Doctor_View::pageArrow(Vec2 inPanel) {
    auto open = [&](Sprite* arrow) {
        return reach(arrow).containsPoint(inPanel) && arrow->getNumberOfRunningActions() == 0 &&
               arrow->getOpacity() == 255;
    };
    Sprite* arrow = nullptr;
    int step = 0;
    if (open(Next_Arrow)) {
        arrow = Next_Arrow;
        step = 1;
    } else if (open(Prev_Arrow)) {
        arrow = Prev_Arrow;
        step = -1;
    } else {
        return false;
    }
    pc::game::playCue("button_press.mp3");
    Scale_Action(0, 1, arrow, kArrowPulse, true, 1);
    // The sum is made in int so that a step of -1 is not turned into a huge unsigned number. Page
    // has no limit check here, so an arrow with no page behind it must not be fully opaque and at
    // rest.
    Page = static_cast<unsigned>(static_cast<int>(Page) + step);
    Main_Panel_Effect(static_cast<int>(Page));
    return true;
}

void Doctor_View::OnTouchMove(Touch* touch) {
    Touch_Point = layerPoint(touch->getLocation());
    if (!Carrying) return;
    // Placed before the step runs, because the steps measure the image where it stands. Some then
    // shift it themselves: the spray goes 120 design units above the finger.
    placeDragImage();
    switch (Drag_Image->getTag()) {
    case -1: First_Spray_Tool(); break;
    case 0: Second_Tube_Tool(); break;
    case 1: Third_Plucker_Move(); break;
    case 2: Forth_EarBird_Move(); break;
    case 3: Fifth_Eye_Drop_Move(); break;
    case 4: Six_Bandage_Move(); break;
    case 5: Seven_Injection_Move(); break;
    case 6: Eight_Thermometer_Move(); break;
    case 7: Nine_Stetoscope_Move(); break;
    case 8: Ten_Pill_Move(); break;
    case 9: Eleven_IceBag_Move(); break;
    case 10: Twelve_Xray_Move(); break;
    default: break;
    }
}

void Doctor_View::OnTouchEnd(Touch* touch) {
    Touch_Point = layerPoint(touch->getLocation());
    // A step that ends the carrying on a hit clears Carrying and sends the tool home itself, as
    // the cream tube does after its squeeze. Lifting the finger then must not call Tool_End a
    // second time.
    if (Carrying) {
        Tool_End();
        Carrying = false;
    }
    PC_LOGD("Plucker_Injury[%u]->setPosition(Vec2(POSX*%0.2f,POSY*%0.2f));", Log_Index, Touch_Point.x, Touch_Point.y);
    ++Log_Index;
}
