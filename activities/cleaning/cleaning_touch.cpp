// Touches of Cleaning_Room that pick something up or let it go: a piece of
// rubbish, a toy, the football (opens its game), a tool from the panel (the
// frame tool opens the jigsaw).
#include "activities/cleaning/cleaning_room.h"
#include "activities/cleaning/football_popup.h"
#include "activities/cleaning/frame_jigsaw.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/numbered_name.h"
#include "common/side_game.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;
using pc::game::numberedName;

namespace {
constexpr float kSideGameBack = 0.7f;
constexpr float kHomeMove = 0.25f;
constexpr float kWobble = 0.2f;
constexpr float kWobbleAngle = 5;

// The drag image takes a new picture under the finger.
void showDrag(Sprite* drag, const std::string& picture, Vec2 at) {
    drag->setTexture(picture);
    drag->setPosition(at);
    drag->setVisible(true);
}

// A hidden sprite keeps its bounding box, so without the visibility test a piece already picked up
// could be touched again at its old place.
bool touched(const Sprite* s, Vec2 p) { return s->getBoundingBox().containsPoint(p) && s->isVisible(); }

void openSideGame(Node* room, Ptr<Scene> game, std::function<void()> back) {
    pc::game::pushSideGame(game);
    // The room is paused while the game covers it, so this runs shortly
    // after the room is shown again.
    room->runAction(Sequence::create({DelayTime::create(kSideGameBack), CallFunc::create(std::move(back))}));
}
}  // namespace

bool Cleaning_Room::onTouchesBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // While the drag image is still flying home it must not be given a new picture, because the
    // end of that flight hides it and shows the old object again.
    if (Drag_Image->getNumberOfRunningActions() != 0) return true;
    const bool rubbish = pickRubbish();
    // Cannot match after a piece of rubbish was taken: that sets carrying.
    const bool toy = pickToy();
    if (!rubbish && !toy) pickTool();
    return true;
}

// Takes the first piece under the finger that still has tag -1, if the rubbish stage is on and
// nothing is in hand. The piece is only hidden, so its position stays available as the place to
// return to.
bool Cleaning_Room::pickRubbish() {
    for (int k = 1; k <= 4; ++k) {
        Sprite* piece = Rubbish[k];
        if (!touched(piece, Touch_Point) || piece->getTag() != -1 || Drag_Image->getTag() != -1 || Carrying) continue;
        TAP_SOUND();
        piece->setVisible(false);
        showDrag(Drag_Image, numberedName("CR_Dustbin_Obj_Thumb_%d.png", k), Touch_Point);
        Picked_Rubbish = k;
        Tool_Pick_Indication(2);
        Progres_BarCome();
        Carrying = true;
        return true;
    }
    return false;
}

bool Cleaning_Room::pickToy() {
    for (int k = 1; k <= 5; ++k) {
        Sprite* toy = Toy[k];
        // A toy tagged 0 cannot be picked; tag 1 opens the football game below, and other tags are
        // picked up directly.
        if (!touched(toy, Touch_Point) || Drag_Image->getTag() != 0 || Carrying || toy->getTag() == 0) continue;
        TAP_SOUND();
        if (toy->getTag() == 1) {
            // Touches go off before the game covers the room. Nothing is carried, yet the return
            // value is true so the caller treats the touch as used.
            setTouch(false);
            openSideGame(this, Football_Popup::createScene(), [this] { Football_Continue(); });
            return true;
        }
        toy->setVisible(false);
        showDrag(Drag_Image, k == 5 ? "CR_Toy_Thumb_5_1.png" : numberedName("CR_Toy_Thumb_%d.png", k), Touch_Point);
        Picked_Toy = k;
        Tool_Pick_Indication(4);
        Progres_BarCome();
        Carrying = true;
        return true;
    }
    return false;
}

void Cleaning_Room::pickTool() {
    for (int k = 1; k <= 4; ++k) {
        Sprite* tool = Tool[k];
        // Opacity, not visibility, marks a tool as available here: pickWorkTool sets it to 0 and
        // toolHome puts 255 back at the end, so a tool in use or partly faded cannot be taken.
        if (!tool->getBoundingBox().containsPoint(Touch_Point) || Drag_Image->getTag() != 1 || Carrying ||
            tool->getTag() != -1 || tool->getOpacity() != 255)
            continue;
        TAP_SOUND();
        if (k == 4) {
            Tool_Indication(100);
            setTouch(false);
            openSideGame(this, Frame_Jigsaw::createScene(), [this] { Frame_Continue(); });
            return;
        }
        pickWorkTool(k);
        return;
    }
}

void Cleaning_Room::pickWorkTool(int k) {
    for (int i = 1; i <= kOverlays; ++i) CR_Hand[i]->HideHand();
    Picked_Tool = k;
    Progres_BarCome();
    Tool[k]->setOpacity(0);
    // The last tool may have left its own anchor, or an angle from a wobble cut short, so both are
    // put back before the next picture is shown.
    Drag_Image->setAnchorPoint(Vec2(0.5f, 0.5f));
    Drag_Image->setRotation(0);
    showDrag(Drag_Image, numberedName("CR_Tool_Use_%d.png", k), Touch_Point);
    Carrying = true;
    Panel_Entry_Exit(1);

    const Size size = Drag_Image->getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    Vec2 dust = centre;
    if (k == 1) {
        Tool_Pick_Indication(5);
        Drag_Image->setAnchorPoint(Vec2(0.5f, 1));
        // Swings 5 degrees one way and back in 0.4 s, so the angle does not drift. It never ends
        // by itself, and onTouchesBegan refuses picks while it runs, so toolHome has to stop it.
        Drag_Image->runAction(RepeatForever::create(Sequence::create(
            {RotateBy::create(kWobble, kWobbleAngle), RotateBy::create(kWobble, -kWobbleAngle)})));
        dust = kBroomTips;
    } else if (k == 2) {
        Tool_Pick_Indication(7);
        dust = centre + design(Vec2(-30, -80));
    } else {
        Tool_Pick_Indication(6);
    }
    if (Dust_Particles) Dust_Particles->setPosition(dust);
}

void Cleaning_Room::onTouchesEnded(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Carrying) return;
    Background->stopAllActions();
    stopRubSound();
    pc::game::playCue("Tool_Exit.mp3");
    switch (Drag_Image->getTag()) {
    case -1: {
        Tool_Pick_Indication(1);
        Sprite* piece = Rubbish[Picked_Rubbish];
        // The real piece reappears only after the drag image has reached its place and been
        // hidden, so the two are not shown together.
        Drag_Image->runAction(Sequence::create({MoveTo::create(kHomeMove, piece->getPosition()), Hide::create(),
                                                CallFunc::create([piece] { piece->setVisible(true); })}));
        break;
    }
    case 0: {
        Tool_Pick_Indication(3);
        Sprite* toy = Toy[Picked_Toy];
        Drag_Image->runAction(Sequence::create({MoveTo::create(kHomeMove, toy->getPosition()), Hide::create(),
                                                CallFunc::create([toy] { toy->setVisible(true); })}));
        break;
    }
    case 1: toolHome(Picked_Tool); break;
    default: break;
    }
    // Cleared at once, while the flight home may still be running; until it lands, the
    // running-action test in onTouchesBegan holds off the next pick.
    Carrying = false;
}

void Cleaning_Room::toolHome(int k) {
    Panel_Entry_Exit(0);
    Drag_Image->stopAllActions();
    Sprite* tool = Tool[k];
    // A move of zero seconds puts the drag image on the tool's place at once, where rubbish and
    // toys take 0.25 s to fly back.
    Drag_Image->runAction(Sequence::create({MoveTo::create(0, tool->getPosition()), Hide::create(),
                                            CallFunc::create([tool] { tool->setOpacity(255); })}));
}
