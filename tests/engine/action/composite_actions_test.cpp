/*
 * Checks how actions are built from other actions: in sequence, together, repeated, reversed and
 * cloned. Most tests place a call-back between timed children and compare the frames it ran on
 * with those worked out from the durations at 60 frames a second. Time left over by one child must
 * pass to the next, or long chains would slip by whole frames. Call-backs write into a list in the
 * fixture, which a test with several cases clears between them.
 */
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

namespace {

class Composites : public ActionTest {
protected:
    // A call-back that notes the frame it ran on.
    Ptr<CallFunc> mark() {
        return CallFunc::create([this] { calls.push_back(frame()); });
    }
    std::vector<int> calls;
};

}  // namespace

// The 2 s delay takes 120 frames and each cycle 6, so call k lands on 126 + 6k. The last, k = 50,
// is due on frame 426; one frame earlier there are 50 calls and the action still runs.
TEST_F(Composites, RepeatedCallsAfterADelayLandOnTheirFrames) {
    node->runAction(Sequence::create(
        {DelayTime::create(2.0f), Repeat::create(Sequence::create({DelayTime::create(0.1f), mark()}), 51)}));
    h.frames(425);
    EXPECT_EQ(calls.size(), 50u);
    EXPECT_EQ(running(), 1u);
    h.frames(1);
    ASSERT_EQ(calls.size(), 51u);
    for (size_t k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k], 126 + 6 * static_cast<int>(k)) << "call " << k;
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composites, LeftoverTimeCarriesIntoTheNextChild) {
    // 0.025 s is a frame and a half: carried over, the second delay ends on
    // frame 3, not 4.
    node->runAction(Sequence::create({DelayTime::create(0.025f), mark(), DelayTime::create(0.025f), mark()}));
    // Cycles carry time over as well: they end at 1.5, 3, 4.5 and 6 frames, each noticed on the
    // next whole frame, so 2, 3, 5 and 6. Together with the sequence's 2 and 3 that makes the list
    // below.
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.025f), mark()}), 4));
    h.frames(10);
    EXPECT_EQ(calls, (std::vector<int>{2, 2, 3, 3, 5, 6}));
}

TEST_F(Composites, InstantChildrenRunTheMomentTheyAreReached) {
    Vec2 seen;
    // On frame 30 the move ends and the four instant children follow in the same frame, in order.
    // The call-back therefore sees the end of the move before Place changes it.
    node->runAction(Sequence::create({MoveTo::create(0.5f, {50, 60}),
                                      CallFunc::create([&] { seen = node->getPosition(); }), Place::create({1, 2}),
                                      Hide::create(), mark()}));
    h.frames(29);
    EXPECT_TRUE(calls.empty());
    h.frames(1);
    EXPECT_EQ(seen, Vec2(50, 60));
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, std::vector<int>{30});
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composites, LongRepeatsDoNotDriftByAFrame) {
    // Ten minutes of 0.1 s cycles: exactly one call every sixth frame.
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark()})));
    h.frames(36000);
    ASSERT_EQ(calls.size(), 6000u);
    EXPECT_EQ(calls.back(), 36000);
    // Index 2999 is the 3000th call, due at 3000 x 6 frames; checking the middle as well as the
    // end shows that no slip was made up later.
    EXPECT_EQ(calls[2999], 18000);
}

TEST_F(Composites, SpawnRunsTogetherAndEndsWithItsLongestChild) {
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.5f, {30, 0}), FadeTo::create(1, 0), DelayTime::create(0.025f)}), mark()}));
    // At half time the move is complete and the short delay long over, yet the sequence waits for
    // the 1 s fade. Opacity is half of 255, with a tolerance of 1 for rounding.
    h.frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_TRUE(calls.empty());
    h.frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(calls, std::vector<int>{60});
}

TEST_F(Composites, RepeatCountsAsOneUnsignedCycleCounter) {
    struct Case {
        uint32_t times;
        int frames;
        size_t calls;
        size_t running;
    };
    // (uint32_t)-1 is practically endless; 0 ends at once without a cycle.
    const Case cases[] = {{3, 60, 3, 0}, {0, 5, 0, 0}, {static_cast<uint32_t>(-1), 6000, 1000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.times << " times");
        calls.clear();
        Node* n = addNode();
        n->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), mark()}), c.times));
        h.frames(c.frames);
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_EQ(n->getNumberOfRunningActions(), c.running);
        // Takes the endless repeat out of the scene too, so it can't write to the list again.
        n->removeFromParent();
    }
}

// A cycle without length never uses up the frame's time, so running cycles until the time is gone
// would not end. One cycle a frame gives 1 call from the first action and 2 from the second.
TEST_F(Composites, RepeatOfSomethingTimelessRunsOneCycleAFrame) {
    node->runAction(Repeat::create(mark(), static_cast<uint32_t>(-1)));
    addNode()->runAction(RepeatForever::create(Sequence::create({mark(), mark()})));
    h.frames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

// Each cycle starts the move again from the node's current place: three cycles of 30 frames reach
// 30, the fourth 40.
TEST_F(Composites, RepeatRestartsByActionsFromWhereTheLastCycleLeft) {
    node->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 4));
    h.frames(90);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    h.frames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
}

TEST_F(Composites, ReversePlaysTheByActionsBackToTheStart) {
    node->setPosition(10, 20);
    node->setScale(2, 3);
    node->setRotation(15);
    node->setRotation3DX(5);
    // Mid-range values keep the tint inside 0 to 255 (150, 50 and 120 at its end); a clamped
    // channel could not be brought back by the opposite change.
    node->setColor({100, 100, 100});
    auto forth = Spawn::create({MoveBy::create(0.5f, {40, -30}), JumpBy::create(0.25f, {5, 5}, 20, 2),
                                ScaleBy::create(0.5f, 2, 0.5f), RotateBy::create(0.4f, 200),
                                RotateXBy::create(0.5f, 90), TintBy::create(0.5f, 50, -50, 20)});
    auto back = forth->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), forth->getDuration());
    node->runAction(Sequence::create({forth, back}));
    h.frames(30);
    // Both position changes add up: 10 from the start, 40 from the move and 5 from the jump.
    EXPECT_NEAR(node->getPositionX(), 55, 1e-3);
    h.frames(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 3, 1e-5);
    EXPECT_NEAR(node->getRotation(), 15, 1e-3);
    EXPECT_NEAR(node->getRotation3DX(), 5, 1e-3);
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
}

TEST_F(Composites, ReverseOfASequenceRunsItsChildrenBackwards) {
    std::vector<char> order;
    auto seq = Sequence::create({CallFunc::create([&] { order.push_back('a'); }), DelayTime::create(0.1f),
                                 CallFunc::create([&] { order.push_back('b'); })});
    node->runAction(seq->reverse());
    h.frames(6);
    EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
    // One child that can't be reversed makes the reverse of the whole sequence null.
    EXPECT_EQ(Sequence::create({MoveTo::create(1, {0, 0})})->reverse(), nullptr) << "a To action has no reverse";
}

TEST_F(Composites, ACloneRunsOnAnotherNodeIndependently) {
    auto seq = Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10})});
    Node* other = addNode();
    node->runAction(seq);
    h.frames(30);
    // The original is half way through at this point. The clone must begin at its own start, so 60
    // frames later both nodes stand at (10, 10).
    other->runAction(seq->clone());
    h.frames(60);
    EXPECT_EQ(node->getPosition(), other->getPosition());
    EXPECT_NEAR(other->getPositionY(), 10, 1e-4);
}

TEST_F(Composites, NullChildrenAreSkippedWithALogLine) {
    int lines = 0;
    setLogSink([&](LogLevel, const std::string&) { ++lines; });
    auto seq = Sequence::create({nullptr, mark(), nullptr});
    auto rep = Repeat::create(nullptr, 3);
    setLogSink(nullptr);
    // Two lines for the null children and one for the repeat. A sequence can do without a child,
    // but a repeat has nothing to run and comes back null.
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(rep, nullptr);
    node->runAction(seq);
    h.frames(1);
    EXPECT_EQ(calls, std::vector<int>{1});
}
