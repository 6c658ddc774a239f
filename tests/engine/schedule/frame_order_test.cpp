// The order of work within one frame: input, scheduled calls (in the order
// they were scheduled, whatever their node), per-frame updates, actions.
// Whatever is started during a frame first runs on the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/probes.h"

using namespace pc;
using namespace pc::test;

namespace {

struct Logged : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void update(float) override { log->push_back(name + ":update"); }
};

class FrameOrder : public ::testing::Test {
protected:
    Ptr<Logged> add(const std::string& name) {
        auto n = make<Logged>();
        n->log = &log_;
        n->name = name;
        n->setContentSize({768, 1024});
        scene_->addChild(n);
        return n;
    }
    void SetUp() override {
        scene_ = Scene::create();
        h_.run(scene_);
    }
    Harness h_;
    Ptr<Scene> scene_;
    std::vector<std::string> log_;
};

TEST_F(FrameOrder, InputCallsUpdatesThenActions) {
    auto first = add("first");
    auto second = add("second");
    // Scheduled on the second node first: schedule order wins over node order.
    second->schedule([this](float) { log_.push_back("second:call"); }, "c", 0);
    first->schedule([this](float) { log_.push_back("first:call"); }, "c", 0);
    first->scheduleUpdate();
    auto act = StepCounter::create();
    act->onStep = [this] { log_.push_back("first:action"); };
    first->runAction(act);
    auto touch = TouchListener::create();
    touch->onTouchBegan = [this](Touch*, Event*) { log_.push_back("touch"); return false; };
    h_.stage().events().addTouchListener(touch, first.get());
    auto key = KeyListener::create();
    key->onKeyPressed = [this](KeyCode, Event*) { log_.push_back("key"); };
    h_.stage().events().addKeyListener(key, second.get());

    h_.stage().queueTouch(TouchPhase::Began, 0, {5, 5});
    h_.stage().queueKey(KeyCode::Back, true);
    h_.frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"touch", "key", "second:call", "first:call", "first:update",
                                              "first:action"}));
}

TEST_F(FrameOrder, WorkStartedInAFrameRunsFromTheNext) {
    auto n = add("n");
    std::vector<std::string> at;
    auto stamp = [&](const std::string& what) { at.push_back(what + "@" + std::to_string(h_.stage().frame())); };
    // Started from a call in frame 3: the action, another call and an update.
    n->schedule(
        [&](float) {
            stamp("call");
            auto a = StepCounter::create();
            a->onStep = [&] { stamp("action"); };
            n->runAction(a);
            n->schedule([&](float) { stamp("inner"); }, "inner", 0, 0, 0);
        },
        "outer", 0.05f, 0);
    h_.frames(5);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], "call@3");
    EXPECT_EQ(at[1], "inner@4");
    EXPECT_EQ(at[2], "action@4");
}

TEST_F(FrameOrder, ActionRunBeforeTheFirstFrameStepsInTheFirst) {
    auto n = add("n");
    auto a = StepCounter::create(0.5f);
    n->runAction(a);
    EXPECT_EQ(a->steps(), 0);
    h_.frames(1);
    EXPECT_EQ(a->steps(), 1);
    // A half-second action started before frame 1 ends on frame 30.
    h_.frames(28);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    h_.frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a->steps(), 30);
}

}  // namespace
