// The stage: the scene stack (replace, push, pop, end), transitions, scene
// changes asked for inside callbacks, stage pause and the stopped frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/probes.h"

using namespace pc;
using namespace pc::test;

namespace {

// One screen's worth of activity, counted: a full-screen node with an
// endless action, a per-frame call and touch and key listeners.
struct Screen {
    Ptr<Scene> scene;
    Node* node = nullptr;
    std::shared_ptr<int> live = std::make_shared<int>(0);
    std::shared_ptr<int> steps, calls = std::make_shared<int>(0);
    std::shared_ptr<int> touches = std::make_shared<int>(0), keys = std::make_shared<int>(0);

    explicit Screen(Stage& stage) {
        scene = Scene::create();
        auto n = Watched::create(live);
        n->setContentSize({768, 1024});
        node = n.get();
        scene->addChild(n);
        auto a = StepCounter::create();
        steps = a->counter();
        n->runAction(a);
        n->schedule([c = calls](float) { ++*c; }, "tick", 0);
        auto t = TouchListener::create();
        t->onTouchBegan = [c = touches](Touch*, Event*) { ++*c; return true; };
        t->onTouchEnded = [c = touches](Touch*, Event*) { ++*c; };
        stage.events().addTouchListener(t, node);
        auto k = KeyListener::create();
        k->onKeyPressed = [c = keys](KeyCode, Event*) { ++*c; };
        stage.events().addKeyListener(k, node);
    }
    bool alive() const { return *live > 0; }
    // steps, calls, touches (began + ended), keys
    std::vector<int> counts() const { return {*steps, *calls, *touches, *keys}; }
};

// What happened to a screen's counters over a span.
std::vector<int> diff(const std::vector<int>& after, const std::vector<int>& before) {
    std::vector<int> d;
    for (size_t i = 0; i < after.size(); ++i) d.push_back(after[i] - before[i]);
    return d;
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = std::make_unique<Screen>(h_.stage());
        h_.run(a_->scene);
        h_.frames(1);
    }
    Stage& stage() { return h_.stage(); }
    // n frames, a tap and a key: 4 more frames.
    void play(int n) {
        h_.frames(n);
        h_.tap(100, 100);
        h_.key(KeyCode::Back);
    }
    Harness h_;
    std::unique_ptr<Screen> a_;
};

const std::vector<int> kIdle{0, 0, 0, 0};
std::vector<int> busy(int n) { return {n + 4, n + 4, 2, 1}; }

TEST_F(StageTest, ReplaceReleasesTheOldScene) {
    Screen b(stage());
    stage().replaceScene(b.scene);
    EXPECT_EQ(stage().getRunningScene(), a_->scene.get());  // not before the frame ends
    Scene* oldScene = a_->scene.get();
    a_->scene.reset();
    h_.frames(1);
    EXPECT_EQ(stage().getRunningScene(), b.scene.get());
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_FALSE(a_->alive());
    EXPECT_NE(stage().getRunningScene(), oldScene);
    auto before = b.counts();
    play(2);
    EXPECT_EQ(diff(b.counts(), before), busy(2));
}

TEST_F(StageTest, PushPausesTheCoveredSceneUntilPop) {
    Screen b(stage());
    stage().pushScene(b.scene);
    h_.frames(1);
    ASSERT_EQ(stage().sceneStack().size(), 2u);
    auto beforeA = a_->counts(), beforeB = b.counts();
    play(5);
    EXPECT_EQ(diff(a_->counts(), beforeA), kIdle);
    EXPECT_EQ(diff(b.counts(), beforeB), busy(5));
    stage().popScene();
    b.scene.reset();
    h_.frames(1);
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(stage().getRunningScene(), a_->scene.get());
    beforeA = a_->counts();
    play(3);
    EXPECT_EQ(diff(a_->counts(), beforeA), busy(3));
}

TEST_F(StageTest, NodesAddedToACoveredSceneStartPaused) {
    Screen b(stage());
    stage().pushScene(b.scene);
    h_.frames(1);
    auto late = StepCounter::create();
    Ptr<Node> n = Node::create();
    a_->scene->addChild(n);
    n->runAction(late);
    h_.frames(5);
    EXPECT_EQ(late->steps(), 0);
    stage().popScene();
    h_.frames(3);
    EXPECT_EQ(late->steps(), 2);
}

TEST_F(StageTest, EndAndPoppingTheLastScene) {
    for (bool byPop : {false, true}) {
        Harness h;
        Screen s(h.stage());
        h.run(s.scene);
        h.frames(2);
        if (byPop)
            h.stage().popScene();
        else
            h.stage().end();
        h.frames(1);
        EXPECT_TRUE(h.stage().hasEnded());
        uint64_t frame = h.stage().frame();
        auto before = s.counts();
        h.frames(5);
        EXPECT_EQ(h.stage().frame(), frame);  // nothing runs after the last frame
        EXPECT_EQ(s.counts(), before);
    }
}

struct TransitionCase {
    const char* what;
    Transition t;
    bool push;
    bool switchOn;
};

TEST(StageTransition, BothScenesTickAndNoInputArrives) {
    const TransitionCase cases[] = {
        {"replace, cross-fade", Transition::crossFade(0.5f), false, true},
        {"replace, fade", Transition::fade(0.5f, Color3B::red()), false, true},
        {"push, cross-fade", Transition::crossFade(0.5f), true, true},
        {"push, fade, switch off", Transition::fade(0.5f), true, false},
        {"replace, cross-fade, switch off", Transition::crossFade(0.5f), false, false},
    };
    for (const auto& c : cases) {
        Harness h;
        Stage& stage = h.stage();
        Screen a(stage);
        h.run(a.scene);
        h.frames(1);
        stage.events().setEnabled(c.switchOn);
        Screen b(stage);
        if (c.push)
            stage.pushScene(b.scene, c.t);
        else
            stage.replaceScene(b.scene, c.t);
        h.frames(1);
        ASSERT_TRUE(stage.isTransitionRunning()) << c.what;
        EXPECT_EQ(stage.getRunningScene(), b.scene.get()) << c.what;
        auto beforeA = a.counts(), beforeB = b.counts();
        // 30 frames of half a second: 26 frames, a tap and a key.
        h.frames(26);
        h.tap(100, 100);
        stage.queueKey(KeyCode::Back, true);
        h.frames(1);
        EXPECT_TRUE(stage.isTransitionRunning()) << c.what;
        stage.queueKey(KeyCode::Back, false);
        h.frames(1);
        EXPECT_FALSE(stage.isTransitionRunning()) << c.what;
        EXPECT_EQ(stage.events().isEnabled(), c.switchOn) << c.what;
        EXPECT_EQ(diff(a.counts(), beforeA), (std::vector<int>{30, 30, 0, 0})) << c.what;
        EXPECT_EQ(diff(b.counts(), beforeB), (std::vector<int>{30, 30, 0, 0})) << c.what;
        // Afterwards: the old scene is released, or paused under the new one.
        a.scene.reset();
        stage.events().setEnabled(true);
        beforeA = a.counts();
        beforeB = b.counts();
        h.frames(2);
        h.tap(100, 100);
        h.key(KeyCode::Back);
        EXPECT_EQ(a.alive(), c.push) << c.what;
        EXPECT_EQ(diff(a.counts(), beforeA), kIdle) << c.what;
        EXPECT_EQ(diff(b.counts(), beforeB), busy(2)) << c.what;
        if (!c.push) continue;
        stage.popScene();
        h.frames(1);
        beforeA = a.counts();
        h.frames(2);
        h.tap(100, 100);
        h.key(KeyCode::Back);
        EXPECT_EQ(diff(a.counts(), beforeA), busy(2)) << c.what;
    }
}

TEST(StageTransition, ChangesAskedForDuringATransitionWaitForItsEnd) {
    Harness h;
    Screen a(h.stage()), b(h.stage()), c(h.stage());
    h.run(a.scene);
    h.stage().replaceScene(b.scene, Transition::crossFade(0.25f));
    h.frames(1);
    h.stage().replaceScene(c.scene);
    h.frames(10);
    EXPECT_EQ(h.stage().getRunningScene(), b.scene.get());
    h.frames(5);  // the transition ends on its 15th frame; the replace follows at once
    EXPECT_EQ(h.stage().getRunningScene(), c.scene.get());
}

// Scene changes asked for inside callbacks take effect at the end of the
// frame: the rest of the frame still runs on the old scene.
TEST_F(StageTest, SceneChangeInsideACallbackWaitsForTheFrameEnd) {
    Screen b(stage());
    Scene* seenAfterCall = nullptr;
    int stepsWhenAsked = 0;
    uint64_t askedOn = 0;
    a_->node->scheduleOnce(
        [&](float) {
            stage().replaceScene(b.scene);
            seenAfterCall = stage().getRunningScene();
            stepsWhenAsked = *a_->steps;
            askedOn = stage().frame();
        },
        "go", 0.1f);
    h_.frames(6);
    EXPECT_EQ(askedOn, 7u);
    EXPECT_EQ(seenAfterCall, a_->scene.get());
    EXPECT_EQ(*a_->steps, stepsWhenAsked + 1);  // the old scene's actions ran that frame
    EXPECT_EQ(stage().getRunningScene(), b.scene.get());
    EXPECT_EQ(*b.steps, 0);  // entered at the end of the frame: steps from the next one
    h_.frames(1);
    EXPECT_EQ(*b.steps, 1);
}

TEST_F(StageTest, SceneChangeInsideATouchCallback) {
    Screen b(stage());
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        stage().pushScene(b.scene);
        return true;
    };
    stage().events().addTouchListener(l, a_->node);
    auto before = a_->counts();
    h_.tap(50, 50);
    EXPECT_EQ(stage().getRunningScene(), b.scene.get());
    // The began reached a, the push covered it before the end arrived.
    EXPECT_EQ(diff(a_->counts(), before), (std::vector<int>{1, 1, 1, 0}));
}

TEST_F(StageTest, StagePauseStopsTimeButNotInput) {
    stage().pause();
    auto before = a_->counts();
    play(5);
    EXPECT_EQ(diff(a_->counts(), before), (std::vector<int>{0, 0, 2, 1}));
    stage().resume();
    before = a_->counts();
    play(1);
    EXPECT_EQ(diff(a_->counts(), before), busy(1));
}

TEST_F(StageTest, StoppedFrameLoopContinuesWhereItWas) {
    uint64_t frame = stage().frame();
    auto before = a_->counts();
    stage().stopAnimation();
    h_.frames(30);
    EXPECT_EQ(stage().frame(), frame);
    EXPECT_EQ(a_->counts(), before);
    stage().startAnimation();
    h_.frames(3);
    EXPECT_EQ(stage().frame(), frame + 3);
    EXPECT_EQ(diff(a_->counts(), before), (std::vector<int>{3, 3, 0, 0}));
}

// Counts the times it leaves the stage (screens save their state there).
struct ExitCounter : Node {
    std::shared_ptr<int> exits;
    explicit ExitCounter(std::shared_ptr<int> e) : exits(std::move(e)) {}
    void onExit() override {
        ++*exits;
        Node::onExit();
    }
};

TEST(StageLife, DestroyingTheStageExitsAndReleasesEveryScene) {
    auto live = std::make_shared<int>(0);
    auto exits = std::make_shared<int>(0);
    {
        Harness h;
        auto scene = [&] {
            Ptr<Scene> s = buildBusyScene(h.stage(), live);
            s->addChild(make<ExitCounter>(exits));
            return s;
        };
        h.run(scene());
        h.stage().pushScene(scene());
        h.frames(2);
        h.stage().replaceScene(scene(), Transition::fade(1));
        h.frames(3);  // mid-transition: the replaced scene is off the stack
        EXPECT_GT(*live, 0);
        EXPECT_EQ(*exits, 0);
    }
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(*exits, 3);
}

}  // namespace
