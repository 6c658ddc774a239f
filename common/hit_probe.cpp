/*
 * Every probe comes down to squareAt: the box versions pass it the box's middle and a side.
 */
#include "common/hit_probe.h"

namespace pc::game {

Rect squareAt(Vec2 centre, float side) { return Rect(centre.x - side / 2, centre.y - side / 2, side, side); }

Rect centreSquare(const Rect& box, float side) { return squareAt(Vec2(box.midX(), box.midY()), side); }

Rect centrePoint(const Rect& box) { return centreSquare(box, 1); }

}  // namespace pc::game
