// Every point an activity is laid out with is a design point (768 x 1024,
// origin bottom-left) carried into window units through this one path. The
// factors are 1 while the window is the design size, so a point used raw
// looks right until the day they are not: go through `design` always.
#pragma once

#include "engine/core/math.h"

namespace pc::game {

// A design point in window units (POSX, POSY). A shift added to a point in
// window units goes through here too where it is laid out in design units.
Vec2 design(Vec2 p);
// A design rectangle: its origin carried like a point, its size as laid out
// (the activities' hit rectangles keep their size in every window).
Rect design(Rect r);
// A region of the picture (a floor, a board): origin and size both carried,
// so it stays on the same part of the picture in every window.
Rect designRegion(Rect r);

}  // namespace pc::game
