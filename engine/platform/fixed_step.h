// Fixed steps that catch up with the wall clock: the desktop loop feeds it
// the wall time that passed and runs the number of 1/60 s steps it returns.
// At most `maxSteps` run per drawn frame; time beyond that is dropped, so a
// stall (a debugger, a dragged window) never replays seconds of game.
#pragma once

#include "engine/core/clock.h"

namespace pc {

class FixedStepper {
public:
    static constexpr int kDefaultMaxSteps = 4;
    explicit FixedStepper(double step = kFrameSeconds, int maxSteps = kDefaultMaxSteps);

    // Steps to run for `elapsed` seconds of wall time (negative counts as 0).
    int advance(double elapsed);
    // Forget the time owed (coming back from the background).
    void reset() { owed_ = 0; }
    // Wall time not yet turned into a step, in [0, step).
    double owed() const { return owed_; }
    double step() const { return step_; }
    int maxSteps() const { return maxSteps_; }

private:
    double step_;
    int maxSteps_;
    double owed_ = 0;
};

}  // namespace pc
