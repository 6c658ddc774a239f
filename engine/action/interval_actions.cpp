/*
 * Actions that change a node's position, scale or rotation over time, plus a plain delay.
 * startWithTarget() reads the node's current state and works out the start and end from it, and
 * update(t) then computes the value for t from those. Because of this a relative action can be
 * replayed from wherever the node is, and the base start must run before a subclass adjusts the
 * end. Clones are built from the creation parameters, not from the progress of a run.
 */
#include "engine/action/interval_actions.h"

#include <cmath>

#include "engine/action/tween.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace pc {

// --- moves and jumps --------------------------------------------------------

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return Ptr<MoveBy>(new MoveBy(duration, delta)); }
Ptr<Action> MoveBy::clone() const { return create(duration_, delta_); }
Ptr<FiniteTimeAction> MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ holds the position this action last wrote. Setting it to the current position
    // keeps the first update() from seeing a move made before the start as a disturbance.
    start_ = previous_ = target->getPosition();
    disturbed_ = false;
}

Vec2 MoveBy::positionAt(float t) const { return start_ + delta_ * t; }

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 now = target_->getPosition();
    // Say a move of (100, 0) from (0, 0) has written (50, 0) and something then shifts the node to
    // (50, 20). The start becomes (0, 20), and t = 0.6 gives (60, 20). This is also how two moves
    // on one node add up.
    if (now != previous_) {
        // Someone else moved the node: carry on from where they put it.
        start_ += now - previous_;
        disturbed_ = true;
    }
    // An undisturbed run with a fixed goal lands on it exactly, free of rounding from start +
    // delta. After a disturbance the goal is shifted by the same amount, so the computed position
    // is used.
    Vec2 p = (t == 1.0f && hasEnd_ && !disturbed_) ? end_ : positionAt(t);
    target_->setPosition(p);
    previous_ = p;
}

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return Ptr<MoveTo>(new MoveTo(duration, position));
}
Ptr<Action> MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The delta is known only now, since it depends on where the node stands. clone() therefore
    // passes end_ rather than delta_.
    delta_ = end_ - start_;
    hasEnd_ = true;
}

Ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    if (jumps < 0) {
        PC_LOGW("JumpBy: %d jumps is negative, moving without hops", jumps);
        jumps = 0;
    }
    return Ptr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}
Ptr<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// The height keeps its sign, so the way back hops upwards too.
Ptr<FiniteTimeAction> JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

Vec2 JumpBy::positionAt(float t) const {
    // Each hop is a parabola of the given height over its share of the time.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Peaks at the full height when frac is 0.5: with 2 jumps and height 40, t = 0.25 gives 40. At
    // t = 1, or with no jumps, frac is 0 and the hop vanishes.
    float hop = height_ * 4 * frac * (1 - frac);
    return start_ + delta_ * t + Vec2(0, hop);
}

Ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    if (jumps < 0) {
        PC_LOGW("JumpTo: %d jumps is negative, moving without hops", jumps);
        jumps = 0;
    }
    return Ptr<JumpTo>(new JumpTo(duration, position, height, jumps));
}
Ptr<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
    hasEnd_ = true;
}

// --- scale ------------------------------------------------------------------

Ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return Ptr<ScaleTo>(new ScaleTo(duration, sx, sy));
}
Ptr<Action> ScaleTo::clone() const { return create(duration_, sx_, sy_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The ends are kept apart from sx_ and sy_ so that ScaleBy can replace them and still have its
    // factors for clone() and reverse().
    endX_ = sx_;
    endY_ = sy_;
}

void ScaleTo::update(float t) {
    // Writes the scale outright, so a change made by others during the run is overwritten, unlike
    // in MoveBy.
    if (target_) target_->setScale(tween::lerp(startX_, endX_, t), tween::lerp(startY_, endY_, t));
}

Ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return Ptr<ScaleBy>(new ScaleBy(duration, sx, sy));
}
Ptr<Action> ScaleBy::clone() const { return create(duration_, sx_, sy_); }

Ptr<FiniteTimeAction> ScaleBy::reverse() const {
    // Guards the divisions below. A Sequence holding such a child has no reverse either.
    if (sx_ == 0 || sy_ == 0) {
        PC_LOGW("ScaleBy: a factor of zero has no reverse");
        return nullptr;
    }
    return create(duration_, 1 / sx_, 1 / sy_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Starting from 2 with a factor of 1.5 ends at 3; the reverse, with 1 / 1.5, goes back to 2.
    endX_ = startX_ * sx_;
    endY_ = startY_ * sy_;
}

// --- rotations --------------------------------------------------------------

float Rotation::angle() const { return axis_ == Axis::Z ? target_->getRotation() : target_->getRotation3DX(); }

void Rotation::setAngle(float a) {
    if (axis_ == Axis::Z)
        target_->setRotation(a);
    else
        target_->setRotation3DX(a);
}

void Rotation::update(float t) {
    if (target_) setAngle(tween::lerp(from_, to_, t));
}

Ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return Ptr<RotateTo>(new RotateTo(duration, Axis::Z, degrees));
}
Ptr<Action> RotateTo::clone() const { return create(duration_, degrees_); }

void RotateTo::startWithTarget(Node* target) {
    // Has to come first, because angle() reads the target without a null check.
    Rotation::startWithTarget(target);
    // Turn the short way; start from the angle equal to the current one that
    // lies within half a turn of the goal, so the end is the goal itself.
    float diff = std::fmod(degrees_ - angle(), 360.0f);
    // fmod leaves diff strictly between -360 and 360, so one correction is enough to bring it into
    // (-180, 180]. From 350 to 10, diff goes from -340 to 20 and the turn runs from -10 to 10.
    if (diff > 180) diff -= 360;
    if (diff <= -180) diff += 360;  // half a turn always goes clockwise
    to_ = degrees_;
    from_ = degrees_ - diff;
}

Ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return Ptr<RotateBy>(new RotateBy(duration, Axis::Z, degrees));
}
Ptr<Action> RotateBy::clone() const { return create(duration_, degrees_); }
Ptr<FiniteTimeAction> RotateBy::reverse() const { return create(duration_, -degrees_); }

void RotateBy::startWithTarget(Node* target) {
    Rotation::startWithTarget(target);
    from_ = angle();
    // Not wrapped, so 720 degrees makes two full turns.
    to_ = from_ + degrees_;
}

Ptr<RotateXTo> RotateXTo::create(float duration, float degrees) {
    return Ptr<RotateXTo>(new RotateXTo(duration, degrees));
}
Ptr<Action> RotateXTo::clone() const { return create(duration_, degrees_); }

Ptr<RotateXBy> RotateXBy::create(float duration, float degrees) {
    return Ptr<RotateXBy>(new RotateXBy(duration, degrees));
}
Ptr<Action> RotateXBy::clone() const { return create(duration_, degrees_); }
// create here is RotateXBy::create, so the reverse keeps its kind; RotateBy::create would fix the
// axis to Z.
Ptr<FiniteTimeAction> RotateXBy::reverse() const { return create(duration_, -degrees_); }

// --- delay ------------------------------------------------------------------

Ptr<DelayTime> DelayTime::create(float duration) { return Ptr<DelayTime>(new DelayTime(duration)); }
Ptr<Action> DelayTime::clone() const { return create(duration_); }
// A pause is the same in both directions, so a reversed sequence keeps its gaps.
Ptr<FiniteTimeAction> DelayTime::reverse() const { return create(duration_); }

}  // namespace pc
