#include "engine/platform/fixed_step.h"

#include <algorithm>

namespace pc {

FixedStepper::FixedStepper(double step, int maxSteps)
    : step_(step > 0 ? step : kFrameSeconds), maxSteps_(std::max(1, maxSteps)) {}

int FixedStepper::advance(double elapsed) {
    owed_ += std::max(0.0, elapsed);
    // A tiny tolerance so 1/60 s of wall time measured as 0.0166666 still
    // gives its step.
    int steps = static_cast<int>((owed_ + 1e-9) / step_);
    if (steps > maxSteps_) {
        owed_ = 0;
        return maxSteps_;
    }
    owed_ = std::max(0.0, owed_ - steps * step_);
    return steps;
}

}  // namespace pc
