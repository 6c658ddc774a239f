#include "engine/action/action.h"

#include <algorithm>

#include "engine/core/log.h"

namespace pc {

void Action::startWithTarget(Node* target) {
    ++runs_;
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

ActionInterval::ActionInterval(float duration) {
    if (!(duration >= 0)) {
        PC_LOGW("action: duration %g is not a time, using 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
        double left = elapsed_ - std::max(0.0, static_cast<double>(duration_));
        elapsed_ = duration_;
        done_ = true;
        update(1.0f);
        return left;
    }
    // A child reached with a hair less than nothing left starts at zero.
    update(static_cast<float>(std::max(0.0, elapsed_) / duration_));
    return 0;
}

bool ActionInterval::isDone() const { return done_; }

void ActionInterval::finish() {
    if (done_) return;
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double dt) {
    if (done_) return dt;
    // Done before the call: a call-back that restarts this very action
    // leaves it ready to run again on the next frame.
    done_ = true;
    update(1.0f);
    return dt;
}

}  // namespace pc
