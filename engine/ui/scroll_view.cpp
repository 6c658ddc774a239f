/*
 * Turns touches into movement of an inner container and keeps it moving after release. Touches
 * come from the view's own handlers or from child widgets through childTouch(), and both feed
 * trackBegin(), trackMove() and trackEnd(). A release may set mode_, and update() then moves the
 * container by inertia or along a glide until mode_ is None again. The container's position is
 * itself the scroll offset, with no second copy to keep in step.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/draw_types.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/stage.h"

namespace pc {
namespace {
// Release speed is measured over the last moves within this span.
constexpr double kVelocityWindow = 0.1;
// Inertia past an end with bounce on slows down this much faster.
constexpr float kOvershootDamping = 20;

// Without a stage the samples and the release all get time 0, so every sample counts towards the
// release speed.
double now() { return Stage::current() ? Stage::current()->time() : 0.0; }
}  // namespace

ScrollView::ScrollView() = default;

Ptr<ScrollView> ScrollView::create(Size viewSize, Direction d) {
    Ptr<ScrollView> sv = createNode<ScrollView>();
    sv->setDirection(d);
    // The view size goes first, because setInnerContainerSize() uses it as the lower limit for the
    // container.
    sv->setContentSize(viewSize);
    sv->setInnerContainerSize(viewSize);
    return sv;
}

bool ScrollView::init() {
    container_ = Node::create();
    // Node's version is named because this class's addChild() would put the container into itself.
    Node::addChild(container_);
    return true;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    // Resizing puts the content back at its top-left, dropping the current offset. The check
    // covers a call made before init().
    if (container_) container_->setPosition(Vec2(0, minContentOffset().y));
}

void ScrollView::setInnerContainerSize(Size s) {
    Size v = getContentSize();
    // The container is never smaller than the view.
    container_->setContentSize(Size(std::max(s.width, v.width), std::max(s.height, v.height)));
    container_->setPosition(Vec2(0, minContentOffset().y));
}

Size ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::addChild(const Ptr<Node>& c) { container_->addChild(c); }
void ScrollView::addChild(const Ptr<Node>& c, int z) { container_->addChild(c, z); }
void ScrollView::addChild(const Ptr<Node>& c, int z, int tag) { container_->addChild(c, z, tag); }
void ScrollView::addChild(const Ptr<Node>& c, int z, const std::string& n) { container_->addChild(c, z, n); }

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

// The y range is negative because offset 0 shows the bottom of the content. A view 100 high over a
// container 300 high gives -200 (top) to 0 (bottom). If the view later grows to 400, both ends
// become 100 and the content stays pinned to the top.
Vec2 ScrollView::minContentOffset() const {
    Size v = getContentSize();
    Size in = container_ ? container_->getContentSize() : v;
    return {std::min(0.f, v.width - in.width), v.height - in.height};
}

Vec2 ScrollView::maxContentOffset() const { return {0, std::max(0.f, minContentOffset().y)}; }

Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 lo = minContentOffset(), hi = maxContentOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

bool ScrollView::outOfBounds(Vec2 o) const { return clampOffset(o) != o; }

Vec2 ScrollView::allowed(Vec2 v) const {
    if (direction_ == Direction::Horizontal) return {v.x, 0};
    if (direction_ == Direction::Vertical) return {0, v.y};
    return v;
}

// The offset is used as given, without clamping. A jump also stops any inertia or glide, which
// would otherwise move the container again on the next update.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        startGlide(offset, kAnimatedScrollTime, Motion::Animate);
        return;
    }
    mode_ = Motion::None;
    container_->setPosition(offset);
}

bool ScrollView::clipAccepts(Vec2 world) const { return !clipping_ || insideContent(this, world); }

// --- touches ----------------------------------------------------------------

bool ScrollView::onPress(Touch* t) {
    trackBegin(t);
    return true;
}

void ScrollView::onDrag(Touch* t) {
    if (touch_.get() == t) trackMove(t);
}

void ScrollView::onRelease(Touch* t) {
    if (touch_.get() == t) trackEnd();
}

// A cancelled drag may have left the content past an end, so it finishes like a release and
// springs back.
void ScrollView::onCancel(Touch* t) { onRelease(t); }

void ScrollView::childTouch(TouchPhase p, Widget* child, Touch* t) {
    if (p == TouchPhase::Began) {
        trackBegin(t);
        // Set after trackBegin(), which clears child_.
        child_ = child;
        return;
    }
    if (touch_.get() != t) return;
    if (p != TouchPhase::Moved) {
        trackEnd();
        return;
    }
    bool wasDragging = dragging_;
    // Only the move that turns the touch into a drag cancels the child. The child's widget goes on
    // forwarding the touch after that, so later moves still arrive here.
    if (trackMove(t) && !wasDragging && child_) {
        Ptr<Widget> c = child_;
        child_ = nullptr;
        c->cancelTouch();
    }
}

// Setting mode_ to None lets a finger catch content that is still moving.
void ScrollView::trackBegin(Touch* t) {
    touch_ = t;
    child_ = nullptr;
    dragging_ = false;
    samples_.clear();
    mode_ = Motion::None;
}

bool ScrollView::trackMove(Touch* t) {
    // In the view's own space, so a scaled or rotated parent scrolls true.
    Vec2 here = convertToNodeSpace(t->getLocation());
    Vec2 delta = allowed(here - convertToNodeSpace(t->getPreviousLocation()));
    if (!dragging_) {
        // The threshold uses the total travel along the allowed directions, so a sideways move
        // never starts a vertical scroll. Travel before that point is not made up: with two moves
        // of 5, the first is ignored, the second brings the total to 10, past 8, and the content
        // moves by 5.
        Vec2 moved = allowed(t->getLocation() - t->getStartLocation());
        if (moved.length() <= kDragThreshold) return false;
        dragging_ = true;
    }
    Vec2 o = getContentOffset();
    Vec2 next = o + delta;
    // The whole step is halved once it would cross an end: from -4 with a delta of 10, next would
    // be 6 past an end at 0, so the content goes to 1.
    if (outOfBounds(next)) {
        // Pulled past an end: half speed with bounce, not at all without.
        next = bounce_ ? o + delta * 0.5f : clampOffset(next);
    }
    container_->setPosition(next);
    samples_.push_back({delta, now()});
    return true;
}

void ScrollView::trackEnd() {
    bool wasDragging = dragging_;
    touch_ = nullptr;
    child_ = nullptr;
    dragging_ = false;
    if (!wasDragging) return;
    Vec2 o = getContentOffset();
    if (outOfBounds(o)) {
        startGlide(clampOffset(o), kBounceBackTime, Motion::BounceBack);
        return;
    }
    double t = now();
    // Release speed is the recent travel divided by its time. A finger that rests longer than
    // kVelocityWindow before lifting leaves no recent sample, so the speed is 0 and no inertia
    // starts. kFrameSeconds is added because a lone sample taken at the release time would
    // otherwise give a span of zero.
    Vec2 sum;
    double first = t;
    for (const Sample& s : samples_)
        if (s.t >= t - kVelocityWindow) {
            sum += s.delta;
            first = std::min(first, s.t);
        }
    double span = t - first + kFrameSeconds;
    velocity_ = sum / static_cast<float>(span);
    samples_.clear();
    if (inertia_ && velocity_.length() > kStopSpeed) mode_ = Motion::Inertia;
}

// --- motion -----------------------------------------------------------------

void ScrollView::startGlide(Vec2 target, float time, Motion m) {
    glideFrom_ = getContentOffset();
    glideTo_ = target;
    glideTime_ = time;
    glideElapsed_ = 0;
    mode_ = m;
}

void ScrollView::update(float dt) {
    if (mode_ == Motion::Inertia) stepInertia(dt);
    else if (mode_ == Motion::BounceBack || mode_ == Motion::Animate) stepGlide(dt);
}

// The exponential decay makes the slowdown independent of the frame rate: at rate 4, 0.25 s leaves
// about 37% of the speed, in however many steps.
void ScrollView::stepInertia(float dt) {
    Vec2 next = getContentOffset() + velocity_ * dt;
    bool out = outOfBounds(next);
    if (out && !bounce_) {
        container_->setPosition(clampOffset(next));
        mode_ = Motion::None;
        return;
    }
    container_->setPosition(next);
    velocity_ = velocity_ * std::exp(-(out ? kOvershootDamping : kDeceleration) * dt);
    if (velocity_.length() > kStopSpeed) return;
    // Cleared before startGlide(), which sets mode_ to BounceBack when the content has come to
    // rest past an end.
    mode_ = Motion::None;
    if (out) startGlide(clampOffset(next), kBounceBackTime, Motion::BounceBack);
}

void ScrollView::stepGlide(float dt) {
    glideElapsed_ += dt;
    // A glide with no duration goes straight to its target. Otherwise the easing front-loads the
    // travel: at p = 0.5 the content has covered 0.75 of the way.
    float p = glideTime_ > 0 ? std::min(1.f, glideElapsed_ / glideTime_) : 1.f;
    float eased = 1 - (1 - p) * (1 - p);  // ease out
    container_->setPosition(glideFrom_ + (glideTo_ - glideFrom_) * eased);
    if (p >= 1) {
        // Sets the exact target, free of rounding from the interpolation.
        container_->setPosition(glideTo_);
        mode_ = Motion::None;
    }
}

// --- drawing ----------------------------------------------------------------

void ScrollView::drawClipStencil(Renderer& r, const Affine& world) {
    Size s = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Transforming each corner keeps the clip shape right for a rotated or scaled view.
        Vec2 p = world.apply(corners[i]);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].color = Color4B(255, 255, 255, 255);
        v[i].u = v[i].v = 0.5f;
    }
    static const uint16_t idx[6] = {0, 1, 2, 2, 3, 0};
    // Drawn with the shared white texture: the renderer draws only textured
    // triangles, and the stencil needs every pixel of the view.
    DrawState state{TextureCache::shared().white().get(), BlendFunc::normal(), nullptr, nullptr};
    r.drawTriangles(state, v, 4, idx, 6, getGlobalZOrder());
}

void ScrollView::visit(Renderer& r, const Affine& parentTransform, uint32_t parentFlags) {
    if (!isVisible() || !clipping_ || r.isNull()) {
        Node::visit(r, parentTransform, parentFlags);
        return;
    }
    r.beginClip(false, 1.0f);
    // The order matters: the shape drawn before endStencil() is the mask for the node pass that
    // follows, and endClip() closes what beginClip() opened.
    drawClipStencil(r, parentTransform * getNodeToParentTransform());
    r.endStencil();
    Node::visit(r, parentTransform, parentFlags);
    r.endClip();
}

}  // namespace pc
