// The grown-up gate: what stands in front of anything that would take the
// player out of the game (a store page, a web link). A small child cannot
// pass it by tapping: a finger has to stay down on it for three seconds
// without a break. Letting go earlier, or a second finger, starts again.
// Passed once, it stays passed; the caller then leaves.
#pragma once

namespace pc::cli {

class GrownUpGate {
public:
    static constexpr double kHoldSeconds = 3.0;

    // Times are the caller's clock, in seconds.
    void press(double t);
    void release(double t);
    // Called as time passes; true once the hold has lasted long enough.
    bool update(double t);

    bool passed() const { return passed_; }
    bool held() const { return down_; }
    // How far the hold has got, 0..1 (for a ring that fills).
    double progress(double t) const;

private:
    bool down_ = false;
    bool passed_ = false;
    double since_ = 0;
};

}  // namespace pc::cli
