// Targets that lie close together, each grown to a child's floor about its
// own point (child_reach.h): where two windows overlap, the one whose point
// is nearer takes the touch or the drop, so a grown window never takes what
// was meant for its neighbour.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace pc::game {

struct Target {
    Rect window;  // where it takes a touch
    Vec2 point;   // where it is laid out
};

// The index of the target whose window holds `p`, the one with the nearest
// point where several do; -1 when no window holds it.
int nearestTarget(const std::vector<Target>& targets, Vec2 p);

}  // namespace pc::game
