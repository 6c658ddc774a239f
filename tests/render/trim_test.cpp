// Sprites trimmed to their picture's ink: fewer clear pixels shaded, the
// same pixels drawn (with filtering, flips, rotation, scale and tint) but for
// the last bit of rounding where another triangle interpolates a texel.
#include <cmath>

#include "engine/render/program.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_trim.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

class Trim : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A soft disc in a clear 256 x 256 square, the same disc small, and a
        // picture inked edge to edge.
        auto disc = [](int size) {
            return [size](int x, int y) {
                float c = (static_cast<float>(size) - 1) / 2, r = static_cast<float>(size) * 0.43f;
                float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
                auto a = static_cast<uint8_t>(std::clamp((r - d) * 60.f, 0.f, 255.f));
                return Color4B{static_cast<uint8_t>(x * 255 / size), 120, static_cast<uint8_t>(y * 255 / size), a};
            };
        };
        writePng("disc.png", 256, 256, disc(256));
        writePng("small.png", 40, 40, disc(40));
        writeSolidPng("full.png", 256, 256, {10, 200, 30, 128});
    }
    // The frame's pixels around (200, 200).
    std::vector<Color4B> frame() {
        std::vector<Color4B> px;
        for (int y = 40; y < 360; y += 2)
            for (int x = 40; x < 360; x += 2) px.push_back(pixel(x, y));
        return px;
    }
    // The sprite drawn trimmed, then again as its whole quad (a program
    // state of its own turns trimming off); both frames returned.
    std::pair<std::vector<Color4B>, std::vector<Color4B>> both(const std::function<void(Sprite&)>& setUp) {
        Ptr<Sprite> s = Sprite::create("disc.png");
        s->setPosition(200, 200);
        setUp(*s);
        show({s});
        auto trimmed = frame();
        s = Sprite::create("disc.png");
        s->setPosition(200, 200);
        setUp(*s);
        s->setProgramState(ProgramState::create(ProgramCache::shared().get(ProgramCache::kSprite)));
        show({s});
        return {trimmed, frame()};
    }
};

TEST_F(Trim, AClearSurroundIsCutAwayAndInkedCornersAreKept) {
    Ptr<Sprite> disc = Sprite::create("disc.png"), full = Sprite::create("full.png"), small = Sprite::create("small.png");
    show({disc, full, small});  // uploaded: the coverage is known
    TrimShape d = trimShape(*disc->getTexture(), disc->localQuad());

    ASSERT_GE(d.count, 5);
    // Shoelace area of the outline, as a fraction of the quad.
    float area = 0;
    for (int i = 0; i < d.count; ++i) {
        Vec2 a = d.st[i], b = d.st[(i + 1) % d.count];
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_GT(area / 2, 0.5f);  // counter-clockwise, and the disc itself is kept
    EXPECT_LT(area / 2, 0.95f);
    EXPECT_EQ(trimShape(*full->getTexture(), full->localQuad()).count, 0);
    // A small picture saves too few fragments to pay for the extra corners.
    EXPECT_EQ(trimShape(*small->getTexture(), small->localQuad()).count, 0);
}

TEST_F(Trim, TrimmedSpritesDrawExactlyTheirWholeQuadsPixels) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> setUp;
    };
    const Case cases[] = {
        {"scaled", [](Sprite& s) { s.setScale(1.2f); }},
        {"rotated and tinted", [](Sprite& s) { s.setScale(1.1f); s.setRotation(33); s.setColor({255, 180, 90}); s.setOpacity(200); }},
        {"flipped", [](Sprite& s) { s.setScale(1.2f); s.setFlippedX(true); s.setFlippedY(true); }},
        {"part of the picture", [](Sprite& s) { s.setTextureRect(Rect(20, 60, 200, 170)); s.setScale(1.4f); }},
        {"additive", [](Sprite& s) { s.setScale(1.2f); s.setBlendFunc(BlendFunc::additive()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [trimmed, whole] = both(c.setUp);
        size_t off = 0;
        for (size_t i = 0; i < trimmed.size(); ++i) {
            EXPECT_TRUE(colorNear(trimmed[i], whole[i], 1)) << "sample " << i;
            off += !(trimmed[i] == whole[i]);
        }
        EXPECT_LE(off, trimmed.size() / 200);  // rounding touches a few pixels, never an edge
    }
}

}  // namespace
}  // namespace pc::test
