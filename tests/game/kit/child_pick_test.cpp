// Which target a child's touch reaches once every target has a child-sized
// window: the laid-out box first, then the nearest window, so a window grown
// over a neighbour never takes the neighbour's touch.
#include "common/nearest_target.h"

#include <gtest/gtest.h>

namespace {

using pc::Rect;
using pc::game::ChildTarget;
using pc::game::reachedTarget;

Rect point(float x, float y) { return Rect(x, y, 0, 0); }

TEST(ChildPick, ALaidOutBoxWinsInOrderThenTheNearestWindow) {
    // Two 36 x 36 pieces 50 apart: their 90 x 90 windows overlap between them.
    const std::vector<ChildTarget> two = {{Rect(100, 100, 36, 36)}, {Rect(150, 100, 36, 36)}};
    struct Case {
        const char* what;
        Rect touch;
        int want;
    };
    const Case cases[] = {
        {"on the first piece", point(110, 110), 0},
        {"on the second piece", point(170, 110), 1},
        {"between them, nearer the second", point(144, 150), 1},
        {"between them, nearer the first", point(141, 150), 0},
        {"a square on both boxes: the first in order", Rect(130, 110, 30, 5), 0},
        {"left of the first, within its window", point(80, 118), 0},
        {"right of the second, within its window", point(212, 118), 1},
        {"outside every window", point(100, 190), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(reachedTarget(c.touch, two), c.want) << c.what;
}

TEST(ChildPick, ATargetDoneIsNeverReached) {
    const std::vector<ChildTarget> targets = {{Rect(100, 100, 36, 36), false}, {Rect(150, 100, 36, 36)}};
    // On the done piece and within the other one's window: the other one.
    EXPECT_EQ(reachedTarget(point(128, 110), targets), 1);
    EXPECT_EQ(reachedTarget(point(60, 118), targets), -1);
    EXPECT_EQ(reachedTarget(point(110, 110), {}), -1);
}

}  // namespace
