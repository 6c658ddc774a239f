// The hints of Cleaning_Room: what to pick up next and where it goes. Seven
// overlays share the work; both operations first clear all seven.
#include <algorithm>

#include "activities/cleaning/cleaning_room.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;
using pc::game::kEdgeMargin;
using pc::game::kEndless;

namespace {
constexpr float kTapDelay = 0.3f;
constexpr float kTapScale = 0.5f;
constexpr float kTapBelow = 15;
constexpr float kArrowAbove = 70;
constexpr float kArrowDelay = 0.3f;
constexpr float kToolHintDelay = 1.0f;
constexpr float kScreenWidth = 768;
// The finger's way to and fro that takes the broom's bristle tips (111
// below it) across the middle of the dust drawn on the floor (y 200-317).
constexpr Vec2 kSweepFrom{180, 370};
constexpr Vec2 kSweepTo{560, 370};

// Where a tap hint shows an object: 15 units lower, and never nearer the
// screen's side than a child's finger need go (a paw print and a toy lie
// at the very edge, and the tool meets them from further in).
Vec2 tapPoint(const Node* at) {
    Vec2 p = at->getPosition() - Vec2(0, kTapBelow);
    const float left = design(Vec2(kEdgeMargin, 0)).x;
    const float right = design(Vec2(kScreenWidth - kEdgeMargin, 0)).x;
    p.x = std::clamp(p.x, left, right);
    return p;
}

void tapOn(int overlay, const Node* at) {
    CR_Hand[overlay]->TapEffect(tapPoint(at), kTapDelay, kTapScale, kEndless, 0);
}

// Uses overlay 7, which the tap hints leave free, as they need at most 1 to 6.
void arrowAbove(const Node* at) {
    CR_Hand[7]->Arrow1Indi(at->getPosition() + Vec2(0, kArrowAbove), kArrowDelay, kEndless);
}

}  // namespace

void Cleaning_Room::Tool_Pick_Indication(int what) {
    pc::game::hideAllHints(CR_Hand, kOverlays);
    switch (what) {
    case 1:
        for (int k = 1; k <= 4; ++k)
            if (Rubbish[k]->getTag() != 0) tapOn(k, Rubbish[k]);
        break;
    case 2: arrowAbove(Dustbin_Back); break;
    case 3:
        for (int k = 1; k <= 5; ++k)
            if (Toy[k]->getTag() != 0) tapOn(k, Toy[k]);
        break;
    case 4: arrowAbove(Toy_Box_Back); break;
    case 5: CR_Hand[7]->TowWayMove(design(kSweepFrom), design(kSweepTo), 0, 0, 1, 1); break;
    case 6:
        for (int k = 1; k <= 6; ++k)
            if (Paw[k]->getOpacity() != 0) tapOn(k, Paw[k]);
        break;
    case 7:
        for (int k = 1; k <= 2; ++k)
            if (Potty[k]->getOpacity() == 255) tapOn(k, Potty[k]);
        break;
    default: break;
    }
}

void Cleaning_Room::Tool_Indication(int what) {
    pc::game::hideAllHints(CR_Hand, kOverlays);
    if (what != 1) return;
    for (int k = 1; k <= 4; ++k) {
        if (Tool[k]->getTag() != -1) continue;
        // The potty and paw tools show the way from the tool to where they
        // work: a tap alone takes the tool and puts it back. The others
        // are tapped.
        const Vec2 at = design(kToolHint[k]);
        if (const std::optional<Vec2> to = toolGoesTo(k))
            CR_Hand[k]->OneWayMove(at, *to, 0, kToolHintDelay, kTapScale, kEndless);
        else
            CR_Hand[k]->TapEffect(at, kToolHintDelay, kTapScale, kEndless, 0);
        return;
    }
}

std::optional<Vec2> Cleaning_Room::toolGoesTo(int k) const {
    if (k == 2)
        for (const Sprite* potty : {Potty[1], Potty[2]})
            if (potty->getOpacity() == 255) return tapPoint(potty);
    if (k == 3)
        for (int i = 1; i <= 6; ++i)
            if (Paw[i]->getOpacity() != 0) return tapPoint(Paw[i]);
    return std::nullopt;
}
