// Render targets: the colouring canvas's blend functions, begin with and
// without clear, drawing as a node (upright), saving to PNG and reading
// the file back, and the unwritable folder.
#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/core/files.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// Rounds to nearest: with alpha 128, a red of 255 becomes 128 and a green of 40 becomes 20. Alpha
// itself is unchanged.
Color4B straightToPremultiplied(Color4B c) {
    auto m = [&](uint8_t v) { return static_cast<uint8_t>(std::lround(v * c.a / 255.0)); };
    return {m(c.r), m(c.g), m(c.b), c.a};
}

struct BlendCase {
    const char* label;
    BlendFunc blend;
    // Expected premultiplied result from premultiplied source s and destination d.
    Color4B (*expect)(Color4B s, Color4B d);
};

// Clamps before narrowing, because a sum above 255 would otherwise wrap around in the 8-bit cast.
uint8_t clamp255(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Worked for the test's colours, premultiplied stroke (128, 20, 0, 128) over paint (0, 0, 255,
// 255), where k = 127 / 255: normal gives (128, 20, 127, 255), eraser (0, 0, 127, 127) and mask
// (128, 20, 0, 128). The eraser uses the stroke's alpha and ignores its colour; the mask replaces
// what was there, alpha included.
const BlendCase kBlends[] = {
    {"normal", BlendFunc{blend::kOne, blend::kOneMinusSrcAlpha},
     [](Color4B s, Color4B d) {
         double k = 1 - s.a / 255.0;
         return Color4B{clamp255(s.r + d.r * k), clamp255(s.g + d.g * k), clamp255(s.b + d.b * k),
                        clamp255(s.a + d.a * k)};
     }},
    {"eraser", BlendFunc{blend::kZero, blend::kOneMinusSrcAlpha},
     [](Color4B s, Color4B d) {
         double k = 1 - s.a / 255.0;
         return Color4B{clamp255(d.r * k), clamp255(d.g * k), clamp255(d.b * k), clamp255(d.a * k)};
     }},
    {"mask", BlendFunc{blend::kOne, blend::kZero}, [](Color4B s, Color4B) { return s; }},
};

class CanvasBlend : public GLTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CanvasBlend, StrokeOverPaintGivesTheBlendEquation) {
    const BlendCase& c = GetParam();
    const Color4B paint{0, 0, 255, 255}, strokeStraight{255, 40, 0, 128};
    writeSolidPng("paint.png", 8, 8, paint);
    writeSolidPng("stroke.png", 8, 8, strokeStraight);
    show({});
    Ptr<RenderTarget> rt = RenderTarget::create(64, 64);
    Ptr<Sprite> under = Sprite::create("paint.png"), brush = Sprite::create("stroke.png");
    under->setPosition(32, 32);
    brush->setPosition(32, 32);
    // Only the brush gets the blend under test; the paint beneath keeps the sprite's default.
    brush->setBlendFunc(c.blend);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(under.get());
    rt->drawNode(brush.get());
    rt->end();
    // The paint is opaque, so its straight and premultiplied values are equal and it needs no
    // conversion.
    Color4B expected = c.expect(straightToPremultiplied(strokeStraight), paint);
    // A tolerance of 2 leaves room for rounding both when the texture is premultiplied and when
    // the blend is stored in 8 bits.
    EXPECT_TRUE(colorNear(rt->readPixel(32, 32), expected, 2)) << c.label;
    // Outside the brush the paint is untouched.
    EXPECT_TRUE(colorNear(rt->readPixel(2, 2), {0, 0, 0, 0}, 0)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasBlend, ::testing::ValuesIn(kBlends),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GLTest, BeginWithoutClearKeepsWhatWasPaintedAndClearAloneEmptiesIt) {
    writeSolidPng("dot.png", 4, 4, {255, 0, 0, 255});
    show({});
    Ptr<RenderTarget> rt = RenderTarget::create(32, 32);
    Ptr<Sprite> dot = Sprite::create("dot.png");
    dot->setPosition(5, 5);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(dot.get());
    rt->end();
    // The same sprite serves both strokes. Moving it does not move the first dot, which is already
    // pixels in the target: the dots cover 3 to 7 and 18 to 22, well apart.
    dot->setPosition(20, 20);
    rt->begin();  // a second stroke, as from a later touch
    rt->drawNode(dot.get());
    rt->end();
    EXPECT_TRUE(colorNear(rt->readPixel(5, 5), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(rt->readPixel(20, 20), {255, 0, 0, 255}, 0));
    // Called outside a begin and end pair, with components from 0 to 1. It replaces the dots as
    // well as the empty area.
    rt->clear(0, 1, 0, 1);
    EXPECT_TRUE(colorNear(rt->readPixel(5, 5), {0, 255, 0, 255}, 0));
}

TEST_F(GLTest, DrawnAsANodeTheTargetShowsUpright) {
    // Red over blue: the top half of the picture is red.
    writePng("half.png", 16, 16, [](int, int y) { return y < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255}; });
    Ptr<RenderTarget> rt = RenderTarget::create(16, 16);
    Ptr<Sprite> s = Sprite::create("half.png");
    s->setPosition(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(s.get());
    rt->end();
    // Target space is bottom-left based, like the design space.
    EXPECT_TRUE(colorNear(rt->readPixel(8, 12), {255, 0, 0, 255}, 0));
    // The 16 x 16 target is centred here and covers 192 to 208, so 204 samples the upper half and
    // 196 the lower. A vertical flip would swap the two colours.
    rt->setPosition(200, 200);
    show({rt});
    EXPECT_TRUE(colorNear(pixel(200, 204), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(200, 196), {0, 0, 255, 255}, 0));
}

TEST_F(GLTest, SavedPngMatchesWhatWasDrawnAndLoadsBackAsATexture) {
    const Color4B opaque{10, 200, 30, 255}, translucent{200, 50, 120, 100};
    writeSolidPng("o.png", 8, 8, opaque);
    writeSolidPng("t.png", 8, 8, translucent);
    show({});
    Ptr<RenderTarget> rt = RenderTarget::create(40, 20);
    Ptr<Sprite> a = Sprite::create("o.png"), b = Sprite::create("t.png");
    // The target's y runs up but the file's rows run down from the top: y = 15 in a height of 20
    // becomes row 5, and y = 5 becomes row 15.
    a->setPosition(10, 15);  // upper left of the target
    b->setPosition(30, 5);   // lower right
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(a.get());
    rt->drawNode(b.get());
    rt->end();
    ASSERT_TRUE(rt->saveToFile("canvas.png"));

    // Read with the image library alone: upright, straight alpha.
    SDL_Surface* raw = IMG_Load(Files::dataPath("canvas.png").c_str());
    ASSERT_NE(raw, nullptr);
    // Converting fixes the byte order to r, g, b, a whatever format the loader chose, and yields a
    // separate surface, so the raw one can be freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 40);
    ASSERT_EQ(s->h, 20);
    auto at = [s](int x, int y) {
        // Rows are stepped by pitch because a surface may pad them beyond four bytes per pixel.
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(colorNear(at(10, 5), opaque, 0));
    // Storing premultiplied loses precision: red 200 at alpha 100 is kept as 78 and comes back as
    // 199, hence the tolerance of 1.
    EXPECT_TRUE(colorNear(at(30, 15), translucent, 1));
    // An empty spot, and exactly where the translucent sprite would land if the file were upside
    // down.
    EXPECT_TRUE(colorNear(at(30, 5), {0, 0, 0, 0}, 0));
    SDL_FreeSurface(s);

    Ptr<Sprite> back = Sprite::create(Files::dataPath("canvas.png"));
    EXPECT_EQ(back->getContentSize(), Size(40, 20));
}

TEST_F(GLTest, PaintingFromATimerCallbackIsVisibleAtOnce) {
    writeSolidPng("dot.png", 4, 4, {0, 0, 255, 255});
    Ptr<RenderTarget> rt = RenderTarget::create(16, 16);
    Ptr<Sprite> dot = Sprite::create("dot.png");
    dot->setPosition(8, 8);
    Color4B seen;
    Scene* scene = show({rt});
    // The callback runs from the scene's scheduler, not from a node's draw. It captures this
    // test's locals by reference, which holds because the frames below run before the test
    // returns.
    scene->scheduleOnce(
        [&](float) {
            rt->begin();
            rt->drawNode(dot.get());
            rt->end();
            // Read inside the callback, straight after end, so the painting must already be in the
            // target without waiting for the next frame.
            seen = rt->readPixel(8, 8);
        },
        "paint", 0);
    harness->frames(2);
    EXPECT_TRUE(colorNear(seen, {0, 0, 255, 255}, 0));
}

TEST_F(GLTest, SavingIntoAnUnwritableFolderLogsAndReturnsFalse) {
    show({});
    Ptr<RenderTarget> rt = RenderTarget::create(8, 8);
    // The file name given to saveToFile is relative to the data directory, so this is what makes
    // the save fail.
    Files::setDataDir("/nonexistent-folder/for/sure");
    logLines.clear();
    EXPECT_FALSE(rt->saveToFile("x.png"));
    // One failure gives exactly one line, and it must name the file.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("x.png"), std::string::npos);
}

}  // namespace
}  // namespace pc::test
