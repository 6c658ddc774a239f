// Which of several targets a child's touch, or the working part of the tool
// it holds, reaches once every target has a child-sized window. A target met
// as laid out wins, first in the caller's order, so every point that worked
// before still picks what it did; only outside every laid-out box does a
// grown window count, and then the nearest target takes the touch, so a
// window grown over a neighbour never takes that neighbour's touch.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace pc::game {

struct ChildTarget {
    Rect box;           // as laid out (a picture's bounding box)
    bool counts = true; // still to do
};

// The index in `targets` that `touch` (a working square, or a point as a
// 0 x 0 rectangle) reaches, or -1.
int reachedTarget(const Rect& touch, const std::vector<ChildTarget>& targets);

}  // namespace pc::game
