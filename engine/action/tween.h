// Small helpers the tweening actions share: interpolation that lands exactly
// on the end value (screens compare end positions exactly) and clamping to
// the 0..255 colour range (eased curves overshoot).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace pc::tween {

inline float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

inline uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace pc::tween
