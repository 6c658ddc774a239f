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
// The same for a touch that is a square (a tool's working part): the windows
// it meets, the one nearest its middle.
int nearestTarget(const std::vector<Target>& targets, const Rect& touch);

// A target as laid out, and whether it is still to do.
struct ChildTarget {
    Rect box;
    bool counts = true;
};

// Which of `targets` a touch (a working square, or a point as a 0 x 0
// rectangle) reaches once each has a child-sized window: a box met as laid
// out wins, first in order, so every touch that worked before picks what it
// did; only outside every box does a grown window count, the nearest first.
// Targets done take nothing; -1 when none is reached.
int reachedTarget(const Rect& touch, const std::vector<ChildTarget>& targets);

}  // namespace pc::game
