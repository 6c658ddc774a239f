// The hints of Teeth_Clean_View: what to pick next from the tray or the
// teeth close-up, and what to do with the tool in hand. Six overlays share
// the work; both operations first clear all six.
#include "activities/teeth/teeth_clean_view.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;
using pc::game::kEndless;

namespace {
constexpr float kArrowDelay = 0.2f;

void hideAll() { pc::game::hideAllHints(TCV_Hand, Teeth_Clean_View::kOverlays); }

bool available(const Sprite* s) {
    Color3B c = s->getColor();
    return s->getOpacity() == 255 && c.r == 255 && c.g == 255 && c.b == 255 && s->isVisible();
}

void arrow(int overlay, const Node* at) { TCV_Hand[overlay]->Arrow1Indi(at->getPosition(), kArrowDelay, kEndless); }
}  // namespace

void Teeth_Clean_View::Tool_Indication(int type) {
    hideAll();
    if (type == 1) {
        for (int k = 1; k <= kItems; ++k) {
            if (!available(Panel_Item[k])) continue;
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
    hideAll();
    switch (type) {
    case 1:
        TCV_Hand[1]->OneWayMove(design(Vec2(500, 508.16f)), design(Vec2(600, 508.16f)), 0, 0.5f, 1, kEndless);
        break;
    case 2:
        TCV_Hand[1]->TowWayMove(design(Vec2(269, 453.47f)), design(Vec2(498, 453.47f)), 0, 0.5f, 1, kEndless);
        break;
    case 3:
        for (int k = 1; k <= 3; ++k)
            if (Blood[k]->getOpacity() != 0) arrow(k, Blood[k]);
        break;
    case 4:
        TCV_Hand[1]->TapEffect(design(Vec2(378.88f, 440.04f)), 0, 1, kEndless, 0);
        break;
    case 5:
        for (int k = 1; k <= 8; ++k)
            if (Cleanup_Dirt[k]->isVisible()) {
                arrow(1, Cleanup_Dirt[k]);
                break;
            }
        break;
    case 6:
        for (int k = 1; k <= 4; ++k)
            if (Brown_Teeth[k]->getOpacity() != 0) arrow(k, Brown_Teeth[k]);
        break;
    case 7:
        if (Yellow_Teeth[1]->getOpacity() != 0)
            arrow(1, Yellow_Teeth[1]);
        else if (Yellow_Teeth[2]->getOpacity() != 0)
            arrow(2, Yellow_Teeth[2]);
        break;
    case 8:
        for (int k = 1; k <= 3; ++k)
            if (Pimple[k]->getOpacity() == 255) arrow(k, Pimple[k]);
        break;
    case 9:
        TCV_Hand[1]->Arrow1Indi(design(Vec2(399.36f, 465)), kArrowDelay, kEndless);
        break;
    case 10:
        if ((Selected_Panel == 1 || Selected_Panel == 2) && Teeth_Popup[Selected_Panel]->getOpacity() == 255)
            arrow(Selected_Panel, Teeth_Popup[Selected_Panel]);
        break;
    default:
        break;
    }
}
