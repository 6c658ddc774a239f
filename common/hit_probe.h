// Small squares that stand for what really touches: the working part of a
// dragged thing, or the heart of a target that must be met at its middle.
// A drop counts when such a square meets the other box.
#pragma once

#include "engine/core/math.h"

namespace pc::game {

// The square of `side` centred on `centre`.
Rect squareAt(Vec2 centre, float side);
// The square of `side` centred in `box`.
Rect centreSquare(const Rect& box, float side);
// The 1 x 1 probe at the middle of `box`: a target met only there.
Rect centrePoint(const Rect& box);

}  // namespace pc::game
