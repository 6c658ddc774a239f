// Node: the element of the scene graph.
//
// A node has a position in its parent's space, an anchor (its pivot and the
// point that sits on the position), a content size, separate x/y scale
// (negative flips), a clockwise rotation in degrees, skew, a 3D rotation
// about the x axis (drawn as a squash of its height by cos(angle)), a local
// z order (stable for equal z), a global z order, tag (-1 by default), name,
// visibility, opacity 0..255 and colour. Opacity and colour cascade to the
// children when cascading is on (layers, sprites and labels turn it on).
//
// Ownership: a parent owns its children through Ptr. Removing a child with
// clean-up (the default) stops its actions, schedules and listeners at once;
// removing it without clean-up keeps them, so a node can be re-parented in
// one call (reparent()). A destroyed node leaves nothing behind in the
// stage's managers, so nothing ever runs on a released node.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pc {

class Action;
class Scene;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static Ptr<Node> create();
    ~Node() override;

    // --- geometry -----------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position places the bottom-left corner; the anchor is
    // still the pivot for scale and rotation (layers work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Rotation about the x axis, in degrees (a card turning over vertically).
    void setRotation3DX(float degrees);
    float getRotation3DX() const { return rotation3DX_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // --- order, identity ----------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- look ---------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recompute the displayed values from the parent's; subclasses that draw
    // hook updateColor() to refresh what they draw with.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

    // --- transforms ---------------------------------------------------------
    const Affine& getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, with the anchor point as the origin of node space.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* t) const;
    // The content rectangle carried into the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle carried into world (design) space.
    Rect getWorldBoundingBox() const;

    // --- children -----------------------------------------------------------
    void addChild(const Ptr<Node>& child);
    void addChild(const Ptr<Node>& child, int z);
    void addChild(const Ptr<Node>& child, int z, int tag);
    void addChild(const Ptr<Node>& child, int z, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Move to another parent in one call, keeping actions, schedules and
    // listeners (and the node itself) alive.
    void reparent(Node* newParent, int z);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Children sorted by local z, equal z in the order they were added.
    void sortChildren();
    Scene* getScene() const;

    // --- actions ------------------------------------------------------------
    Action* runAction(const Ptr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Running actions on this node, delays included (screens use it as a lock).
    size_t getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------
    using ScheduleFn = std::function<void(float)>;
    static constexpr uint32_t kRepeatForever = 0xffffffffu;
    // Calls fn every `interval` seconds (0 = every frame), first after `delay`
    // if it is positive; `repeat` further calls after the first
    // (kRepeatForever for endless). Scheduling an existing key again only
    // changes its interval.
    void schedule(ScheduleFn fn, const std::string& key, float interval = 0,
                  uint32_t repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(ScheduleFn fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame update(dt), after the scheduled calls of the frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- life cycle ---------------------------------------------------------
    // Pause stops this node's actions, schedules and listeners (not its
    // children's); resume starts them again where they were.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }
    void pauseRecursive();
    void resumeRecursive();
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ------------------------------------------------------------
    // Visit draws this node and its subtree in order: children of negative z,
    // the node, the rest. Subclasses that draw override draw().
    virtual void visit(Renderer& r, const Affine& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer& r, const Affine& transform, uint32_t flags);
    // Every node of the subtree in draw order (global z applied), for touch
    // priority and tests.
    void collectDrawOrder(std::vector<Node*>& out);

    // --- reporting ----------------------------------------------------------
    // The type reported by the state dump: "Node", "Sprite", or a screen's class.
    virtual std::string typeName() const { return "Node"; }
    // The picture or frame name, for drawn nodes.
    virtual std::string resourceName() const { return {}; }
    uint32_t orderOfArrival() const { return arrival_; }

    Node();
    // Builds the node's content; create() returns null when it fails.
    virtual bool init() { return true; }

protected:
    void markTransformDirty() { transformDirty_ = true; }
    // Hook for subclasses that draw: displayed opacity or colour changed.
    virtual void updateColor() {}

    friend class Stage;

private:
    void insertChild(const Ptr<Node>& child, int z);
    void detachChild(size_t index, bool cleanup);
    void collectDrawOrderInto(std::vector<std::pair<float, Node*>>& out);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0, rotation3DX_ = 0, skewX_ = 0, skewY_ = 0;
    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    std::string name_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    bool childrenSorted_ = true;
    uint32_t arrival_ = 0;

    bool running_ = false;
    bool paused_ = false;

    mutable Affine transform_;
    mutable bool transformDirty_ = true;
};

// new T(args...), then init(); null when init() fails.
template <class T, class... A>
Ptr<T> createNode(A&&... args) {
    Ptr<T> p(new T(std::forward<A>(args)...));
    if (!p->init()) return nullptr;
    return p;
}

}  // namespace pc
