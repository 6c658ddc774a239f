/*
 * Generates a 32-bit Mersenne twister sequence and maps it to integers and floats. Seeding fills
 * the state and marks it used up, so the first draw regenerates it; range and unit both consume
 * draws from next, so the order of calls shapes the results.
 */
#include "engine/core/random.h"

namespace pc {

void Random::seed_(uint32_t s) {
    seed_value_ = s;
    mt_[0] = s;
    for (int i = 1; i < 624; ++i)
        mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    index_ = 624;
}

void Random::twist() {
    for (int i = 0; i < 624; ++i) {
        uint32_t y = (mt_[i] & 0x80000000u) | (mt_[(i + 1) % 624] & 0x7fffffffu);
        uint32_t v = mt_[(i + 397) % 624] ^ (y >> 1);
        if (y & 1u) v ^= 0x9908b0dfu;
        mt_[i] = v;
    }
    index_ = 0;
}

uint32_t Random::next() {
    if (index_ >= 624) twist();
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

int32_t Random::range(int32_t lo, int32_t hi) {
    if (lo > hi) { int32_t t = lo; lo = hi; hi = t; }
    // Widened to 64 bits so the extremes cannot overflow. For 1 to 6 the span is 6 and the limit
    // 4294967292, so the top four raw values are drawn again.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (span > 0xffffffffull) return static_cast<int32_t>(next());
    // Rejection keeps every value equally likely.
    uint64_t limit = (0x100000000ull / span) * span;
    uint64_t r;
    do { r = next(); } while (r >= limit);
    return static_cast<int32_t>(lo + static_cast<int64_t>(r % span));
}

float Random::unit() {
    // 24 bits fill a float's mantissa exactly, so the result is < 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

Random& sharedRandom() {
    static Random r;
    return r;
}

}  // namespace pc
