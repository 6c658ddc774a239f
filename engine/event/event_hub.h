// The event hub: the one dispatcher of touches and keys.
//
// One on/off switch for the whole program: while it is off nothing is
// delivered (not even touch-ended), but claims made before survive, so a
// claimer gets the moves that come once it is on again.
//
// Touch listeners are one-by-one and bound to a node: touch-began goes to the
// front-most node first (reverse draw order, global z included); a listener
// that returns true claims the touch and gets its moved/ended/cancelled; a
// claimer that swallows hides the touch from the listeners behind it.
//
// Key listeners are bound to a node too; each has its own enabled flag and
// every enabled one gets every key, pressed and released.
//
// A listener whose node is paused, covered, not in the running scene or
// removed gets nothing and loses its claims. Adding or removing listeners, or
// changing scene, from inside a callback is safe.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/event/key.h"
#include "engine/event/touch.h"
#include "engine/event/touch_order.h"

namespace pc {

class Node;

// What a callback gets besides the touch or key: the node it is bound to.
struct Event {
    Node* currentTarget = nullptr;
};

class EventListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

protected:
    friend class EventHub;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

class TouchListener : public EventListener {
public:
    static Ptr<TouchListener> create() { return make<TouchListener>(); }
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class KeyListener : public EventListener {
public:
    static Ptr<KeyListener> create() { return make<KeyListener>(); }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventHub {
public:
    EventHub() = default;
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;
    ~EventHub();

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void addTouchListener(const Ptr<TouchListener>& l, Node* node);
    void addKeyListener(const Ptr<KeyListener>& l, Node* node);
    void removeListener(EventListener* l);
    void removeListenersForNode(const Node* node);
    // The node was paused, covered or left the running scene: its claims go.
    void dropClaimsForNode(const Node* node);
    size_t listenerCount() const;

    // Entry points of the platform loop. The root is the running scene; a
    // touch whose id is not down is ignored unless it begins.
    void dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 design, Vec2 window);
    void dispatchKey(Node* root, KeyCode code, bool pressed);
    // Cancels every claimed touch (a transition starts, the app leaves).
    void cancelAllTouches();
    bool isTouchDown(int id) const;

private:
    struct Active {
        Ptr<Touch> touch;
        std::vector<Ptr<TouchListener>> claimers;
    };
    bool deliverable(const EventListener& l, const Node* root) const;
    Active* findActive(int id);
    void began(Node* root, int id, Vec2 design, Vec2 window);
    void moved(Node* root, Active& a, TouchPhase phase);

    std::vector<Ptr<TouchListener>> touch_;
    std::vector<Ptr<KeyListener>> keys_;
    std::vector<Active> active_;
    TouchOrder order_;
    bool enabled_ = true;
};

}  // namespace pc
