#include "tools/puppycare/grown_up_gate.h"

#include <algorithm>

namespace pc::cli {

void GrownUpGate::press(double t) {
    if (passed_) return;
    // A second finger is a child's tap, not a grown-up's hold: start again.
    down_ = !down_;
    since_ = t;
}

void GrownUpGate::release(double t) {
    if (passed_ || !down_) return;
    update(t);
    down_ = false;
}

bool GrownUpGate::update(double t) {
    if (!passed_ && down_ && t - since_ + 1e-9 >= kHoldSeconds) passed_ = true;
    return passed_;
}

double GrownUpGate::progress(double t) const {
    if (passed_) return 1;
    if (!down_) return 0;
    return std::clamp((t - since_) / kHoldSeconds, 0.0, 1.0);
}

}  // namespace pc::cli
