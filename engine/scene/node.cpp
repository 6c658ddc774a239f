/*
 * Keeps the scene tree and what hangs on it. A node owns its children through Ptr, while parent_
 * only points back, so linking and unlinking must change both sides. Geometry setters just mark
 * the cached transform dirty, and it is rebuilt when next asked for; opacity and colour are
 * instead pushed down the tree at once. Actions, schedules and listeners live in the current Stage
 * under the node's address, and those calls do nothing without a Stage. onEnter() and onExit()
 * carry the running state down the tree and resume or pause that work.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace pc {
namespace {
// One rising counter for all nodes; it orders siblings that have the same z.
uint32_t g_arrival = 0;
}

Ptr<Node> Node::create() { return createNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children go first: they may still refer to this node as their parent.
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
    // The Stage's entries are keyed by this address, so they must go before the node does. At
    // shutdown the Stage may already be gone.
    if (Stage* s = Stage::current()) {
        s->actions().removeAllActionsFromTarget(this);
        s->scheduler().unscheduleAllForTarget(this);
        s->events().removeListenersForNode(this);
    }
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    size_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setRotation3DX(float degrees) {
    rotation3DX_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

// The cache depends on this node's own fields only, so moving a parent does not make it dirty. The
// returned reference is to the cache itself and changes with the next rebuild.
const Affine& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 ap = getAnchorPointInPoints();
    // Clockwise rotation with y up.
    float rad = degreesToRadians(rotation_);
    float cr = std::cos(rad), sr = std::sin(rad);
    Affine rot{cr, -sr, sr, cr, 0, 0};
    Affine skew{1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
    // A turn about the x axis under an orthographic view squashes the height.
    float squash = rotation3DX_ == 0 ? 1.f : std::cos(degreesToRadians(rotation3DX_));
    Affine scale = Affine::scaling(scaleX_, scaleY_ * squash);
    // When the anchor is ignored, adding ap here offsets the final shift by -ap. With ap (50, 25)
    // and position (0, 0), an unturned, unscaled node has its corner at (0, 0); otherwise the
    // corner would be at (-50, -25).
    Vec2 at = ignoreAnchor_ ? position_ + ap : position_;
    // Read from right to left: the anchor point moves to the origin, the node is scaled, skewed
    // and rotated about it, then put in place. Another order would move the pivot or shear the
    // rotation.
    transform_ = Affine::translation(at.x, at.y) * rot * skew * scale * Affine::translation(-ap.x, -ap.y);
    transformDirty_ = false;
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first.
    // The product is not cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
// The AR variants measure from the anchor point instead of the content rectangle's origin.
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* t) const { return convertToNodeSpace(t->getLocation()); }

// Covers the node's own content rectangle; children that reach beyond it are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

// --- order ------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // The parent must learn of the change to sort again. This also renews the arrival number, so
    // the node goes behind its equals in z order even when z stays the same.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

// --- look -------------------------------------------------------------------

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    // A parent counts only while it cascades; otherwise 255 leaves the node's own opacity
    // unchanged.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    updateColor();
    if (cascadeOpacity_)
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(Color3B c) {
    color_ = c;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B pc) {
    // Each channel is scaled like opacity: 200 under a parent channel of 128 gives 100.
    displayedColor_ = {static_cast<uint8_t>(color_.r * pc.r / 255), static_cast<uint8_t>(color_.g * pc.g / 255),
                       static_cast<uint8_t>(color_.b * pc.b / 255)};
    updateColor();
    if (cascadeColor_)
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Switching off passes 255 down, which takes this node's share out of the children again.
    for (auto& c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (auto& c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
}

// --- children ---------------------------------------------------------------

void Node::addChild(const Ptr<Node>& child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(const Ptr<Node>& child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, z);
}

void Node::addChild(const Ptr<Node>& child, int z, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, z);
}

void Node::addChild(const Ptr<Node>& child, int z) {
    if (!child) return;
    if (child->parent_) {
        PC_LOGW("addChild: node already has a parent; ignored");
        return;
    }
    insertChild(child, z);
    // Entered only after linking, because onEnter() finds the scene through parent_.
    if (running_) child->onEnter();
}

// The linking shared by addChild() and reparent(). It leaves the running state alone; the callers
// settle that afterwards.
void Node::insertChild(const Ptr<Node>& child, int z) {
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    // Sorting is put off until sortChildren(), so adding many children costs one sort.
    childrenSorted_ = false;
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
}

void Node::detachChild(size_t index, bool cleanup) {
    Ptr<Node> child = children_[index];  // keep it alive through onExit
    // Exit and cleanup run while parent_ is still set, so overrides can still reach the parent and
    // the scene.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr<Node>> old;
    // The list is emptied first, so callbacks that add or remove children do not disturb the loop,
    // and a child added by one of them stays.
    old.swap(children_);
    for (auto& c : old) {
        if (running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, in which case this node is destroyed during the call
    // and must not be used after it.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reparent(Node* newParent, int z) {
    if (!newParent || newParent == parent_) return;
    // Erasing the node from its old parent could release the last reference, so one is held until
    // the move is done.
    Ptr<Node> self(this);
    // Remembered before the move: between two running parents neither onExit() nor onEnter() is
    // called, so the node's actions go on without a break.
    bool wasRunning = running_;
    if (parent_) {
        auto& sib = parent_->children_;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == this) {
                sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        parent_ = nullptr;
    }
    newParent->insertChild(self, z);
    // Running state follows the new parent; actions and schedules stay.
    if (wasRunning && !newParent->running_) onExit();
    if (!wasRunning && newParent->running_) onEnter();
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    childrenSorted_ = false;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    // Lower z comes first, then earlier arrival. Children with (z, arrival) of (1, 5), (0, 9) and
    // (1, 7) end up as (0, 9), (1, 5), (1, 7).
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a subtree that has not been added to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(const Ptr<Action>& action) {
    Stage* s = Stage::current();
    if (!action || !s) return nullptr;
    // On a node that is paused or off stage the action is added paused; resume(), which onEnter()
    // calls unless the scene is covered, sets it going.
    s->actions().addAction(action, this, paused_ || !running_);
    return action.get();
}

void Node::stopAllActions() {
    if (Stage* s = Stage::current()) s->actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    if (Stage* s = Stage::current()) s->actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    if (Stage* s = Stage::current()) s->actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    if (Stage* s = Stage::current()) s->actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    Stage* s = Stage::current();
    return s ? s->actions().getActionByTag(tag, this) : nullptr;
}
size_t Node::getNumberOfRunningActions() const {
    Stage* s = Stage::current();
    return s ? s->actions().getNumberOfRunningActionsInTarget(this) : 0;
}

// --- schedules --------------------------------------------------------------

void Node::schedule(ScheduleFn fn, const std::string& key, float interval, uint32_t repeat, float delay) {
    if (Stage* s = Stage::current())
        s->scheduler().schedule(std::move(fn), this, key, interval, repeat, delay, paused_ || !running_);
}
void Node::scheduleOnce(ScheduleFn fn, const std::string& key, float delay) {
    schedule(std::move(fn), key, 0, 0, delay);
}
void Node::unschedule(const std::string& key) {
    if (Stage* s = Stage::current()) s->scheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    Stage* s = Stage::current();
    return s && s->scheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    if (Stage* s = Stage::current()) s->scheduler().unscheduleAllForTarget(this);
}
void Node::scheduleUpdate() {
    if (Stage* s = Stage::current()) s->scheduler().scheduleUpdate(this, paused_ || !running_);
}
void Node::unscheduleUpdate() {
    if (Stage* s = Stage::current()) s->scheduler().unscheduleUpdate(this);
}
void Node::update(float) {}

// --- life cycle -------------------------------------------------------------

void Node::pause() {
    // Stored even without a Stage, because runAction() and the schedule calls read it to decide
    // how new work starts.
    paused_ = true;
    if (Stage* s = Stage::current()) {
        s->actions().pauseTarget(this);
        s->scheduler().pauseTarget(this);
        s->events().dropClaimsForNode(this);
    }
}

void Node::resume() {
    // Pauses are not counted: one resume() undoes several pause() calls.
    paused_ = false;
    if (Stage* s = Stage::current()) {
        s->actions().resumeTarget(this);
        s->scheduler().resumeTarget(this);
    }
}

void Node::pauseRecursive() {
    pause();
    for (auto& c : children_) c->pauseRecursive();
}

void Node::resumeRecursive() {
    resume();
    for (auto& c : children_) c->resumeRecursive();
}

void Node::onEnter() {
    // Set before the children are visited, so a child added from a callback is entered by
    // addChild() at once and the loop below skips it.
    running_ = true;
    Scene* scene = getScene();
    // Under a covered scene the node enters paused. Otherwise entering resumes it, even if pause()
    // was called on it while it was off stage.
    if (scene && scene->isCovered())
        pause();
    else
        resume();
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Ptr<Node>> kids = children_;
    // Skips a child that a sibling has removed or already entered in the meantime; the copied Ptrs
    // keep such children alive during the loop.
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // Actions and schedules stop while off stage and start again on entry.
    pause();
    running_ = false;
    std::vector<Ptr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->running_) c->onExit();
}

// onExit() only pauses; this removes the work for good, in the whole subtree. A child removed with
// cleanup off keeps its actions and schedules and can continue them when added again.
void Node::cleanup() {
    if (Stage* s = Stage::current()) {
        s->actions().removeAllActionsFromTarget(this);
        s->scheduler().unscheduleAllForTarget(this);
        s->events().removeListenersForNode(this);
    }
    std::vector<Ptr<Node>> kids = children_;
    for (auto& c : kids) c->cleanup();
}

}  // namespace pc
