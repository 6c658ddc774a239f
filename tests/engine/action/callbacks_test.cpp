// What a call-back may do to its own node: stop, restart, remove.
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

namespace {

// Sets a flag when it is destroyed, so a test can tell that the last owner let go. The flag must
// outlive the node.
struct Watched : Node {
    bool* gone;
    explicit Watched(bool* g) : gone(g) {}
    ~Watched() override { *gone = true; }
};

class CallBacks : public ActionTest {
protected:
    // Makes a call-back that adds its letter to the list below, which then shows the calls that
    // ran and their order.
    Ptr<CallFunc> note(char c) {
        return CallFunc::create([this, c] { seen.push_back(c); });
    }
    std::vector<char> seen;
};

}  // namespace

TEST_F(CallBacks, StoppingAllFromInsideEndsTheSequenceThere) {
    struct Case {
        const char* name;
        std::function<void(Node*)> stop;
    };
    const Case cases[] = {
        {"stop all", [](Node* n) { n->stopAllActions(); }},
        {"stop by tag", [](Node* n) { n->stopActionByTag(7); }},
        {"stop all by tag", [](Node* n) { n->stopAllActionsByTag(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Node* n = addNode();
        // The stop comes between two notes and before a move, inside a repeat of three. If any
        // part carried on, a 'b', a second 'a' or a changed x would show it.
        auto inner = Sequence::create({note('a'), CallFuncN::create(c.stop), note('b'), MoveBy::create(1, {50, 0})});
        Action* seq = n->runAction(Repeat::create(inner, 3));
        // Tagging after the start is early enough, because the first step waits for the next
        // frame.
        seq->setTag(7);
        h.frames(5);
        EXPECT_EQ(seen, std::vector<char>{'a'});
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(n->getPositionX(), 0);
    }
}

TEST_F(CallBacks, StoppingOneActionLeavesTheOthersRunning) {
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { node->stopAction(move); })}));
    h.frames(60);
    // The move covers 1 unit a frame and was started first, so on frame 30 it takes its step to 30
    // before the call-back stops it.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CallBacks, RestartingFromInsideStartsAfreshOnTheNextFrame) {
    std::vector<int> frames;
    Ptr<Sequence> seq;
    // The delay lasts just one frame. On frame 1 the call-back stops the run and starts the same
    // sequence again; that run first steps on frame 2, and so on, giving one call a frame. Were
    // the new run stepped at once, it would restart itself without end inside one frame.
    seq = Sequence::create({DelayTime::create(1.0f / 60), CallFunc::create([&] {
                                frames.push_back(frame());
                                // The same sequence again, from its start.
                                node->stopAllActions();
                                node->runAction(seq);
                            }),
                            note('x')});
    node->runAction(seq);
    h.frames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(seen.empty()) << "the rest of a stopped run never steps";
    EXPECT_EQ(running(), 1u);
    // The run still waiting refers to locals of this test, and the scene outlives them, so it is
    // stopped here.
    node->stopAllActions();
    seq.reset();  // the call-back holds the sequence only by reference
}

TEST_F(CallBacks, RunningSomethingElseFromInsideWaitsForTheNextFrame) {
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          node->stopAllActions();
                                          node->runAction(MoveBy::create(1.0f / 60, {5, 0}));
                                      }),
                                      note('x')}));
    h.frames(1);
    // The move was started during frame 1, so it has not stepped yet; frame 2 covers its whole
    // length.
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(running(), 1u);
    h.frames(1);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CallBacks, RemovingTheNodeWithCleanUpFromInsideIsSafe) {
    bool gone = false;
    // The scene is left as the only owner, so the removal below destroys the node while one of its
    // own actions is being stepped.
    h.scene()->addChild(Ptr<Node>(new Watched(&gone)));
    Node* n = h.scene()->getChildren().back().get();
    // After the removal nothing else may run: not the next child of the same sequence, not the
    // other half of the spawn, and not the separate endless action. Each would leave its own
    // letter.
    n->runAction(Spawn::create(
        {Sequence::create({CallFuncN::create([](Node* self) { self->removeFromParent(); }), note('a')}),
         Repeat::create(Sequence::create({note('b'), MoveBy::create(1, {1, 1})}), 5)}));
    n->runAction(RepeatForever::create(note('c')));
    h.frames(3);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(h.stage().actions().totalRunningActions(), 0u);
}

// Code can wait for a node to be idle by asking for a count of zero. Here the sequence ends on
// frame 15 and the longer delay on frame 30, so the lock holds through frame 29.
TEST_F(CallBacks, TheActionCountIsALockThatDelaysHold) {
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(running(), 1u);
    node->runAction(Sequence::create({DelayTime::create(0.25f), note('a')}));
    EXPECT_EQ(running(), 2u) << "a sequence counts once";
    h.frames(15);
    EXPECT_EQ(running(), 1u);
    h.frames(14);
    EXPECT_EQ(running(), 1u);
    h.frames(1);
    EXPECT_EQ(running(), 0u);
}

// Time spent paused isn't made up later: 30 frames run, 30 paused and 30 run give 60 frames of
// progress.
TEST_F(CallBacks, PausedNodesKeepTheirActionsWhereTheyWere) {
    node->runAction(MoveBy::create(1, {60, 0}));
    h.frames(30);
    node->pause();
    h.frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(running(), 1u);
    node->resume();
    h.frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}
