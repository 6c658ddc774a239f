// The one path from design points to window units: each axis by its own
// factor, a hit rectangle keeping its size, a region of the picture carried
// whole.
#include <gtest/gtest.h>

#include "common/design_point.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace pc::test {
namespace {

struct Window {
    Size design;  // the stage's design size
    float fx, fy;  // the factors it gives
};
// Portrait and landscape windows, the factors of each axis told apart.
const Window kWindows[] = {
    {{768, 1024}, 1, 1},
    {{384, 512}, 0.5f, 0.5f},
    {{576, 1024}, 0.75f, 1},
    {{1536, 1024}, 1.5f, 1024.f / 768},
};

class DesignPoint : public ::testing::TestWithParam<Window> {
protected:
    DesignPoint() {
        h.stage().view().setDesignSize(GetParam().design);
        h.run(Scene::create());
    }
    Harness h;
};

TEST_P(DesignPoint, APointIsCarriedByEachAxisFactor) {
    const Window& w = GetParam();
    const Vec2 points[] = {{0, 0}, {384, 512}, {768, 1024}, {-500, 1500}, {81.92f, 386.3f}};
    for (Vec2 p : points) {
        const Vec2 got = game::design(p);
        EXPECT_FLOAT_EQ(got.x, p.x * w.fx) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(got.y, p.y * w.fy) << p.x << "," << p.y;
    }
}

TEST_P(DesignPoint, AHitRectangleKeepsItsSizeAndARegionIsCarriedWhole) {
    const Window& w = GetParam();
    const Rect laidOut(260, 270, 400, 177);
    const Rect hit = game::design(laidOut);
    EXPECT_FLOAT_EQ(hit.origin.x, 260 * w.fx);
    EXPECT_FLOAT_EQ(hit.origin.y, 270 * w.fy);
    EXPECT_FLOAT_EQ(hit.size.width, 400);
    EXPECT_FLOAT_EQ(hit.size.height, 177);

    const Rect region = game::designRegion(laidOut);
    EXPECT_EQ(region.origin, hit.origin);
    EXPECT_FLOAT_EQ(region.size.width, 400 * w.fx);
    EXPECT_FLOAT_EQ(region.size.height, 177 * w.fy);
    // The far corner of the region is the far corner laid out, carried.
    EXPECT_FLOAT_EQ(region.maxX(), game::design(Vec2(660, 447)).x);
    EXPECT_FLOAT_EQ(region.maxY(), game::design(Vec2(660, 447)).y);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignPoint, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) {
                             return std::to_string(static_cast<int>(i.param.design.width)) + "x" +
                                    std::to_string(static_cast<int>(i.param.design.height));
                         });

}  // namespace
}  // namespace pc::test
