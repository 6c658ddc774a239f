// Leaving a parent: remove with clean-up stops everything the node had
// running; re-parenting keeps the node and its actions. Nothing ever runs on
// a released node (the sanitizer build checks the memory side of that).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "tests/support/harness.h"
#include "tests/support/probes.h"

using namespace pc;
using namespace pc::test;

namespace {

// A running scene with one node that has an action, a repeating call, a
// per-frame update and a touch listener, all counted.
class NodeLife : public ::testing::Test {
protected:
    struct Busy : Node {
        std::shared_ptr<int> updates = std::make_shared<int>(0);
        void update(float) override { ++*updates; }
    };

    void SetUp() override {
        scene_ = Scene::create();
        a_ = Node::create();
        b_ = Node::create();
        scene_->addChild(a_);
        scene_->addChild(b_);
        h_.run(scene_);
        node_ = make<Busy>();
        node_->setContentSize({768, 1024});
        a_->addChild(node_);
        updates_ = node_->updates;
        auto action = StepCounter::create();
        steps_ = action->counter();
        node_->runAction(action);
        node_->schedule([c = calls_](float) { ++*c; }, "tick", 0);
        node_->scheduleUpdate();
        auto l = TouchListener::create();
        l->onTouchBegan = [t = touches_](Touch*, Event*) { ++*t; return true; };
        h_.stage().events().addTouchListener(l, node_.get());
        h_.frames(1);  // what was started this frame steps from the next
    }

    // How much each counter (steps, calls, updates, touches) grew over n
    // frames and one tap (two more frames).
    std::array<int, 4> delta(int n) {
        auto before = counters();
        h_.frames(n);
        h_.tap(10, 10);
        auto after = counters();
        return {after[0] - before[0], after[1] - before[1], after[2] - before[2], after[3] - before[3]};
    }
    std::array<int, 4> counters() const { return {*steps_, *calls_, *updates_, *touches_}; }

    Harness h_;
    Ptr<Scene> scene_;
    Ptr<Node> a_, b_;
    Ptr<Busy> node_;
    std::shared_ptr<int> steps_, updates_;
    std::shared_ptr<int> calls_ = std::make_shared<int>(0), touches_ = std::make_shared<int>(0);
};

TEST_F(NodeLife, EverythingRunsWhileInTheScene) {
    EXPECT_EQ(delta(3), (std::array<int, 4>{5, 5, 5, 1}));
}

TEST_F(NodeLife, RemoveWithCleanUpStopsEverythingAtOnce) {
    Node* raw = node_.get();
    raw->removeFromParent();
    EXPECT_EQ(raw->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(raw->isScheduled("tick"));
    EXPECT_EQ(h_.stage().events().listenerCount(), 0u);
    auto before = counters();
    h_.frames(5);
    h_.tap(10, 10);
    EXPECT_EQ(counters(), before);
    // Adding it back does not bring the old work back.
    b_->addChild(node_);
    h_.frames(2);
    EXPECT_EQ(counters(), before);
}

TEST_F(NodeLife, ReparentKeepsTheNodeAndItsWork) {
    Node* raw = node_.get();
    node_.reset();  // the tree is the only owner now
    raw->reparent(b_.get(), 3);
    EXPECT_EQ(raw->getParent(), b_.get());
    EXPECT_EQ(raw->getLocalZOrder(), 3);
    EXPECT_EQ(a_->getChildrenCount(), 0u);
    EXPECT_EQ(raw->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(raw->isScheduled("tick"));
    EXPECT_EQ(delta(3), (std::array<int, 4>{5, 5, 5, 1}));
}

TEST_F(NodeLife, RemoveWithoutCleanUpPausesUntilAddedAgain) {
    node_->removeFromParentAndCleanup(false);
    auto before = counters();
    h_.frames(4);
    h_.tap(10, 10);
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    b_->addChild(node_);
    // Added back during a frame: it runs from the next one on.
    EXPECT_EQ(delta(2), (std::array<int, 4>{4, 4, 4, 1}));
}

TEST_F(NodeLife, ReleasedNodeGetsNothingMore) {
    auto before = counters();
    node_->removeFromParentAndCleanup(false);  // keeps its work registered
    node_.reset();                             // and the last owner goes
    h_.frames(3);
    h_.tap(10, 10);
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(h_.stage().events().listenerCount(), 0u);
    EXPECT_EQ(h_.stage().scheduler().timerCount(), 0u);
    EXPECT_EQ(h_.stage().actions().totalRunningActions(), 0u);
}

// A watched node that can remove itself from its own per-frame update.
struct Doomed : Watched {
    using Watched::Watched;
    int updatesLeft = -1;
    void update(float) override {
        if (updatesLeft > 0 && --updatesLeft == 0) removeFromParent();
    }
};

TEST(NodeOwnership, NodeRemovingItselfFromItsOwnCallbacks) {
    using Setup = std::function<void(Doomed*)>;
    const std::pair<const char*, Setup> ways[] = {
        {"scheduled call", [](Doomed* n) { n->scheduleOnce([n](float) { n->removeFromParent(); }, "bye", 0.05f); }},
        {"action", [](Doomed* n) {
             auto a = StepCounter::create();
             a->onStep = [n, seen = 0]() mutable { if (++seen == 3) n->removeFromParent(); };
             n->runAction(a);
         }},
        {"update", [](Doomed* n) { n->updatesLeft = 3; }},
    };
    for (const auto& [what, setup] : ways) {
        Harness h;
        auto live = std::make_shared<int>(0);
        Ptr<Scene> scene = Scene::create();
        Doomed* n = nullptr;
        {
            auto owned = make<Doomed>(live);
            n = owned.get();
            scene->addChild(owned);  // the scene is the only owner
        }
        h.run(scene);
        auto steps = StepCounter::create();
        n->runAction(steps);
        n->scheduleUpdate();
        auto calls = std::make_shared<int>(0);
        n->schedule([calls](float) { ++*calls; }, "tick", 0);
        setup(n);
        h.frames(10);
        EXPECT_EQ(*live, 0) << what;
        EXPECT_EQ(scene->getChildrenCount(), 0u) << what;
        int stepsThen = steps->steps(), callsThen = *calls;
        EXPECT_LE(stepsThen, 3) << what;
        h.frames(5);
        EXPECT_EQ(steps->steps(), stepsThen) << what;
        EXPECT_EQ(*calls, callsThen) << what;
    }
}

TEST(NodeOwnership, NodeDroppedBeforeEnteringLeavesNothingBehind) {
    Harness h;
    h.run(Scene::create());
    auto live = std::make_shared<int>(0);
    {
        Ptr<Watched> n = Watched::create(live);
        n->runAction(StepCounter::create());
        n->schedule([](float) {}, "t", 0.1f);
        h.stage().events().addKeyListener(KeyListener::create(), n.get());
    }
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(h.stage().actions().totalRunningActions(), 0u);
    EXPECT_EQ(h.stage().scheduler().timerCount(), 0u);
    EXPECT_EQ(h.stage().events().listenerCount(), 0u);
    h.frames(3);
    h.key(KeyCode::Back);
}

}  // namespace
