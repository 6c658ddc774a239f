// The hints of Teeth_Clean_View: what to pick next from the tray or the
// teeth close-up, and what to do with the tool in hand. Six overlays share
// the work; both operations first clear all six.
#include "activities/teeth/teeth_clean_view.h"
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
    case 4:
        TCV_Hand[1]->TapEffect(design(Vec2(378.88f, 440.04f)), 0, 1, kEndless, 0);
        break;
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
            tray::arrowHint(TCV_Hand[1].get(), Yellow_Teeth[1]->getPosition());
        else if (Yellow_Teeth[2]->getOpacity() != 0)
            tray::arrowHint(TCV_Hand[2].get(), Yellow_Teeth[2]->getPosition());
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
