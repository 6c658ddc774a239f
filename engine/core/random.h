// The shared random engine: a 32-bit Mersenne twister written here, with our
// own range mappings, so one seed gives the same game with every compiler and
// standard library (std::uniform_int_distribution is not portable).
#pragma once

#include <cstdint>

namespace pc {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) { seed_(seed); }

    void seed(uint32_t s) { seed_(s); }
    uint32_t seedValue() const { return seed_value_; }

    // One raw 32-bit draw (the standard MT19937 sequence).
    uint32_t next();
    // Uniform integer in [lo, hi], both included; lo > hi are swapped.
    int32_t range(int32_t lo, int32_t hi);
    // Uniform float in [0, 1).
    float unit();
    // Uniform float in [lo, hi).
    float rangef(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    void seed_(uint32_t s);
    void twist();

    uint32_t mt_[624];
    int index_ = 624;
    uint32_t seed_value_ = 5489u;
};

// The one engine the game draws from; --seed (or the clock) seeds it at start.
Random& sharedRandom();

}  // namespace pc
