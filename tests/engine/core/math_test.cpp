// Rectangles as hit tests use them: edges count as inside, and rectangles
// that only touch intersect.
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace pc;

namespace {

// One point and the answer expected for it; the points lie on, inside or just outside the
// rectangle's edges.
struct PointCase {
    Vec2 p;
    bool inside;
};

TEST(Rect, ContainsIncludesEdgesAndCorners) {
    // Origin plus size gives the far edges: x runs from 10 to 110 and y from 20 to 70, so (110,
    // 70) is the far corner and still inside.
    const Rect r(10, 20, 100, 50);
    const PointCase cases[] = {
        {{10, 20}, true},     {{110, 70}, true},    {{10, 70}, true},    {{110, 20}, true},
        {{60, 20}, true},     {{110, 45}, true},    {{60, 45}, true},    {{9.99f, 45}, false},
        {{110.01f, 45}, false}, {{60, 19.99f}, false}, {{60, 70.01f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << "(" << c.p.x << ", " << c.p.y << ")";
}

// With zero size the near and far edges coincide at 5, so inclusive bounds leave exactly one point
// inside.
TEST(Rect, ContainsOfAnEmptyRectIsItsOrigin) {
    const Rect r(5, 5, 0, 0);
    EXPECT_TRUE(r.containsPoint({5, 5}));
    EXPECT_FALSE(r.containsPoint({5.01f, 5}));
}

struct PairCase {
    const char* what;
    Rect other;
    bool intersects;
};

TEST(Rect, TouchingRectsIntersect) {
    const Rect r(0, 0, 100, 100);
    const PairCase cases[] = {
        {"overlapping", {50, 50, 100, 100}, true},
        {"inside", {10, 10, 10, 10}, true},
        {"around", {-10, -10, 200, 200}, true},
        {"touching right edge", {100, 0, 50, 50}, true},
        {"touching top edge", {0, 100, 50, 50}, true},
        {"touching left edge", {-50, 20, 50, 50}, true},
        {"touching a corner", {100, 100, 5, 5}, true},
        {"apart on x", {100.01f, 0, 50, 50}, false},
        {"apart on y", {0, -50.01f, 50, 50}, false},
        {"apart diagonally", {101, 101, 5, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.other), c.intersects) << c.what;
        // The relation must be symmetric, so the same pair is asked again with the two rectangles
        // swapped.
        EXPECT_EQ(c.other.intersectsRect(r), c.intersects) << c.what << " (reversed)";
    }
}

TEST(Affine, InverseUndoesAndSingularGivesZero) {
    // The middle matrix is a pure turn (0.36 + 0.64 = 1) and the scaling mirrors y, so the product
    // has determinant -2 and can be inverted.
    const Affine t = Affine::translation(5, -3) * Affine{0.6f, -0.8f, 0.8f, 0.6f, 0, 0} * Affine::scaling(2, -1);
    const Vec2 p{7, 11};
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // A node scaled to zero has no inverse; conversions must not produce NaN.
    const Vec2 z = Affine::scaling(0, 0).inverse().apply(p);
    EXPECT_EQ(z, Vec2(0, 0));
}

TEST(Affine, ApplyRectBoundsTheTurnedCorners) {
    // A 90 degree clockwise turn: (x, y) -> (y, -x).
    const Affine quarter{0, -1, 1, 0, 0, 0};
    // The corners land on (0, 0), (0, -100), (50, 0) and (50, -100), so the bounds start at y -100
    // and width and height trade places.
    const Rect box = quarter.applyRect({0, 0, 100, 50});
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.minY(), -100);
    EXPECT_FLOAT_EQ(box.size.width, 50);
    EXPECT_FLOAT_EQ(box.size.height, 100);
}

}  // namespace
