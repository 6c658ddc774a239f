// The action manager: every running action of every node, stepped once per
// frame in a fixed order (nodes in the order they first got an action,
// actions in the order they were started), so runs are deterministic.
// Removing actions while the manager steps is safe: removed actions are
// stopped at once and dropped after the step.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"

namespace pc {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(const Ptr<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t totalRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Called by the stage as a frame starts: what is added from now on gets
    // its first step on the next frame.
    void beginFrame() { ++frame_; }
    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Ptr<Action>> actions;
        // Frame on which each action was added; it first steps on the next.
        std::vector<uint64_t> addedOn;
        bool paused = false;
        bool dead = false;
    };
    Entry* find(const Node* target) const;
    void dropIfEmpty(Entry* e);
    void compact();

    std::vector<Entry*> order_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace pc
