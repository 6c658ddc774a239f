// Easing curves: maps of normalised time t in [0, 1] that start at 0 and end
// at 1. Back curves overshoot (1.70158, and 1.70158 * 1.525 for in-out);
// elastic curves ring with the given period.
#pragma once

namespace pc::ease {

float in(float t, float rate);     // t^rate
float out(float t, float rate);    // t^(1/rate)
float inOut(float t, float rate);  // in for the first half, out for the second
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace pc::ease
