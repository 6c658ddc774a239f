// Many replace-scene cycles, each scene busy with nodes, actions, schedules
// and listeners whose callbacks hold their nodes: every scene is released in
// full (the sanitizer build's leak check covers the memory side).
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/harness.h"
#include "tests/support/probes.h"

using namespace pc;
using namespace pc::test;

namespace {

TEST(ReplaceCycles, EveryReplacedSceneIsReleased) {
    constexpr int kNodes = 4;
    auto live = std::make_shared<int>(0);
    {
        Harness h;
        h.run(buildBusyScene(h.stage(), live, kNodes));
        for (int i = 0; i < 2000; ++i) {
            if (i % 100 == 99)
                h.stage().replaceScene(buildBusyScene(h.stage(), live, kNodes), Transition::crossFade(0.05f));
            else
                h.stage().replaceScene(buildBusyScene(h.stage(), live, kNodes));
            h.frames(i % 100 == 99 ? 4 : 1);
            if (i % 2 == 0) h.tap(30, 30);
            ASSERT_EQ(*live, kNodes) << "cycle " << i;
        }
        // Only the running scene's work is left registered.
        EXPECT_EQ(h.stage().events().listenerCount(), 2u * kNodes);
        EXPECT_EQ(h.stage().scheduler().timerCount(), static_cast<size_t>(kNodes));
        EXPECT_EQ(h.stage().actions().totalRunningActions(), static_cast<size_t>(kNodes));
    }
    EXPECT_EQ(*live, 0);
}

}  // namespace
