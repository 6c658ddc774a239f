/*
 * Pure functions that turn linear progress into eased progress; the in-out forms stretch t to
 * twice its range and join two half-height curves at 0.5.
 */
#include "engine/action/easing.h"

#include <cmath>

namespace pc::ease {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float in(float t, float rate) { return std::pow(t, rate); }

float out(float t, float rate) { return std::pow(t, 1 / rate); }

float inOut(float t, float rate) {
    t *= 2;
    // With rate 2, t = 0.25 gives 0.125. The midpoint takes the other branch, where both formulas
    // agree on 0.5.
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

// Dips below 0 first: t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }

float backOut(float t) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}

float backInOut(float t) {
    t *= 2;
    if (t < 1) return t * t * ((kBackInOut + 1) * t - kBackInOut) / 2;
    t -= 2;
    return t * t * ((kBackInOut + 1) * t + kBackInOut) / 2 + 1;
}

float elasticIn(float t, float period) {
    // The formula alone misses 0 at the start by up to 2^-10, so both ends are returned exactly.
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // Now runs from -1 to 1, and its sign picks the half.
    t = t * 2 - 1;
    float s = period / 4;
    float wave = std::sin((t - s) * 2 * kPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * wave;
    return std::pow(2.0f, -10 * t) * wave * 0.5f + 1;
}

}  // namespace pc::ease
