// A window of half the design size, for the tests that show an activity's
// design points going through the design factors: in it every laid-out
// point lands at half its design value.
#pragma once

#include "engine/core/math.h"

namespace pc::test {

constexpr Size kHalfDesign{384, 512};

inline Vec2 half(Vec2 p) { return Vec2(p.x * 0.5f, p.y * 0.5f); }

}  // namespace pc::test
