// ScrollView: a window onto a larger inner container that the finger drags.
//
// - Direction horizontal, vertical or both; the container starts with its
//   top-left corner at the view's top-left.
// - Clipping: drawing is cut to the view's rectangle (through the
//   renderer's stencil clip), and so are the children's hit tests: a touch
//   outside the rectangle reaches none of them, under any parent scale.
// - A touch reaches the children while it is not a drag: a tap on an item
//   inside lands on the item. Once the finger has moved more than
//   kDragThreshold design units the touch becomes a scroll and the child
//   that had it gets a cancel.
// - With bounce on (the default) the content can be pulled past its ends
//   (at half the finger's speed) and springs back on release; with it off
//   the offset stays within the ends.
// - After release the content keeps the finger's speed and slows down
//   (inertia), stopping at the ends.
// - setContentOffset jumps, or glides there over kAnimatedScrollTime.
#pragma once

#include "engine/ui/hit_test.h"
#include "engine/ui/widget.h"

namespace pc {

class ScrollView : public Widget, public HitClipper {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr float kDragThreshold = 8;
    static constexpr float kBounceBackTime = 0.3f;
    static constexpr float kAnimatedScrollTime = 0.3f;
    // Inertia: speed lost per second as a fraction (exponential decay rate).
    static constexpr float kDeceleration = 4.0f;
    static constexpr float kStopSpeed = 5;  // design units per second

    static Ptr<ScrollView> create(Size viewSize, Direction d = Direction::Vertical);
    ScrollView();
    bool init() override;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaEnabled(bool on) { inertia_ = on; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    // The view's own size is its content size.
    void setContentSize(Size s) override;
    Node* getInnerContainer() const { return container_.get(); }
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    // Children go into the inner container.
    void addChild(const Ptr<Node>& child);
    void addChild(const Ptr<Node>& child, int z);
    void addChild(const Ptr<Node>& child, int z, int tag);
    void addChild(const Ptr<Node>& child, int z, const std::string& name);

    // The inner container's position in the view.
    Vec2 getContentOffset() const;
    void setContentOffset(Vec2 offset, bool animated = false);
    // The offsets the content rests between when nothing pulls it.
    Vec2 minContentOffset() const;
    Vec2 maxContentOffset() const;
    bool isDragging() const { return dragging_; }
    // Still gliding, bouncing back or animating.
    bool isMoving() const { return mode_ != Motion::None; }

    bool clipAccepts(Vec2 world) const override;
    // A child widget's touch, heard before the child acts on it.
    void childTouch(TouchPhase p, Widget* child, Touch* t);

    std::string typeName() const override { return "ScrollView"; }
    void visit(Renderer& r, const Affine& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;
    void onEnter() override;

protected:
    bool onPress(Touch* t) override;
    void onDrag(Touch* t) override;
    void onRelease(Touch* t) override;
    void onCancel(Touch* t) override;

private:
    enum class Motion { None, Inertia, BounceBack, Animate };
    void trackBegin(Touch* t);
    // True once the touch is a scroll.
    bool trackMove(Touch* t);
    void trackEnd();
    Vec2 allowed(Vec2 v) const;
    Vec2 clampOffset(Vec2 o) const;
    bool outOfBounds(Vec2 o) const;
    void startGlide(Vec2 target, float time, Motion m);
    void stepInertia(float dt);
    void stepGlide(float dt);
    void drawClipStencil(Renderer& r, const Affine& world);

    Ptr<Node> container_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true, inertia_ = true, clipping_ = true;
    bool dragging_ = false;
    Ptr<Widget> child_;   // the child that holds the tracked touch
    Ptr<Touch> touch_;    // the touch being tracked
    struct Sample {
        Vec2 delta;
        double t;
    };
    std::vector<Sample> samples_;
    Motion mode_ = Motion::None;
    Vec2 velocity_;
    Vec2 glideFrom_, glideTo_;
    float glideTime_ = 0, glideElapsed_ = 0;
};

}  // namespace pc
