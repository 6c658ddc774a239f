// The hints of Doctor_View: which tool to pick next from the panel (or the
// page arrow that leads to it), and where the tool in hand goes. Six
// overlays share the work; both operations first clear all six.
#include <algorithm>

#include "activities/doctor/doctor_tool_points.h"
#include "activities/doctor/doctor_view.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/tool_tray.h"
#include "engine/scene/sprite.h"

using namespace pc;
namespace tray = pc::game::tray;
using pc::game::design;
using pc::game::kEndless;

namespace {
constexpr float kPickHintDelay = 0.3f;
constexpr float kPickHintScale = 0.7f;
constexpr float kPickHintRaise = 30;
constexpr Vec2 kLipsRaise{0, 20};
constexpr Vec2 kXraySpot{459.78f, 350.25f};

}  // namespace

void Doctor_View::Tool_Indication(int what) {
    pc::game::hideAllHints(DV_Hand, kOverlays);
    if (what != 1) return;
    for (int k = 1; k <= kTools; ++k) {
        if (!tray::isOffered(Panel_Item[k])) continue;
        Vec2 at = onScreen(Panel_Item[k]);
        at.y += kPickHintRaise;
        DV_Hand[6]->TapEffect(at, kPickHintDelay, kPickHintScale, kEndless, 180);
        return;
    }
    // The next tool is on another page: the hand taps the arrow that turns
    // to it, on the part of the arrow inside the screen.
    Sprite* arrow = arrowToNextTool();
    if (!arrow) return;
    const Vec2 low = onScreen(arrow) - Vec2(arrow->getBoundingBox().size.width / 2, 0);
    const Vec2 high = low + Vec2(arrow->getBoundingBox().size.width, 0);
    const float screenRight = design(Vec2(2 * pc::game::kDesignCentre.x, 0)).x;
    const Vec2 at((std::max(low.x, 0.0f) + std::min(high.x, screenRight)) / 2, low.y);
    DV_Hand[6]->TapEffect(at, kPickHintDelay, kPickHintScale, kEndless, arrow == Prev_Arrow ? -90 : 180);
}

Sprite* Doctor_View::arrowToNextTool() const {
    for (int k = 1; k <= kTools; ++k) {
        const Sprite* item = Panel_Item[k];
        if (!Tool_Enabled[k] || !tray::isWhite(item) || item->getOpacity() != 255) continue;
        const int page = (k - 1) / kItemsPerPage + 1;
        if (page == static_cast<int>(Page)) return nullptr;
        return page > static_cast<int>(Page) ? Next_Arrow : Prev_Arrow;
    }
    return nullptr;
}

void Doctor_View::Tool_Pick_Indication(int tool) {
    for (int i = 1; i <= kOverlays; ++i) DV_Hand[i]->setLocalZOrder(tray::kOverlayZ);
    pc::game::hideAllHints(DV_Hand, kOverlays);
    switch (tool) {
    case 1:
    case 2:
        for (int k = 1; k <= 4; ++k)
            if (Pimple[k]->getTag() == (tool == 1 ? -1 : 1))
                tray::arrowHint(DV_Hand[k].get(), Pimple[k]->getPosition(), 0);
        break;
    case 3:
        for (int k = 1; k <= 5; ++k)
            if (Thorn[k]->getOpacity() != 0) tray::arrowHint(DV_Hand[k].get(), Thorn[k]->getPosition());
        break;
    case 4:
        for (int k = 1; k <= 5; ++k)
            if (Thorn_Mark[k]->getOpacity() != 0) tray::arrowHint(DV_Hand[k].get(), Thorn_Mark[k]->getPosition());
        break;
    case 5:
        for (int k = 1; k <= 2; ++k)
            if (Eye[k]->getTag() == -1) tray::arrowHint(DV_Hand[k].get(), Eye[k]->getPosition());
        break;
    case 6:
        for (int k = 1; k <= 4; ++k)
            if (Cut[k]->getOpacity() == 255) tray::arrowHint(DV_Hand[k].get(), Cut[k]->getPosition());
        break;
    case 7:
        if (Injection_Spot->getTag() == -1) tray::arrowHint(DV_Hand[1].get(), Injection_Spot->getPosition());
        break;
    case 8:
    case 10:
        tray::arrowHint(DV_Hand[1].get(), Lips->getPosition() + kLipsRaise);
        break;
    case 9: tray::arrowHint(DV_Hand[1].get(), design(pc::game::doctor::kHeartSpot)); break;
    case 11: tray::arrowHint(DV_Hand[1].get(), Bump->getPosition()); break;
    case 12:
        // The ring sits under the x-ray tool so the window stays in view.
        DV_Hand[1]->setLocalZOrder(1);
        DV_Hand[1]->Round1Indi1(design(kXraySpot), 0, kEndless);
        break;
    default: break;
    }
}
