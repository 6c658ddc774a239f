// What each tool of Teeth_Clean_View does while it is dragged over the
// mouth. Each handler places the tool image (some shifted from the finger),
// tests the tool's working square (teeth_reach.cpp) against its targets,
// wears the hit target a step at a time (opacity is the wear counter),
// advances the bar, and finishes the tool on the hit that cleans the last
// target.
#include "activities/teeth/teeth_clean_view.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/child_reach.h"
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
// One below the full 255: tests for 255 no longer count the target as waiting, yet it still draws
// almost opaque, so a pimple can be seen shrinking and a fitted cap stays in view.
constexpr uint8_t kDone = 254;

constexpr double kSprayStep = 1.176;
// Three spots at 255 / 5 = 51 hits each make 153 hits, and 153 * 0.654 = 100.06. This tool's
// finish is read from the bar, so a smaller step could leave it short of 100 with no blood left to
// rub.
constexpr double kCottonStep = 0.654;
constexpr double kPickerStep = 12.5;
// Four stains at 51 hits each give 204 * 0.49 = 99.96, just short of 100, so the finish is read
// from the stains and not from the bar. The same holds for the brush (102 * 0.98 = 99.96) and the
// laser (3 * 33.333 = 99.999).
constexpr double kStainStep = 0.49;
constexpr double kBrushStep = 0.98;
constexpr double kLaserStep = 33.333;
constexpr float kSprayDone = 99;

bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool worn(const Sprite* s) { return s->getOpacity() != 0; }
}  // namespace

void Teeth_Clean_View::Second_Spray_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(0, 60)));
    if (Spray_Dirt->getOpacity() == 0 || !workingSquare().intersectsRect(Spray_Dirt->getBoundingBox()))
        return;
    // A type other than 1 or 2 only clears the hints.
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
    const int k = reachedNumber(workingSquare(), Blood.data(), 3, worn);
    if (!k) return;
    Sprite* spot = Blood[k];
    pc::game::playPaced(Bg, "MP_towel_rub.mp3", pc::game::kTowelRubLength);
    // Overlay k carries the arrow of spot k, so only the arrow of the spot being rubbed goes and
    // the others keep pointing.
    TCV_Hand[k]->HideArrow1();
    Wear_Away(spot, 5);
    const float bar = Add_Progress(Progress_Bar, kCottonStep);
    if (spot->getOpacity() == 0) Burst(6, spot->getPosition(), 0);
    if (bar == 100) Finish_Tool();
}

void Teeth_Clean_View::Forth_Suction_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(0, -110)));
    const Rect water = pc::game::childWindow(centreSquare(Water->getBoundingBox(), 30));
    if (!workingSquare().intersectsRect(water)) return;

    if (Suction_Particle) Suction_Particle->resetSystem();
    Water->stopAllActions();
    // Cleared at once so that later moves cannot start the drain again, and so that lifting the
    // finger does not call Tool_End, which would stop the tool's actions and with them the
    // sequence below that leads to the next tool.
    Tool_In_Hand = false;
    Tool_Indication(100);
    pc::game::playCue("Sink_Water_Pour.mp3");
    TCV_Hand[6]->Particle(Water->getPosition(), 1.75f, false, "Tool_Complite_1.plist");

    // The drain has to be the shorter of the two, since the callback after the wait stops the
    // water's actions.
    constexpr float kDrain = 1.72f;
    constexpr float kReturn = 1.75f;
    // The water drains alongside, started now so it is empty before the wait ends.
    Water->runAction(Spawn::create({ScaleTo::create(kDrain, 0), MoveBy::create(kDrain, Vec2(55, 35))}));
    // While this sequence runs on Drag_Tool, OnTouchBegan ignores new touches.
    Drag_Tool->runAction(Sequence::create(
        {Place::create(design(Vec2(580, 30))), DelayTime::create(kReturn), CallFunc::create([this] {
             Water->stopAllActions();
             Tool_End();
             scheduleOnce([this](float) { Enable_Next_Tool(); }, "Enable_Next_Tool", kNextTool);
         })}));
}

void Teeth_Clean_View::Fifth_Cleanup_Move() {
    // A piece goes whole at one touch, so visibility, not opacity, tells what is left.
    const int k = reachedNumber(workingSquare(), Cleanup_Dirt.data(), 8, [](const Sprite* d) { return d->isVisible(); });
    if (!k) return;
    Sprite* dirt = Cleanup_Dirt[k];
    pc::game::playCue("nail_clipper.mp3");
    if (Cleanup_Particle) Cleanup_Particle->resetSystem();
    dirt->setVisible(false);
    // Called after the piece is hidden, so the arrow moves on to the lowest-numbered piece still
    // visible.
    Tool_Pick_Indication(5);
    const float bar = Add_Progress(Progress_Bar, kPickerStep);
    Burst(6, dirt->getPosition(), 0);
    if (bar == 100) Finish_Tool();
}

void Teeth_Clean_View::Six_Cleanup_Move() {
    Drag_Tool->setPosition(Touch_Point + design(Vec2(20, -140)));
    const int k = reachedNumber(workingSquare(), Brown_Teeth.data(), 4, worn);
    if (!k) return;
    Sprite* stain = Brown_Teeth[k];
    if (Bg->getNumberOfRunningActions() == 0 && Dust_Particle) Dust_Particle->resetSystem();
    pc::game::playPaced(Bg, "MP_towel_rub.mp3", pc::game::kTowelRubLength);
    TCV_Hand[k]->HideArrow1();
    Wear_Away(stain, 5);
    Add_Progress(Progress_Bar, kStainStep);
    if (stain->getOpacity() == 0) Burst(6, stain->getPosition(), 0);
    bool all = true;
    for (int j = 1; j <= 4; ++j) all = all && Brown_Teeth[j]->getOpacity() == 0;
    if (all) Finish_Tool();
}

void Teeth_Clean_View::Seven_Brush_Move() {
    // Back to design units, in which the bands are given. A touch at design height 500 lies
    // between the two bands and brushes nothing.
    const float y = Touch_Point.y / POSY();
    if (!inRange(y, kBrushBands[0][0], kBrushBands[0][1]) && !inRange(y, kBrushBands[1][0], kBrushBands[1][1])) return;
    const Rect tip = workingSquare();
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
        // Opening the mouth does not show the pimples, and the laser takes only visible ones. The
        // brush finishes only when both layers are gone, so all three are showing by then.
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
    const int k = reachedNumber(workingSquare(), Pimple.data(), 3,
                                [](const Sprite* p) { return p->isVisible() && p->getOpacity() == 255; });
    if (!k) return;
    Sprite* pimple = Pimple[k];
    pc::game::playCue("Laser_sfx.mp3");
    TCV_Hand[k]->HideArrow1();
    pimple->setOpacity(kDone);
    pimple->runAction(ScaleTo::create(0.12f, 0));
    Add_Progress(Progress_Bar, kLaserStep);
    // The burst waits out the 0.12 s in which the pimple shrinks.
    Burst(6, pimple->getPosition(), 0.12f);
    if (Pimple[1]->getOpacity() == kDone && Pimple[2]->getOpacity() == kDone && Pimple[3]->getOpacity() == kDone)
        Finish_Tool();
}

void Teeth_Clean_View::Nine_Zoom_Layer() {
    // The target is the hint arrow itself, placed by Tool_Pick_Indication(9) when the tool was
    // picked. Test it before the hints are cleared; moving that arrow moves the target.
    if (!workingSquare().intersectsRect(pc::game::childWindow(TCV_Hand[1]->arrow->getBoundingBox()))) return;
    Tool_Indication(100);
    Zoom_Layer->setTag(1);
    pc::game::playCue("Tool_Exit.mp3");
    Zoom_Layer->runAction(FadeIn::create(0.2f));
    Zoom_Layer->setPosition(Vec2(0, 0));
    Drag_Tool->setVisible(false);
    Drag_Tool->setPosition(kFar);
    Tool_In_Hand = false;
    // Comes after the layer is put at the origin, because the hand is placed from the germ's
    // position on screen.
    showNextGerm();
}

void Teeth_Clean_View::Ten_Teeth_Layer() {
    const Rect box = workingSquare();
    int hit = 0;
    for (int k = 1; k <= 2 && !hit; ++k) {
        Sprite* popup = Teeth_Popup[k];
        // A hidden popup at 255 is a gap still to fill. Only caps 1 and 2 have one, so caps 3 to 6
        // never hit and fly home on release.
        if (!popup->isVisible() && popup->getOpacity() == 255 && Selected_Panel == k &&
            box.intersectsRect(pc::game::childWindow(popup->getBoundingBox())))
            hit = k;
    }
    if (!hit) return;
    Tool_In_Hand = false;
    Drag_Tool->setPosition(kFar);
    pc::game::playCue("Laser_sfx.mp3");
    // Set before Tool_Indication(2), which looks for a popup at 255 and so goes on to the other
    // gap.
    Teeth_Popup[hit]->setOpacity(kDone);
    Teeth_Popup[hit]->setVisible(true);
    Tool_Indication(2);
    Burst(6, Teeth_Popup[hit]->getPosition(), 0.12f);
    if (Teeth_Popup[1]->getOpacity() == kDone && Teeth_Popup[2]->getOpacity() == kDone) {
        Teeth_Layer->setTag(2);
        // With item 10 current there is no next item to enable and no page to turn; the call marks
        // the tenth item used and moves the tag from 8 to 9, which matches no handler in
        // OnTouchMove.
        Enable_Next_Tool();
        scheduleOnce([this](float) { View_Done(); }, "View_Done", kNextTool);
    }
}
