// The hints of Doctor_View: which tool to pick next from the panel, and
// where the tool in hand goes. Six overlays share the work; both operations
// first clear all six.
#include "activities/doctor/doctor_view.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;
using pc::game::kEndless;

namespace {
constexpr int kOverlayZ = 10;
constexpr float kArrowDelay = 0.2f;
constexpr float kPickHintDelay = 0.3f;
constexpr float kPickHintScale = 0.7f;
constexpr float kPickHintRaise = 30;
constexpr Vec2 kLipsRaise{0, 20};
constexpr Vec2 kHeartSpot{373.76f, 426.6f};
constexpr Vec2 kXraySpot{459.78f, 350.25f};

void hideAll() { pc::game::hideAllHints(DV_Hand, Doctor_View::kOverlays); }

bool available(const Sprite* s) {
    Color3B c = s->getColor();
    return s->getOpacity() == 255 && c.r == 255 && c.g == 255 && c.b == 255 && s->isVisible();
}

void arrow(int overlay, Vec2 at, float delay) { DV_Hand[overlay]->Arrow1Indi(at, delay, kEndless); }
}  // namespace

void Doctor_View::Tool_Indication(int what) {
    hideAll();
    if (what != 1) return;
    for (int k = 1; k <= kTools; ++k) {
        if (!available(Panel_Item[k])) continue;
        Vec2 at = onScreen(Panel_Item[k]);
        at.y += kPickHintRaise;
        DV_Hand[6]->TapEffect(at, kPickHintDelay, kPickHintScale, kEndless, 180);
        return;
    }
}

void Doctor_View::Tool_Pick_Indication(int tool) {
    for (int i = 1; i <= kOverlays; ++i) DV_Hand[i]->setLocalZOrder(kOverlayZ);
    hideAll();
    switch (tool) {
    case 1:
    case 2:
        for (int k = 1; k <= 4; ++k)
            if (Pimple[k]->getTag() == (tool == 1 ? -1 : 1)) arrow(k, Pimple[k]->getPosition(), 0);
        break;
    case 3:
        for (int k = 1; k <= 5; ++k)
            if (Thorn[k]->getOpacity() != 0) arrow(k, Thorn[k]->getPosition(), kArrowDelay);
        break;
    case 4:
        for (int k = 1; k <= 5; ++k)
            if (Thorn_Mark[k]->getOpacity() != 0) arrow(k, Thorn_Mark[k]->getPosition(), kArrowDelay);
        break;
    case 5:
        for (int k = 1; k <= 2; ++k)
            if (Eye[k]->getTag() == -1) arrow(k, Eye[k]->getPosition(), kArrowDelay);
        break;
    case 6:
        for (int k = 1; k <= 4; ++k)
            if (Cut[k]->getOpacity() == 255) arrow(k, Cut[k]->getPosition(), kArrowDelay);
        break;
    case 7:
        if (Injection_Spot->getTag() == -1) arrow(1, Injection_Spot->getPosition(), kArrowDelay);
        break;
    case 8:
    case 10:
        arrow(1, Lips->getPosition() + kLipsRaise, kArrowDelay);
        break;
    case 9: arrow(1, design(kHeartSpot), kArrowDelay); break;
    case 11: arrow(1, Bump->getPosition(), kArrowDelay); break;
    case 12:
        // The ring sits under the x-ray tool so the window stays in view.
        DV_Hand[1]->setLocalZOrder(1);
        DV_Hand[1]->Round1Indi1(design(kXraySpot), 0, kEndless);
        break;
    default: break;
    }
}
