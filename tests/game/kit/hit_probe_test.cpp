// The probes that stand for what really touches: a square centred where it
// is asked, and a target met only at its middle.
#include <gtest/gtest.h>

#include "common/hit_probe.h"

namespace pc::test {
namespace {

TEST(HitProbe, ASquareIsCentredOnItsPointOrInItsBox) {
    struct Case {
        Rect box;
        float side;
        Rect want;
    };
    const Case cases[] = {
        {{100, 200, 40, 60}, 20, {110, 220, 20, 20}},    // smaller than the box
        {{100, 200, 40, 60}, 100, {70, 180, 100, 100}},  // larger: it reaches out
        {{-50, -50, 100, 100}, 1, {-0.5f, -0.5f, 1, 1}},  // round the origin
        {{10, 10, 0, 0}, 30, {-5, -5, 30, 30}},          // an empty box has a middle too
    };
    for (const Case& c : cases) {
        const Rect got = game::centreSquare(c.box, c.side);
        EXPECT_EQ(got.origin, c.want.origin) << c.box.origin.x << "," << c.box.origin.y << " side " << c.side;
        EXPECT_EQ(got.size.width, c.want.size.width);
        EXPECT_EQ(got.size.height, c.want.size.height);
        const Rect same = game::squareAt(Vec2(c.box.midX(), c.box.midY()), c.side);
        EXPECT_EQ(same.origin, got.origin);
        EXPECT_EQ(same.size.width, got.size.width);
    }
}

TEST(HitProbe, ATargetMetAtItsMiddleTakesOnlyWhatReachesThatPoint) {
    const Rect place(200, 300, 80, 40);  // middle (240, 320)
    const Rect middle = game::centrePoint(place);
    EXPECT_FLOAT_EQ(middle.size.width, 1);
    EXPECT_FLOAT_EQ(middle.size.height, 1);
    struct Case {
        Rect dragged;
        bool meets;
    };
    const Case cases[] = {
        {{230, 310, 20, 20}, true},      // over the middle
        {{229.5f, 310, 10, 10}, true},   // its right edge on the probe's left edge: touching counts
        {{241, 300, 40, 40}, false},     // over the place, beside its middle
        {{200, 300, 39, 19}, false},     // the place's corner, short of the middle
        {{100, 100, 300, 300}, true},    // over everything
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dragged.intersectsRect(middle), c.meets) << c.dragged.origin.x << "," << c.dragged.origin.y;
}

}  // namespace
}  // namespace pc::test
