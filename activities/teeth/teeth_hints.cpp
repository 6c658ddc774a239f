// The hints of Teeth_Clean_View: what to pick next from the tray or the
// teeth close-up, what to do with the tool in hand, and the germ to tap
// next in the magnifier's close-up. Six overlays share the work; the two tool
// operations first clear all six.
#include "activities/teeth/teeth_clean_view.h"

#include <algorithm>

#include "app/design_space.h"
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
// In the close-up the hand taps on one germ after another.
constexpr float kGermHandScale = 0.8f;
}  // namespace

void Teeth_Clean_View::Tool_Indication(int type) {
    pc::game::hideAllHints(TCV_Hand, kOverlays);
    if (type == 1) {
        for (int k = 1; k <= kItems; ++k) {
            if (!tray::isOffered(Panel_Item[k])) continue;
            Vec2 at = onScreen(Panel_Item[k]);
            at.y += k == 4 ? 500 : 30;  // the suction stand is tall: point at its top
            TCV_Hand[6]->TapEffect(at, 0.3f, 0.7f, kEndless, 180);
            return;
        }
    } else if (type == 2) {
        int index = Teeth_Popup[1]->getOpacity() == 255 ? 1 : Teeth_Popup[2]->getOpacity() == 255 ? 2 : 0;
        // The panel's own position: the hint may start while the close-up is
        // still parked, before it is placed at the origin.
        if (index) TCV_Hand[index]->TapEffect(Teeth_Panel_Teeth[index]->getPosition(), 0.2f, 0.5f, kEndless, 0);
    }
}

void Teeth_Clean_View::Tool_Pick_Indication(int type) {
    pc::game::hideAllHints(TCV_Hand, kOverlays);
    switch (type) {
    case 1:
        TCV_Hand[1]->OneWayMove(design(Vec2(500, 508.16f)), design(Vec2(600, 508.16f)), 0, 0.5f, 1, kEndless);
        break;
    case 2:
        TCV_Hand[1]->TowWayMove(design(Vec2(269, 453.47f)), design(Vec2(498, 453.47f)), 0, 0.5f, 1, kEndless);
        break;
    case 3:
        for (int k = 1; k <= 3; ++k)
            if (Blood[k]->getOpacity() != 0) tray::arrowHint(TCV_Hand[k].get(), Blood[k]->getPosition());
        break;
    case 4: {
        // On the water itself, where the nozzle drinks it.
        const Rect water = Water->getBoundingBox();
        TCV_Hand[1]->TapEffect(Vec2(water.midX(), water.midY()), 0, 1, kEndless, 0);
        break;
    }
    case 5:
        for (int k = 1; k <= 8; ++k)
            if (Cleanup_Dirt[k]->isVisible()) {
                tray::arrowHint(TCV_Hand[1].get(), Cleanup_Dirt[k]->getPosition());
                break;
            }
        break;
    case 6:
        for (int k = 1; k <= 4; ++k)
            if (Brown_Teeth[k]->getOpacity() != 0) tray::arrowHint(TCV_Hand[k].get(), Brown_Teeth[k]->getPosition());
        break;
    case 7:
        if (Yellow_Teeth[1]->getOpacity() != 0)
            tray::arrowHint(TCV_Hand[1].get(), brushPoint(1));
        else if (Yellow_Teeth[2]->getOpacity() != 0)
            tray::arrowHint(TCV_Hand[2].get(), brushPoint(2));
        break;
    case 8:
        for (int k = 1; k <= 3; ++k)
            if (Pimple[k]->getOpacity() == 255) tray::arrowHint(TCV_Hand[k].get(), Pimple[k]->getPosition());
        break;
    case 9:
        tray::arrowHint(TCV_Hand[1].get(), design(Vec2(399.36f, 465)));
        break;
    case 10:
        if ((Selected_Panel == 1 || Selected_Panel == 2) && Teeth_Popup[Selected_Panel]->getOpacity() == 255)
            tray::arrowHint(TCV_Hand[Selected_Panel].get(), Teeth_Popup[Selected_Panel]->getPosition());
        break;
    default:
        break;
    }
}

Vec2 Teeth_Clean_View::brushPoint(int layer) const {
    // The middle of the part of the teeth that lies in the band where the
    // brush works on them, so that a finger a little off still brushes.
    const Rect teeth = Yellow_Teeth[layer]->getBoundingBox();
    const float* band = kBrushBands[layer - 1];
    const float low = std::max(band[0] * POSY(), teeth.minY());
    const float high = std::min(band[1] * POSY(), teeth.maxY());
    return Vec2(Yellow_Teeth[layer]->getPositionX(), (low + high) / 2);
}

void Teeth_Clean_View::showNextGerm() {
    Hand_Indication* hint = TCV_Hand[1].get();
    hint->HideHand();
    for (int k = 1; k <= 3; ++k) {
        Sprite* germ = Insect[k];
        if (germ->getOpacity() != 255) continue;
        // It stops wandering: a tapping hand that had to chase it would
        // read as a stroke, not a tap.
        germ->stopAllActions();
        hint->TapEffect(onScreen(germ), 0, kGermHandScale, kEndless, 0);
        return;
    }
}
