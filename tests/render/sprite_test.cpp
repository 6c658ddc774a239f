// Sprites on screen: placement, anchor, rotation, scale, flips; opacity and
// tint; draw order; missing and undecodable pictures; sizes without GL.
#include <SDL2/SDL.h>

#include <cmath>
#include <fstream>

#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// 40 x 20 picture, one solid colour per quadrant (top-left red, top-right
// green, bottom-left blue, bottom-right yellow).
constexpr int kW = 40, kH = 20;
// Halves are whole numbers: columns 0 to 19 are left and rows 0 to 9 are top, with y counting
// image rows downwards. The same function paints the PNG and predicts the colours, so the two
// cannot drift apart.
Color4B quadrantColor(int x, int y) {
    bool right = x >= kW / 2, top = y < kH / 2;
    if (top) return right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255};
    return right ? Color4B{255, 255, 0, 255} : Color4B{0, 0, 255, 255};
}

// The anchor is a fraction of the picture's size, the rotation is in degrees, and a negative scale
// mirrors the picture about its anchor.
struct PlacementCase {
    const char* label;
    Vec2 position, anchor;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
};

class SpritePlacement : public GLTest, public ::testing::WithParamInterface<PlacementCase> {};

// Works out by hand where the centre of each quadrant should land on screen, then reads that pixel
// back from the drawn frame.
TEST_P(SpritePlacement, QuadrantsLandWhereTheTransformSends) {
    const PlacementCase& c = GetParam();
    writePng("quads.png", kW, kH, quadrantColor);
    Ptr<Sprite> s = Sprite::create("quads.png");
    s->setPosition(c.position);
    s->setAnchorPoint(c.anchor);
    s->setRotation(c.rotation);
    s->setScale(c.scaleX, c.scaleY);
    // Flips swap the picture inside an unchanged quad, so below they alter the expected colour but
    // not the expected position.
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    show({s});

    float th = degreesToRadians(c.rotation);
    for (Vec2 local : {Vec2(10, 5), Vec2(30, 5), Vec2(10, 15), Vec2(30, 15)}) {
        // Image pixel under this local point (local y up, image rows down).
        int ix = static_cast<int>(c.flipX ? kW - local.x : local.x);
        // Local y = 5 is near the bottom, so it maps to row 20 - 5 = 15, a blue or yellow one.
        // With flipY it maps to row 5 instead, red or green.
        int iy = static_cast<int>(c.flipY ? local.y : kH - local.y);
        Color4B expected = quadrantColor(std::min(ix, kW - 1), std::min(iy, kH - 1));
        // Offset from the anchor after scaling. For "negative scale", local (10, 5) gives ((10 -
        // 20) * -2, (5 - 10) * 2) = (20, -10), so the left half shows up on the right.
        Vec2 d((local.x - c.anchor.x * kW) * c.scaleX, (local.y - c.anchor.y * kH) * c.scaleY);
        // A positive angle turns clockwise while screen y points up. For "rotated 90", the offset
        // (-10, -5) lands at (300 - 5, 400 + 10) = (295, 410).
        Vec2 w(c.position.x + d.x * std::cos(th) + d.y * std::sin(th),
               c.position.y - d.x * std::sin(th) + d.y * std::cos(th));
        // No colour tolerance is needed: at the smallest scale used, 1, each point is still 5
        // pixels from the nearest edge or seam, and the cast to int moves it by less than one.
        EXPECT_TRUE(colorNear(pixel(static_cast<int>(w.x), static_cast<int>(w.y)), expected, 0))
            << c.label << " local (" << local.x << ", " << local.y << ")";
    }
}

// In "flip both rotated" the two flips and the half turn cancel out, so the picture must look
// upright; losing any one of the three breaks the match.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(PlacementCase{"centred", {200, 300}, {0.5f, 0.5f}, 0, 1, 1, false, false},
                      PlacementCase{"corner anchor", {100, 100}, {0, 0}, 0, 1, 1, false, false},
                      PlacementCase{"top-right anchor", {500, 700}, {1, 1}, 0, 2, 2, false, false},
                      PlacementCase{"rotated 90", {300, 400}, {0.5f, 0.5f}, 90, 1, 1, false, false},
                      PlacementCase{"rotated 30 scaled", {300, 400}, {0.25f, 0.75f}, 30, 3, 2, false, false},
                      PlacementCase{"negative scale", {300, 400}, {0.5f, 0.5f}, 0, -2, 2, false, false},
                      PlacementCase{"flip x", {300, 400}, {0.5f, 0.5f}, 0, 1, 1, true, false},
                      PlacementCase{"flip y", {300, 400}, {0.5f, 0.5f}, 0, 1, 1, false, true},
                      PlacementCase{"flip both rotated", {300, 400}, {0.5f, 0.5f}, 180, 2, 2, true, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "top-right
        // anchor" becomes "top_right_anchor". Labels must stay distinct after this replacement.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct ColorCase {
    const char* label;
    Color4B picture;  // straight alpha
    uint8_t opacity, parentOpacity;
    Color3B tint;
    Color4B background;
};

class SpriteColor : public GLTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SpriteColor, OpacityAndTintBlendOverTheBackground) {
    const ColorCase& c = GetParam();
    writeSolidPng("solid.png", 16, 16, c.picture);
    Ptr<Layer> bg = LayerColor::create(c.background);
    // The background is a sibling of this parent, not its child, so the parent's opacity fades the
    // sprite alone.
    Ptr<Node> parent = Layer::create();
    parent->setOpacity(c.parentOpacity);
    Ptr<Sprite> s = Sprite::create("solid.png");
    s->setPosition(100, 100);
    s->setOpacity(c.opacity);
    s->setColor(c.tint);
    parent->addChild(s);
    show({bg, parent});

    // Straight colour times tint, alpha times both opacities, over the background.
    double a = c.picture.a / 255.0 * c.opacity / 255.0 * c.parentOpacity / 255.0;
    // One channel of the blend. For "half opacity", a = 128 / 255, about 0.502, so red 200 over
    // black gives 100.4, rounded to 100.
    auto chan = [&](uint8_t p, uint8_t t, uint8_t b) {
        return static_cast<uint8_t>(std::lround(p * t / 255.0 * a + b * (1 - a)));
    };
    Color4B expected{chan(c.picture.r, c.tint.r, c.background.r), chan(c.picture.g, c.tint.g, c.background.g),
                     chan(c.picture.b, c.tint.b, c.background.b), 255};
    Color4B got = pixel(100, 100);
    // Only red, green and blue are compared; the alpha read back is overwritten to match the
    // expected 255.
    got.a = 255;
    EXPECT_TRUE(colorNear(got, expected, 2)) << c.label;
}

// The last case uses every factor at once: a = 160 / 255 * 200 / 255, about 0.492, which gives
// (20, 139, 123) over the background (40, 80, 120).
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteColor,
    ::testing::Values(ColorCase{"opaque", {200, 100, 50, 255}, 255, 255, Color3B::white(), {0, 0, 0, 255}},
                      ColorCase{"half opacity", {200, 100, 50, 255}, 128, 255, Color3B::white(), {0, 0, 0, 255}},
                      ColorCase{"cascaded opacity", {200, 100, 50, 255}, 255, 100, Color3B::white(), {0, 0, 0, 255}},
                      ColorCase{"tint", {255, 255, 255, 255}, 255, 255, {255, 128, 0}, {0, 0, 0, 255}},
                      ColorCase{"translucent texel over white", {255, 0, 0, 128}, 255, 255, Color3B::white(),
                                {255, 255, 255, 255}},
                      ColorCase{"translucent faded tinted", {100, 200, 250, 160}, 200, 255, {0, 255, 128},
                                {40, 80, 120, 255}}),
    [](const auto& info) {
        std::string n = info.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Two overlapping red and blue pairs, 200 pixels apart so they do not touch: the one at x = 100
// tests global order, the one at x = 300 local order. Red must win in both.
TEST_F(GLTest, GlobalZDrawsAboveSceneOrderAndLocalZSortsSiblings) {
    writeSolidPng("red.png", 20, 20, {255, 0, 0, 255});
    writeSolidPng("blue.png", 20, 20, {0, 0, 255, 255});
    Ptr<Sprite> red = Sprite::create("red.png"), blue = Sprite::create("blue.png");
    red->setPosition(100, 100);
    blue->setPosition(100, 100);
    red->setGlobalZOrder(1);  // added first, but drawn last
    Ptr<Sprite> a = Sprite::create("red.png"), b = Sprite::create("blue.png");
    a->setPosition(300, 100);
    b->setPosition(300, 100);
    Ptr<Node> holder = Node::create();
    // The higher local z goes in first; if insertion order decided, blue would cover red here.
    holder->addChild(a, 2);
    holder->addChild(b, 1);
    show({red, blue, holder});
    EXPECT_TRUE(colorNear(pixel(100, 100), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(300, 100), {255, 0, 0, 255}, 0));
}


TEST_F(GLTest, MissingOrUndecodablePictureGivesAnEmptySpriteAndOneLogLine) {
    // This file exists but fails to decode, while absent.png fails earlier because there is
    // nothing to open.
    std::ofstream(dir + "/broken.png") << "not a png at all";
    for (const char* name : {"absent.png", "broken.png"}) {
        logLines.clear();
        Ptr<Sprite> s = Sprite::create(name);
        // The second request for the same bad name must stay silent, since the count below covers
        // both calls.
        Ptr<Sprite> again = Sprite::create(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size(0, 0)) << name;
        EXPECT_FALSE(s->hasPicture()) << name;
        EXPECT_EQ(s->resourceName(), name);
        size_t mentions = 0;
        // Each comparison adds 0 or 1, so a line that repeats the name still counts once.
        for (const auto& l : logLines) mentions += l.find(name) != std::string::npos;
        EXPECT_EQ(mentions, 1u) << name;
        s->setPosition(100, 100);
        show({s});
        EXPECT_TRUE(colorNear(pixel(100, 100), {0, 0, 0, 255}, 0)) << name << " drew something";
    }
}

TEST_F(GLTest, PictureSetLaterResetsRectAndSizeAndWorksWithoutAContext) {
    writeSolidPng("wide.png", 64, 16, {255, 255, 255, 255});
    writeSolidPng("tall.png", 10, 30, {255, 255, 255, 255});
    // Logic-only runs have no current context at all.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    Ptr<Sprite> s = Sprite::create();
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    s->setTexture("wide.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 16));
    // Narrows the rect first, so the next call has a stale 8 x 8 value to replace; otherwise the
    // reset would go unproven.
    s->setTextureRect(Rect(0, 0, 8, 8));
    s->setPicture("tall.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 30));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 10, 30));
    // Drawing and reading pixels need a current context. The checks above are EXPECTs, which do
    // not return early, so this line is reached even when one of them fails.
    context().makeCurrent();
    // The texture made without a context draws once one is current.
    s->setPosition(50, 50);
    show({s});
    EXPECT_TRUE(colorNear(pixel(50, 50), {255, 255, 255, 255}, 0));
}

}  // namespace
}  // namespace pc::test
