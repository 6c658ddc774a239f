/*
 * Checks that blinking switches a node's visibility on time and puts back the state it found,
 * however it ends: by running out, by being stopped, or inside a sequence. Removing the node half
 * way must leave no action behind. The frame numbers come from the blink length: 1 s with 2 blinks
 * gives 30 frames a blink, 15 hidden and then 15 shown.
 */
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

using Blinking = ActionTest;

// Blink(1 s, 2): each half second is hidden for its first half, shown for
// its second.
TEST_F(Blinking, TogglesThenRestoresTheVisibilityItStartedWith) {
    struct Start {
        bool visible;
    };
    for (Start s : {Start{true}, Start{false}}) {
        SCOPED_TRACE(s.visible ? "started visible" : "started hidden");
        node->setVisible(s.visible);
        node->runAction(Blink::create(1, 2));
        // Frames 6 and 36 lie in the hidden halves (1 to 15 and 31 to 45), 24 and 54 in the shown
        // ones. They count from the start of this run, as both runs share one scene.
        const std::pair<int, bool> seen[] = {{6, false}, {24, true}, {36, false}, {54, true}};
        int at = 0;
        for (auto [frame, visible] : seen) {
            h.frames(frame - at);
            at = frame;
            EXPECT_EQ(node->isVisible(), visible) << "frame " << frame;
        }
        h.frames(60 - at);
        EXPECT_EQ(running(), 0u);
        EXPECT_EQ(node->isVisible(), s.visible);
    }
}

TEST_F(Blinking, StoppingWhileHiddenRestoresVisibility) {
    Action* blink = node->runAction(Blink::create(1, 2));
    h.frames(6);
    ASSERT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Blinking, InsideASequenceItRestoresAsSoonAsItEnds) {
    // Starts as true so that the false expected below also proves the call-back ran.
    bool visibleAfter = true;
    node->setVisible(false);
    auto check = CallFunc::create([&] { visibleAfter = node->isVisible(); });
    // A blink ends in its shown half, so a node that began hidden must be hidden again before the
    // next child runs. The closing delay keeps the sequence alive past that moment.
    node->runAction(Sequence::create({Blink::create(0.5f, 3), check, DelayTime::create(1)}));
    h.frames(30);
    EXPECT_FALSE(visibleAfter);
    EXPECT_EQ(running(), 1u);
}

TEST_F(Blinking, RemovingTheNodeStopsItCleanly) {
    node->runAction(RepeatForever::create(Blink::create(0.2f, 1)));
    h.frames(3);
    node->removeFromParent();
    h.frames(10);
    // Asked of the stage, as the node may be gone once its parent lets go.
    EXPECT_EQ(h.stage().actions().totalRunningActions(), 0u);
}
