// Probes for engine tests and benchmarks: an action that counts its steps,
// a node that reports its own destruction, and a builder for a scene busy
// with nodes, actions, schedules and listeners (the replace-scene cycle).
// Counters live in shared_ptrs so they outlive what they watch.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/action/action.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace pc::test {

// An interval action that does nothing but count its steps (endless by default).
class StepCounter : public ActionInterval {
public:
    explicit StepCounter(float duration = 1e6f, std::shared_ptr<int> steps = std::make_shared<int>(0))
        : ActionInterval(duration), steps_(std::move(steps)) {}
    static Ptr<StepCounter> create(float duration = 1e6f) { return make<StepCounter>(duration); }
    Ptr<Action> clone() const override { return make<StepCounter>(duration_, steps_); }
    void update(float) override {
        ++*steps_;
        if (onStep) onStep();
    }
    int steps() const { return *steps_; }
    std::shared_ptr<int> counter() const { return steps_; }
    std::function<void()> onStep;

private:
    std::shared_ptr<int> steps_;
};

// A node that counts the live instances sharing its counter.
class Watched : public Node {
public:
    explicit Watched(std::shared_ptr<int> live) : live_(std::move(live)) { ++*live_; }
    ~Watched() override { --*live_; }
    static Ptr<Watched> create(const std::shared_ptr<int>& live) { return make<Watched>(live); }

private:
    std::shared_ptr<int> live_;
};

// A scene with `nodes` watched nodes, each running an endless action, a
// repeating call, a per-frame update and a touch and a key listener whose
// callbacks hold the node (a cycle only clean-up breaks).
inline Ptr<Scene> buildBusyScene(Stage& stage, const std::shared_ptr<int>& live, int nodes = 4) {
    Ptr<Scene> scene = Scene::create();
    for (int i = 0; i < nodes; ++i) {
        Ptr<Watched> n = Watched::create(live);
        n->setContentSize({50, 50});
        n->setPosition(static_cast<float>(60 * i), 0);
        scene->addChild(n, i);
        n->runAction(StepCounter::create());
        n->schedule([](float) {}, "tick", 0.1f);
        n->scheduleUpdate();
        auto touch = TouchListener::create();
        Ptr<Node> self = n;
        touch->onTouchBegan = [self](Touch* t, Event*) {
            return self->getBoundingBox().containsPoint(t->getLocation());
        };
        stage.events().addTouchListener(touch, n.get());
        auto key = KeyListener::create();
        key->onKeyPressed = [self](KeyCode, Event*) { self->setVisible(!self->isVisible()); };
        stage.events().addKeyListener(key, n.get());
    }
    return scene;
}

}  // namespace pc::test
