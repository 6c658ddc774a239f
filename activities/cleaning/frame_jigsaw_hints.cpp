// The hints of Frame_Jigsaw: a glide from a piece in the strip to its place,
// shown at the start for a random piece of the first page and again for the
// first piece of the page whenever no piece is in hand.
#include "activities/cleaning/frame_jigsaw.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::kEndless;

namespace {
constexpr float kHintDelay = 1.0f;
constexpr float kHintScale = 0.6f;
}  // namespace

// From the piece's middle, where a press takes it, to its place.
void Frame_Jigsaw::hintPiece(int k) {
    FJ_Hand->OneWayMove(Piece[k]->getPosition(), placePoint(k), 0, kHintDelay, kHintScale, kEndless);
}

void Frame_Jigsaw::hintNextPiece() {
    FJ_Hand->HideHand();
    const int first = 3 * Page - 2;
    int next = 0;
    for (int k = 1; k <= kPieces; ++k) {
        const int slot = Piece[k]->getTag();
        // A placed piece keeps its old slot number (far away, but shown).
        const bool placed = Piece_Place[k]->getOpacity() == 255;
        if (placed || !Piece[k]->isVisible() || slot < first || slot > first + 2) continue;
        if (!next || slot < Piece[next]->getTag()) next = k;
    }
    // Never none while pieces are left: a page the gaps would empty is left
    // for page 1 (every third placement) or cannot be paged to (its arrow dims).
    if (next) hintPiece(next);
}
