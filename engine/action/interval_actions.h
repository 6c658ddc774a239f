// Interval actions on a node's geometry, and the plain delay.
//
// MoveTo/MoveBy, JumpTo/JumpBy (hops of a height along the way), ScaleTo/
// ScaleBy (uniform or separate x and y), RotateTo/RotateBy (degrees
// clockwise), RotateXTo/RotateXBy (about the x axis), DelayTime.
//
// Moves and jumps add up: when something else moves the node meanwhile (a
// second move in a spawn, a drag), the action carries on from there. A "To"
// action that nothing disturbed ends on its end value exactly. Rotating to an
// angle turns the short way round and ends on the angle asked for.
#pragma once

#include "engine/action/action.h"
#include "engine/core/math.h"

namespace pc {

class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    // The position at normalised time t, from start_ (a jump adds its hop).
    virtual Vec2 positionAt(float t) const;
    Vec2 delta_;
    Vec2 start_, previous_;
    // Set by "To" actions: where an undisturbed run ends, exactly.
    bool hasEnd_ = false;
    Vec2 end_;
    bool disturbed_ = false;
};

class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}) { end_ = position; }
};

class JumpBy : public MoveBy {
public:
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : MoveBy(duration, delta), height_(height), jumps_(jumps) {}
    Vec2 positionAt(float t) const override;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps) : JumpBy(duration, {}, height, jumps) {
        end_ = position;
    }
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static Ptr<ScaleTo> create(float duration, float sx, float sy);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), sx_(sx), sy_(sy) {}
    float sx_, sy_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
    static Ptr<ScaleBy> create(float duration, float sx, float sy);
    Ptr<Action> clone() const override;
    // Null (with a log line) for a factor of zero, which has no inverse.
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
};

// Shared by the four rotations: which angle of the node they turn.
class Rotation : public ActionInterval {
public:
    enum class Axis { Z, X };
    void update(float t) override;

protected:
    Rotation(float duration, Axis axis, float degrees) : ActionInterval(duration), axis_(axis), degrees_(degrees) {}
    float angle() const;
    void setAngle(float a);
    Axis axis_;
    float degrees_;
    float from_ = 0, to_ = 0;
};

class RotateTo : public Rotation {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

protected:
    RotateTo(float duration, Axis axis, float degrees) : Rotation(duration, axis, degrees) {}
};

class RotateBy : public Rotation {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    RotateBy(float duration, Axis axis, float degrees) : Rotation(duration, axis, degrees) {}
};

class RotateXTo : public RotateTo {
public:
    static Ptr<RotateXTo> create(float duration, float degrees);
    Ptr<Action> clone() const override;

private:
    RotateXTo(float duration, float degrees) : RotateTo(duration, Axis::X, degrees) {}
};

class RotateXBy : public RotateBy {
public:
    static Ptr<RotateXBy> create(float duration, float degrees);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    RotateXBy(float duration, float degrees) : RotateBy(duration, Axis::X, degrees) {}
};

// Waits; counts as a running action, which screens use as a lock.
class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<FiniteTimeAction> reverse() const override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace pc
