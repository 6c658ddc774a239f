/*
 * Runs progress actions on a timer through the shared action fixture and reads the percentage
 * halfway and at the end, then checks that a node of another kind causes one log line and no
 * lasting action.
 */
#include <functional>

#include "engine/action/progress_actions.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/action/action_fixture.h"

using namespace pc;
using pc::test::ActionTest;

using ProgressActions = ActionTest;

TEST_F(ProgressActions, MidPointAndEndOfEachFromTheTimersStart) {
    struct Case {
        const char* name;
        std::function<Ptr<Action>()> make;
        float mid, end;
    };
    // Every timer starts at 20 %.
    const Case cases[] = {
        {"ProgressTo", [] { return ProgressTo::create(1, 80); }, 50, 80},
        {"ProgressFromTo", [] { return ProgressFromTo::create(1, 100, 0); }, 50, 0},
        {"ProgressFromTo reversed", [] { return ProgressFromTo::create(1, 10, 90)->reverse(); }, 50, 10},
        {"ProgressTo past full", [] { return ProgressTo::create(1, 180); }, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto timer = ProgressTimer::create(Sprite::create());
        h.scene()->addChild(timer);
        timer->setPercentage(20);
        timer->runAction(c.make());
        // The actions last one second, so 30 frames reach the halfway point: 20 to 80 gives 50,
        // and 20 to 180 gives 100, where the timer then stays.
        h.frames(30);
        EXPECT_NEAR(timer->getPercentage(), c.mid, 0.01);
        h.frames(30);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.end);
        EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ProgressActions, ANodeThatIsNotATimerIsLoggedAndLeftAlone) {
    int lines = 0;
    setLogSink([&](LogLevel, const std::string&) { ++lines; });
    node->runAction(ProgressTo::create(0.5f, 100));
    // The sink refers to the local counter, so it is removed before the test ends. The one line
    // must therefore come from runAction itself, before a frame has run.
    setLogSink(nullptr);
    EXPECT_EQ(lines, 1);
    h.frames(30);
    EXPECT_EQ(running(), 0u);
}
