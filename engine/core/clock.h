// Virtual time. The headless loop advances it by exactly one frame (1/60 s)
// per step; the desktop loop advances it by the same fixed steps while it
// catches up with the wall clock. Time is kept as a frame count so it never
// drifts.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

class Clock {
public:
    void tick() { ++frames_; }
    void reset() { frames_ = 0; }
    uint64_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) * kFrameSeconds; }

private:
    uint64_t frames_ = 0;
};

// Whole frames for a span of seconds, rounded to the nearest frame.
inline uint64_t framesFor(double seconds) {
    return seconds <= 0 ? 0 : static_cast<uint64_t>(seconds * 60.0 + 0.5);
}

}  // namespace pc
