/*
 * Keeps running actions grouped by node and steps them once per frame. Entries are owned by
 * order_, which also fixes the stepping order, while byTarget_ finds the live entry of a node.
 * Removal during a step only empties slots and marks entries dead; compact() closes the gaps once
 * the loop is over. beginFrame() has to advance frame_ before update(), or actions added under the
 * same number are passed over.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace pc {

// Releases the actions without calling stop() on them.
ActionManager::~ActionManager() {
    for (Entry* e : order_) delete e;
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(const Ptr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        e = new Entry;
        e->target = target;
        // `paused` counts only for a new entry; an existing one keeps its own state.
        e->paused = paused;
        order_.push_back(e);
        byTarget_[target] = e;
    }
    e->actions.push_back(action);
    e->addedOn.push_back(frame_);
    action->startWithTarget(target);
}

void ActionManager::dropIfEmpty(Entry* e) {
    bool any = std::any_of(e->actions.begin(), e->actions.end(), [](const Ptr<Action>& a) { return a; });
    if (any) return;
    // During a step the dead entry stays in order_ but leaves the map, so an action added to the
    // same node meanwhile gets a new entry.
    e->dead = true;
    byTarget_.erase(e->target);
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::compact() {
    for (Entry* e : order_) {
        if (e->dead) continue;
        // Both vectors shift together: slots [A, null, C] become [A, C], and C keeps its frame
        // number.
        size_t w = 0;
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i]) {
                e->actions[w] = e->actions[i];
                e->addedOn[w] = e->addedOn[i];
                ++w;
            }
        e->actions.resize(w);
        e->addedOn.resize(w);
    }
    auto it = std::remove_if(order_.begin(), order_.end(), [](Entry* e) {
        if (!e->dead) return false;
        delete e;
        return true;
    });
    order_.erase(it, order_.end());
    needsCompact_ = false;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used because stop() clears the current one.
    Entry* e = find(action->getOriginalTarget());
    if (!e) return;
    for (auto& a : e->actions)
        if (a.get() == action) {
            // The local pointer keeps the action alive through stop() once its slot is empty.
            Ptr<Action> keep = a;
            a.reset();
            keep->stop();
            needsCompact_ = true;
            break;
        }
    dropIfEmpty(e);
    if (!updating_ && needsCompact_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a) {
            Ptr<Action> keep = a;
            a.reset();
            keep->stop();
        }
    dropIfEmpty(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) {
            removeAction(a.get());
            // The loop cannot go on: removeAction() may have compacted the slots or deleted the
            // entry.
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) {
            Ptr<Action> keep = a;
            a.reset();
            keep->stop();
            needsCompact_ = true;
        }
    dropIfEmpty(e);
    if (!updating_ && needsCompact_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    // When several actions share the tag, the one started first is returned.
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Ptr<Action>& a) { return a; }));
}

size_t ActionManager::totalRunningActions() const {
    size_t n = 0;
    // A dead entry may share its node with a newer one, whose actions would otherwise be counted
    // twice.
    for (Entry* e : order_)
        if (!e->dead) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries added during the loop are stepped from the next frame on.
    size_t count = order_.size();
    // Indexing survives a growing order_, and nothing is erased from it while updating_ is set.
    for (size_t i = 0; i < count; ++i) {
        Entry* e = order_[i];
        if (e->dead || e->paused) continue;
        // Keep the node alive while its actions run: a call-back may remove it.
        Ptr<Node> guard(e->target->refCount() > 0 ? e->target : nullptr);
        // Size and flags are read again on each pass, since a callback may add actions, remove
        // them or pause the node.
        for (size_t k = 0; k < e->actions.size() && !e->dead && !e->paused; ++k) {
            if (!e->actions[k] || e->addedOn[k] >= frame_) continue;
            Ptr<Action> a = e->actions[k];
            a->step(dt);
            if (e->dead) break;
            // An action stopped within its own step is no longer running and must not be stopped
            // again.
            if (a->isRunning() && a->isDone()) {
                // Still in its slot unless a call-back removed it.
                if (k < e->actions.size() && e->actions[k] == a) e->actions[k].reset();
                a->stop();
                needsCompact_ = true;
            }
        }
        if (!e->dead) dropIfEmpty(e);
    }
    updating_ = false;
    if (needsCompact_) compact();
}

}  // namespace pc
