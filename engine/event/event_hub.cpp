/*
 * Routes touches and keys to listeners bound to scene nodes. A began touch is offered front to
 * back, and the listeners that accept it are stored as claimers in active_; later phases find that
 * record by id and go to its claimers alone. Callbacks may change the listeners during a dispatch,
 * so the loops walk copies that hold a Ptr and test each listener again before calling it.
 */
#include "engine/event/event_hub.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace pc {

// Other Ptrs may keep a listener alive after the hub, and the add methods refuse one still marked
// registered, so the marks are cleared.
EventHub::~EventHub() {
    for (auto& l : touch_) l->registered_ = false;
    for (auto& l : keys_) l->registered_ = false;
}

void EventHub::addTouchListener(const Ptr<TouchListener>& l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->registered_ = true;
    touch_.push_back(l);
}

void EventHub::addKeyListener(const Ptr<KeyListener>& l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->registered_ = true;
    keys_.push_back(l);
}

void EventHub::removeListener(EventListener* l) {
    if (!l || !l->registered_) return;
    // Cleared before the erasures, because dropping the last Ptr may destroy the listener; after
    // that l serves just as an address to compare.
    l->registered_ = false;
    for (auto& a : active_)
        a.claimers.erase(std::remove_if(a.claimers.begin(), a.claimers.end(),
                                        [&](const Ptr<TouchListener>& c) { return c.get() == l; }),
                         a.claimers.end());
    touch_.erase(std::remove_if(touch_.begin(), touch_.end(), [&](auto& x) { return x.get() == l; }), touch_.end());
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [&](auto& x) { return x.get() == l; }), keys_.end());
}

void EventHub::removeListenersForNode(const Node* node) {
    // Collected first, since removeListener erases from the very vectors being searched.
    std::vector<EventListener*> gone;
    for (auto& l : touch_)
        if (l->node_ == node) gone.push_back(l.get());
    for (auto& l : keys_)
        if (l->node_ == node) gone.push_back(l.get());
    for (EventListener* l : gone) removeListener(l);
}

void EventHub::dropClaimsForNode(const Node* node) {
    // The touch records stay even with no claimers left, so isTouchDown still reports the finger.
    for (auto& a : active_)
        a.claimers.erase(std::remove_if(a.claimers.begin(), a.claimers.end(),
                                        [&](const Ptr<TouchListener>& c) { return c->node_ == node; }),
                         a.claimers.end());
}

size_t EventHub::listenerCount() const { return touch_.size() + keys_.size(); }

bool EventHub::isTouchDown(int id) const {
    return std::any_of(active_.begin(), active_.end(), [&](const Active& a) { return a.touch->getId() == id; });
}

EventHub::Active* EventHub::findActive(int id) {
    for (auto& a : active_)
        if (a.touch->getId() == id) return &a;
    return nullptr;
}

bool EventHub::deliverable(const EventListener& l, const Node* root) const {
    // registered_ is tested before the node is used, because removal leaves node_ set.
    if (!l.registered_ || !l.enabled_ || !l.node_) return false;
    const Node* n = l.node_;
    if (!n->isRunning() || n->isPaused()) return false;
    return n->getScene() == root;
}

void EventHub::dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 design, Vec2 window) {
    Active* a = findActive(id);
    if (phase == TouchPhase::Began) {
        // A finger that never lifted: the old touch is over.
        if (a) {
            a->touch->setTouchInfo(design, window);
            // A cancelled phase erases the record, so a dangles after this call and began starts
            // afresh.
            moved(root, *a, TouchPhase::Cancelled);
        }
        began(root, id, design, window);
        return;
    }
    if (!a) return;
    a->touch->setTouchInfo(design, window);
    moved(root, *a, phase);
}

void EventHub::began(Node* root, int id, Vec2 design, Vec2 window) {
    Active act{make<Touch>(id, design, window), {}};
    if (!enabled_ || !root) {
        // Nobody hears it, but the finger is down: later moves of it are
        // still nobody's.
        active_.push_back(std::move(act));
        return;
    }
    // Front-most first; every listener in the list has its node in root's tree.
    std::vector<Ptr<TouchListener>> asked = order_.frontToBack(root, touch_);
    std::vector<Ptr<TouchListener>> claimers;
    Touch* touch = act.touch.get();
    for (auto& l : asked) {
        // Checked as each is reached: an earlier call may have removed or paused it.
        const Node* n = l->node_;
        if (!l->registered_ || !l->enabled_ || !l->onTouchBegan || !n->isRunning() || n->isPaused()) continue;
        Event ev{l->node_};
        // A claim counts only if the listener can still hear the touch: the
        // call may have removed it or paused its node.
        if (l->onTouchBegan(touch, &ev) && deliverable(*l, root)) {
            claimers.push_back(l);
            // A swallower that removed itself or paused its node during the call does not get
            // here, so listeners behind it are still asked.
            if (l->isSwallowTouches()) break;
        }
    }
    // A later call may have paused or removed an earlier claimer.
    claimers.erase(std::remove_if(claimers.begin(), claimers.end(),
                                  [&](const Ptr<TouchListener>& l) { return !deliverable(*l, root); }),
                   claimers.end());
    act.claimers = std::move(claimers);
    // A callback may have dispatched a began for the same id; overwriting that record keeps one
    // entry per id.
    if (Active* again = findActive(id)) {
        again->claimers = act.claimers;
        again->touch = act.touch;
    } else {
        active_.push_back(std::move(act));
    }
}

void EventHub::moved(Node* root, Active& a, TouchPhase phase) {
    int id = a.touch->getId();
    bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Copied because a refers into active_, which the erase below or a callback that begins
    // another touch can change.
    Ptr<Touch> touch = a.touch;
    std::vector<Ptr<TouchListener>> claimers = a.claimers;
    if (finished) {
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [&](const Active& x) { return x.touch->getId() == id; }),
                      active_.end());
    }
    // With the switch off nothing is delivered; claims stay for later moves.
    if (!enabled_) return;
    for (auto& l : claimers) {
        if (!deliverable(*l, root)) continue;
        Event ev{l->node_};
        const auto& fn = phase == TouchPhase::Moved ? l->onTouchMoved
                         : phase == TouchPhase::Ended ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (fn) {
            // The handler may replace itself on the listener while running; the copy keeps the
            // running function alive.
            auto copy = fn;
            copy(touch.get(), &ev);
        }
    }
}

void EventHub::cancelAllTouches() {
    std::vector<Active> all;
    // Emptied before any callback runs, so touches begun meanwhile land in a fresh list.
    // removeListener cannot reach the claimers in this local one, hence the registered_ test.
    all.swap(active_);
    for (auto& a : all)
        for (auto& l : a.claimers) {
            if (!l->registered_ || !l->onTouchCancelled || !enabled_) continue;
            Event ev{l->node_};
            auto fn = l->onTouchCancelled;
            fn(a.touch.get(), &ev);
        }
}

void EventHub::dispatchKey(Node* root, KeyCode code, bool pressed) {
    if (!enabled_ || !root) return;
    // Listeners added by a callback miss this key; removed ones stay alive in the copy but fail
    // deliverable.
    std::vector<Ptr<KeyListener>> snapshot = keys_;
    for (auto& l : snapshot) {
        if (!deliverable(*l, root)) continue;
        Event ev{l->node_};
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(code, &ev);
    }
}

}  // namespace pc
