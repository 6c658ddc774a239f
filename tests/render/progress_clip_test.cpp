// Progress timers (bar and radial fill, clamping) and clipping nodes (alpha
// threshold, inverted, a stencil also drawn elsewhere, nesting).
#include <cmath>

#include "engine/scene/clipping_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
constexpr Vec2 kCentre{300, 300};  // the 100 x 100 timer's centre on screen

// A sample point in the timer's unit square and whether it is filled.
struct Probe {
    // (0, 0) is the lower left corner and y grows upwards, as on screen.
    Vec2 unit;
    bool filled;
};
struct FillCase {
    const char* label;
    ProgressTimer::Type type;
    // The midpoint is where a bar starts to grow, and the rate picks the axis that changes: {1, 0}
    // varies the width at full height, {0, 1} the height at full width.
    Vec2 midpoint, rate;
    float percentage;
    std::vector<Probe> probes;
};

// Radial probes at a clockwise angle from twelve o'clock, radius 0.3.
Probe at(float degrees, bool filled) {
    // Sine for x and cosine for y put 0 degrees at the top and turn clockwise: 90 degrees gives
    // (0.8, 0.5), right of the centre.
    float r = degreesToRadians(degrees);
    return {Vec2(0.5f + 0.3f * std::sin(r), 0.5f + 0.3f * std::cos(r)), filled};
}

class ProgressFill : public GLTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ProgressFill, ShowsThePartOfTheSpriteThePercentageCovers) {
    const FillCase& c = GetParam();
    writeSolidPng("bar.png", 100, 100, kWhite);
    Ptr<ProgressTimer> t = ProgressTimer::create(Sprite::create("bar.png"));
    t->setType(c.type);
    t->setMidpoint(c.midpoint);
    t->setBarChangeRate(c.rate);
    t->setPercentage(c.percentage);
    t->setPosition(kCentre);
    show({t});
    for (const Probe& p : c.probes) {
        // The timer covers 250 to 350 on both axes. At 37 percent from the left the fill ends at x
        // = 287, so the probe at 0.35 lands near 285, inside, and the one at 0.39 near 289,
        // outside. Probes keep a little away from the edge so that truncating to whole pixels
        // cannot change the answer.
        int x = static_cast<int>(kCentre.x - 50 + p.unit.x * 100), y = static_cast<int>(kCentre.y - 50 + p.unit.y * 100);
        EXPECT_TRUE(colorNear(pixel(x, y), p.filled ? kWhite : kBlack, 0))
            << c.label << " at (" << p.unit.x << ", " << p.unit.y << ")";
    }
}

using T = ProgressTimer::Type;
// Edges the probes straddle: from the top, 37 percent reaches down to y = 0.63; from the centre it
// spreads 18.5 percent each way, 0.315 to 0.685; radially it is 133.2 degrees, between the probes
// at 125 and 140. Percentages of 250 and -20 must look like 100 and 0. The last argument turns
// each label into the test's name, so labels must be unique.
INSTANTIATE_TEST_SUITE_P(
    Fill, ProgressFill,
    ::testing::Values(
        FillCase{"bar_0", T::Bar, {0, 0.5f}, {1, 0}, 0, {{{0.02f, 0.5f}, false}, {{0.5f, 0.5f}, false}}},
        FillCase{"bar_37_from_left", T::Bar, {0, 0.5f}, {1, 0}, 37,
                 {{{0.35f, 0.5f}, true}, {{0.39f, 0.5f}, false}, {{0.1f, 0.95f}, true}}},
        FillCase{"bar_37_from_top", T::Bar, {0.5f, 1}, {0, 1}, 37,
                 {{{0.5f, 0.65f}, true}, {{0.5f, 0.61f}, false}, {{0.05f, 0.9f}, true}}},
        FillCase{"bar_37_from_centre", T::Bar, {0.5f, 0.5f}, {1, 0}, 37,
                 {{{0.5f, 0.5f}, true}, {{0.67f, 0.5f}, true}, {{0.70f, 0.5f}, false}, {{0.30f, 0.5f}, false}}},
        FillCase{"bar_100", T::Bar, {0, 0.5f}, {1, 0}, 100, {{{0.02f, 0.02f}, true}, {{0.98f, 0.98f}, true}}},
        FillCase{"bar_clamped_above", T::Bar, {0, 0.5f}, {1, 0}, 250, {{{0.98f, 0.5f}, true}}},
        FillCase{"bar_clamped_below", T::Bar, {0, 0.5f}, {1, 0}, -20, {{{0.02f, 0.5f}, false}}},
        FillCase{"radial_0", T::Radial, {0.5f, 0.5f}, {1, 1}, 0, {at(5, false), at(180, false)}},
        FillCase{"radial_37", T::Radial, {0.5f, 0.5f}, {1, 1}, 37,
                 {at(10, true), at(90, true), at(125, true), at(140, false), at(270, false), at(350, false)}},
        FillCase{"radial_100", T::Radial, {0.5f, 0.5f}, {1, 1}, 100, {at(1, true), at(180, true), at(359, true)}}),
    [](const auto& info) { return std::string(info.param.label); });

// A plain TEST without the GL fixture: nothing is drawn, and the sprite is created without a
// picture.
TEST(ProgressTimerValue, PercentageIsAFloatClampedToTheRange) {
    Ptr<ProgressTimer> t = ProgressTimer::create(Sprite::create());
    struct Case {
        float in, out;
    };
    // Clamping happens on the stored value, not just when drawing, and fractions survive: 37.5
    // must not become 37 or 38.
    for (Case c : {Case{37.5f, 37.5f}, Case{-1, 0}, Case{100.01f, 100}, Case{1e9f, 100}, Case{0.25f, 0.25f}}) {
        t->setPercentage(c.in);
        EXPECT_FLOAT_EQ(t->getPercentage(), c.out) << c.in;
    }
}

// --- clipping -------------------------------------------------------------------


struct ClipCase {
    const char* label;
    float threshold;
    bool inverted;
    // Whether content appears over the stencil's opaque half, over its faint half, and where the
    // stencil has no pixels at all.
    bool leftShown, rightShown, outsideShown;
};

class Clipping : public GLTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, ContentShowsOnlyWhereTheStencilLets) {
    const ClipCase& c = GetParam();
    // Left half opaque, right half nearly transparent.
    writePng("stencil.png", 60, 60,
             [](int x, int) { return x < 30 ? Color4B{255, 255, 255, 255} : Color4B{255, 255, 255, 40}; });
    // The 60 x 60 stencil is centred on the clip's origin, so on screen it covers 170 to 230 with
    // the halves meeting at x = 200. The samples at 185 and 215 fall in the middle of each half.
    Ptr<ClippingNode> clip = ClippingNode::create(Sprite::create("stencil.png"));
    clip->setAlphaThreshold(c.threshold);
    clip->setInverted(c.inverted);
    clip->setPosition(200, 200);
    clip->addChild(LayerColor::create({255, 0, 0, 255}));  // covers the screen in clip space
    // Cancels the clip's own position, so the layer's lower left corner is back at the screen's
    // and content reaches every sample point.
    clip->getChildren()[0]->setPosition(-200, -200);
    show({clip});
    // Tests red alone, which a white stencil pixel would pass as well; the comparison with kWhite
    // at the end tells the two apart.
    auto shown = [&](int x, int y) { return pixel(x, y).r == 255; };
    EXPECT_EQ(shown(185, 200), c.leftShown) << c.label;
    EXPECT_EQ(shown(215, 200), c.rightShown) << c.label;
    EXPECT_EQ(shown(400, 400), c.outsideShown) << c.label;
    // The stencil itself is never drawn in colour.
    EXPECT_NE(pixel(185, 200), kWhite) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Stencil, Clipping,
                         ::testing::Values(ClipCase{"no_threshold", 1, false, true, true, false},
                                           ClipCase{"threshold_half", 0.5f, false, true, false, false},
                                           ClipCase{"inverted", 1, true, false, false, true},
                                           ClipCase{"inverted_threshold", 0.5f, true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GLTest, StencilAlsoDrawnElsewhereIsUsedWithTheClipTransformTimesItsOwn) {
    writeSolidPng("sq.png", 20, 20, {0, 255, 0, 255});
    Ptr<Sprite> shape = Sprite::create("sq.png");
    shape->setPosition(50, 50);  // drawn at (50, 50) in the scene
    Ptr<ClippingNode> clip = ClippingNode::create(shape);
    // The stencil's position adds to the clip's: 300 + 50 = 350, so the 20 x 20 shape covers 340
    // to 360. The sample at 365 lies just past it, and the one at 300 would turn red if the
    // shape's own position were ignored.
    clip->setPosition(300, 300);  // clips at (350, 350)
    Ptr<LayerColor> fill = LayerColor::create({255, 0, 0, 255});
    fill->setPosition(-300, -300);
    clip->addChild(fill);
    // The same sprite is a scene node and a stencil in one frame; neither use may disturb the
    // other's transform.
    show({shape, clip});
    EXPECT_TRUE(colorNear(pixel(50, 50), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(350, 350), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(365, 365), kBlack, 0));
    EXPECT_TRUE(colorNear(pixel(300, 300), kBlack, 0));
}

TEST_F(GLTest, NestedClipsShowOnlyTheOverlap) {
    writeSolidPng("sq.png", 100, 100, kWhite);
    Ptr<ClippingNode> outer = ClippingNode::create(Sprite::create("sq.png"));
    outer->setPosition(200, 200);  // stencil covers 150..250
    Ptr<Sprite> innerShape = Sprite::create("sq.png");
    innerShape->setPosition(60, 60);  // in outer's space: 210..310 on screen
    Ptr<ClippingNode> inner = ClippingNode::create(innerShape);
    Ptr<LayerColor> fill = LayerColor::create({0, 0, 255, 255});
    // The inner clip sits at the outer's origin, so undoing the outer's 200 is enough to cover the
    // screen.
    fill->setPosition(-200, -200);
    inner->addChild(fill);
    outer->addChild(inner);
    // Drawn after the clips: not clipped any more.
    writeSolidPng("after.png", 10, 10, {0, 255, 0, 255});
    Ptr<Sprite> after = Sprite::create("after.png");
    after->setPosition(500, 500);
    // The stencils overlap from 210 to 250, where 230 is sampled; 170 and 290 each lie in one of
    // them only. The last sprite is outside both, so it would vanish if clipping stayed on after
    // the outer node.
    show({outer, after});
    EXPECT_TRUE(colorNear(pixel(230, 230), {0, 0, 255, 255}, 0));  // in both
    EXPECT_TRUE(colorNear(pixel(170, 170), kBlack, 0));            // outer only
    EXPECT_TRUE(colorNear(pixel(290, 290), kBlack, 0));            // inner only
    EXPECT_TRUE(colorNear(pixel(500, 500), {0, 255, 0, 255}, 0));
}

}  // namespace
}  // namespace pc::test
