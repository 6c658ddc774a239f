// What each tool of Teeth_Clean_View does while it is dragged over the
// mouth. Each handler places the tool image (some shifted from the finger so
// the tool's tip sits where it works), tests a small contact square of the
// tool against its targets, wears the hit target a step at a time (opacity is
// the wear counter), advances the bar, and finishes the tool on the hit that
// cleans the last target.
#include "activities/teeth/teeth_clean_view.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/hit_probe.h"
#include "common/kit_values.h"
#include "common/progress_bar.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::centreSquare;
using pc::game::design;
using pc::game::kFar;
using pc::game::tray::kNextTool;

namespace {
constexpr uint8_t kDone = 254;

constexpr double kSprayStep = 1.176;
constexpr double kCottonStep = 0.654;
constexpr double kPickerStep = 12.5;
constexpr double kStainStep = 0.49;
constexpr double kBrushStep = 0.98;
constexpr double kLaserStep = 33.333;
constexpr float kSprayDone = 99;

// A square of the tool's box: offset from its left edge and top edge.
Rect square(const Rect& box, float fromLeft, float belowTop, float side) {
    return Rect(box.minX() + fromLeft, box.maxY() - belowTop, side, side);
}

bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

void Teeth_Clean_View::Second_Spray_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(0, 60)));
    if (Spray_Dirt->getOpacity() == 0 || !Drag_Tool->getBoundingBox().intersectsRect(Spray_Dirt->getBoundingBox()))
        return;
    Tool_Indication(100);
    Wear_Away(Spray_Dirt, 3);
    if (Add_Progress(Progress_Bar, kSprayStep) < kSprayDone) return;
    Spray_Dirt->stopAllActions();
    Spray_Dirt->setOpacity(0);
    Burst(1, Spray_Dirt->getPosition(), 0);
    Finish_Tool();
}

void Teeth_Clean_View::Third_Cotton_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(-30, 60)));
    const Rect tip = square(Drag_Tool->getBoundingBox(), 10, 40, 35);
    for (int k = 1; k <= 3; ++k) {
        Sprite* spot = Blood[k];
        if (spot->getOpacity() == 0 || !tip.intersectsRect(spot->getBoundingBox())) continue;
        pc::game::playPaced(Bg, "MP_towel_rub.mp3", pc::game::kTowelRubLength);
        TCV_Hand[k]->HideArrow1();
        Wear_Away(spot, 5);
        const float bar = Add_Progress(Progress_Bar, kCottonStep);
        if (spot->getOpacity() == 0) Burst(6, spot->getPosition(), 0);
        if (bar == 100) Finish_Tool();
        return;
    }
}

void Teeth_Clean_View::Forth_Suction_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(0, -110)));
    const Rect tip = square(Drag_Tool->getBoundingBox(), 0, 150, 20);
    if (!tip.intersectsRect(centreSquare(Water->getBoundingBox(), 30))) return;

    if (Suction_Particle) Suction_Particle->resetSystem();
    Water->stopAllActions();
    Tool_In_Hand = false;
    Tool_Indication(100);
    pc::game::playCue("Sink_Water_Pour.mp3");
    TCV_Hand[6]->Particle(Water->getPosition(), 1.75f, false, "Tool_Complite_1.plist");

    constexpr float kDrain = 1.72f;
    constexpr float kReturn = 1.75f;
    // The water drains alongside, started now so it is empty before the wait ends.
    Water->runAction(Spawn::create({ScaleTo::create(kDrain, 0), MoveBy::create(kDrain, Vec2(55, 35))}));
    Drag_Tool->runAction(Sequence::create(
        {Place::create(design(Vec2(580, 30))), DelayTime::create(kReturn), CallFunc::create([this] {
             Water->stopAllActions();
             Tool_End();
             scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
         })}));
}

void Teeth_Clean_View::Fifth_Cleanup_Move() {
    const Rect tip = square(Drag_Tool->getBoundingBox(), 0, 5, 5);
    for (int k = 1; k <= 8; ++k) {
        Sprite* dirt = Cleanup_Dirt[k];
        if (!dirt->isVisible() || !tip.intersectsRect(dirt->getBoundingBox())) continue;
        pc::game::playCue("nail_clipper.mp3");
        if (Cleanup_Particle) Cleanup_Particle->resetSystem();
        dirt->setVisible(false);
        Tool_Pick_Indication(5);
        const float bar = Add_Progress(Progress_Bar, kPickerStep);
        Burst(6, dirt->getPosition(), 0);
        if (bar == 100) Finish_Tool();
        return;
    }
}

void Teeth_Clean_View::Six_Cleanup_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(20, -140)));
    const Rect tip = square(Drag_Tool->getBoundingBox(), 0, 60, 25);
    for (int k = 1; k <= 4; ++k) {
        Sprite* stain = Brown_Teeth[k];
        if (stain->getOpacity() == 0 || !tip.intersectsRect(stain->getBoundingBox())) continue;
        if (Bg->getNumberOfRunningActions() == 0 && Dust_Particle) Dust_Particle->resetSystem();
        pc::game::playPaced(Bg, "MP_towel_rub.mp3", pc::game::kTowelRubLength);
        TCV_Hand[k]->HideArrow1();
        Wear_Away(stain, 5);
        Add_Progress(Progress_Bar, kStainStep);
        if (stain->getOpacity() == 0) Burst(6, stain->getPosition(), 0);
        bool all = true;
        for (int j = 1; j <= 4; ++j) all = all && Brown_Teeth[j]->getOpacity() == 0;
        if (all) Finish_Tool();
        return;
    }
}

void Teeth_Clean_View::Seven_Brush_Move() {
    const float y = Touch_Point.y / POSY();
    if (!inRange(y, 560, 630) && !inRange(y, 334, 435)) return;
    const Rect tip = square(Drag_Tool->getBoundingBox(), 0, 30, 25);
    int hit = 0;
    for (int k = 1; k <= 2 && !hit; ++k)
        if (Yellow_Teeth[k]->getOpacity() != 0 && tip.intersectsRect(Yellow_Teeth[k]->getBoundingBox())) hit = k;
    if (!hit) return;

    if (pc::game::playPaced(Bg, "brush.mp3", pc::game::kBrushLength) && Bubble_Particle) Bubble_Particle->resetSystem();
    Tool_Pick_Indication(100);
    // The art keeps each band's square on its own layer, so the hit layer is
    // the band's layer and its end always reveals its pimples.
    Sprite* layer = Yellow_Teeth[hit];
    Wear_Away(layer, 5);
    Add_Progress(Progress_Bar, kBrushStep);
    if (layer->getOpacity() == 0) {
        Burst(6, layer->getPosition(), 0);
        if (hit == 1) {
            Pimple[1]->setVisible(true);
        } else {
            Pimple[2]->setVisible(true);
            Pimple[3]->setVisible(true);
        }
    }
    if (Yellow_Teeth[1]->getOpacity() == 0 && Yellow_Teeth[2]->getOpacity() == 0) Finish_Tool();
}

void Teeth_Clean_View::Eight_Laser_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(75, -160)));
    const Rect tip = square(Drag_Tool->getBoundingBox(), 10, 10, 10);
    for (int k = 1; k <= 3; ++k) {
        Sprite* pimple = Pimple[k];
        if (!pimple->isVisible() || pimple->getOpacity() != 255 || !tip.intersectsRect(pimple->getBoundingBox()))
            continue;
        pc::game::playCue("Laser_sfx.mp3");
        TCV_Hand[k]->HideArrow1();
        pimple->setOpacity(kDone);
        pimple->runAction(ScaleTo::create(0.12f, 0));
        Add_Progress(Progress_Bar, kLaserStep);
        Burst(6, pimple->getPosition(), 0.12f);
        if (Pimple[1]->getOpacity() == kDone && Pimple[2]->getOpacity() == kDone && Pimple[3]->getOpacity() == kDone)
            Finish_Tool();
        return;
    }
}

void Teeth_Clean_View::Nine_Zoom_Layer() {
    const Rect box = Drag_Tool->getBoundingBox();
    const Rect tip(box.midX() - 20, box.midY(), 50, 50);
    if (!tip.intersectsRect(TCV_Hand[1]->arrow->getBoundingBox())) return;
    Tool_Indication(100);
    Zoom_Layer->setTag(1);
    pc::game::playCue("Tool_Exit.mp3");
    Zoom_Layer->runAction(FadeIn::create(0.2f));
    Zoom_Layer->setPosition(Vec2(0, 0));
    Drag_Tool->setVisible(false);
    Drag_Tool->setPosition(kFar);
    Tool_In_Hand = false;
}

void Teeth_Clean_View::Ten_Teeth_Layer() {
    const Rect box = Drag_Tool->getBoundingBox();
    int hit = 0;
    for (int k = 1; k <= 2 && !hit; ++k) {
        Sprite* popup = Teeth_Popup[k];
        if (!popup->isVisible() && popup->getOpacity() == 255 && Selected_Panel == k &&
            box.intersectsRect(popup->getBoundingBox()))
            hit = k;
    }
    if (!hit) return;
    Tool_In_Hand = false;
    Drag_Tool->setPosition(kFar);
    pc::game::playCue("Laser_sfx.mp3");
    Teeth_Popup[hit]->setOpacity(kDone);
    Teeth_Popup[hit]->setVisible(true);
    Tool_Indication(2);
    Burst(6, Teeth_Popup[hit]->getPosition(), 0.12f);
    if (Teeth_Popup[1]->getOpacity() == kDone && Teeth_Popup[2]->getOpacity() == kDone) {
        Teeth_Layer->setTag(2);
        Enable_Next_Tool();
        scheduleOnce([this](float) { View_Done(); }, "View_Done", kNextTool);
    }
}
