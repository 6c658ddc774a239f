// Grown windows that overlap: the nearer target takes the point, a window
// alone takes what lies in it even nearer another target's point, and a
// point outside every window is nobody's.
#include <gtest/gtest.h>

#include "common/child_reach.h"
#include "common/nearest_target.h"

namespace pc::test {
namespace {

using game::Target;

TEST(NearestTarget, OverlappingWindowsGoToTheNearerPointAndNoWindowToNobody) {
    // Two 90 x 90 windows 50 apart across (they overlap from x 125 to 145),
    // and a wide one far above whose point lies off to the left.
    const std::vector<Target> targets = {
        {game::childWindow(Vec2(100, 100)), {100, 100}},
        {game::childWindow(Vec2(150, 100)), {150, 100}},
        {Rect(100, 300, 300, 90), {0, 345}},
    };
    struct Case {
        Vec2 p;
        int want;
    };
    const Case cases[] = {
        {{120, 100}, 0},   // in both, nearer the first
        {{126, 140}, 1},   // in both, nearer the second
        {{125, 100}, 0},   // half-way: the first listed keeps it
        {{60, 60}, 0},     // the first's alone
        {{190, 55}, 1},    // the second's corner
        {{300, 345}, 2},   // its window alone holds it, however far its point
        {{146, 30}, -1},   // below both
        {{500, 100}, -1},  // beside everything
    };
    for (const Case& c : cases) EXPECT_EQ(game::nearestTarget(targets, c.p), c.want) << c.p.x << "," << c.p.y;
    EXPECT_EQ(game::nearestTarget({}, {100, 100}), -1);
}

}  // namespace
}  // namespace pc::test
