/*
 * Checks the actions that take no time: placing, showing, hiding, calling back and removing the
 * node itself. Starting one only puts it in line; it takes effect on the next stepped frame and is
 * finished in that frame. The removal tests also follow the node's lifetime through a flag set by
 * its destructor, once with a second owner and once with the scene alone holding it.
 */
#include <functional>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

using InstantActions = ActionTest;

// Each case starts in the state opposite to its effect, so the check before the first frame can
// fail: Show needs a hidden node, Hide a visible one, and Place a node away from (7, 8).
TEST_F(InstantActions, EachTakesEffectOnTheNextFrameAndEndsThere) {
    struct Case {
        const char* name;
        bool startVisible;
        std::function<Ptr<Action>()> make;
        std::function<bool(const Node&)> happened;
    };
    const Case cases[] = {
        {"Place", true, [] { return Place::create({7, 8}); },
         [](const Node& n) { return n.getPosition() == Vec2(7, 8); }},
        {"Hide", true, [] { return Hide::create(); }, [](const Node& n) { return !n.isVisible(); }},
        {"Show", false, [] { return Show::create(); }, [](const Node& n) { return n.isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setVisible(c.startVisible);
        n->runAction(c.make());
        EXPECT_FALSE(c.happened(*n)) << "nothing before the first step";
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        h.frames(1);
        EXPECT_TRUE(c.happened(*n));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(InstantActions, ShowAndHideReverseEachOther) {
    node->runAction(Hide::create()->reverse());
    // Hiding the node after the action was started still works for the test, as the action acts
    // only when the frame is stepped.
    node->setVisible(false);
    h.frames(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Show::create()->reverse());
    h.frames(1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(InstantActions, CallFuncRunsOnceAndCallFuncNGetsTheNode) {
    int calls = 0;
    Node* got = nullptr;
    node->runAction(CallFunc::create([&] { ++calls; }));
    node->runAction(CallFuncN::create([&](Node* n) { got = n; }));
    // Two frames more than needed, so a call-back that ran again would raise the count to 2.
    h.frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, node);
}

TEST_F(InstantActions, CloneCarriesTheCallBack) {
    int calls = 0;
    auto call = CallFunc::create([&] { ++calls; });
    node->runAction(call);
    // The clone runs on another node but calls the same function, so both calls raise one counter.
    addNode()->runAction(call->clone());
    h.frames(1);
    EXPECT_EQ(calls, 2);
}

namespace {
// Reports its own destruction through the flag, which has to live longer than the node.
struct Watched : Node {
    bool* gone;
    explicit Watched(bool* g) : gone(g) {}
    ~Watched() override { *gone = true; }
};
}  // namespace

TEST_F(InstantActions, RemoveSelfWithAndWithoutCleanUp) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        bool gone = false;
        // This second owner keeps the node alive after the scene lets go, so its parent and action
        // count can still be read.
        Ptr<Node> keep(new Watched(&gone));
        h.scene()->addChild(keep);
        keep->runAction(RemoveSelf::create(cleanup));
        // Something that never ends by itself, to tell the two cases apart: only clean-up can
        // bring the count to 0.
        keep->runAction(RepeatForever::create(CallFunc::create([] {})));
        h.frames(1);
        EXPECT_EQ(keep->getParent(), nullptr);
        // Clean-up stops the node's other actions; without it they stay.
        EXPECT_EQ(keep->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        // Letting go destroys the node even where an action was left on it, so running actions
        // don't keep their node alive.
        keep.reset();
        EXPECT_TRUE(gone);
        // Steps once more with the node gone: in the second case its endless action was never
        // stopped by hand, and the stage must cope with that.
        h.frames(1);
    }
}

// Here nobody but the scene owns the node, so its own action destroys it in the middle of a step.
// The plain pointer is not used after that; the flag and the stage's count are read instead.
TEST_F(InstantActions, RemoveSelfOfAnUnownedNodeReleasesItSafely) {
    bool gone = false;
    h.scene()->addChild(Ptr<Node>(new Watched(&gone)));
    Node* n = h.scene()->getChildren().back().get();
    n->runAction(RemoveSelf::create());
    h.frames(1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(h.stage().actions().totalRunningActions(), 0u);
}
