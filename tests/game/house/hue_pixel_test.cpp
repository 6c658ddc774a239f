// The hue sprite on the offscreen GL context: a known colour turned by a
// known hue gives the pixel that a rotation about the grey axis (Rodrigues'
// formula, worked out here on its own) predicts; opacity halves colour and
// alpha together; a tint on the node changes nothing.
#include <algorithm>
#include <cmath>

#include "activities/house/sprite_with_hue.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// v turned by `angle` about the unit axis k = (1, 1, 1) / sqrt(3):
// v cos + (k x v) sin + k (k . v)(1 - cos).
Color4B turned(Color4B in, float angle, float opacity) {
    const double k = 1 / std::sqrt(3.0), c = std::cos(angle), s = std::sin(angle);
    const double v[3] = {in.r / 255.0, in.g / 255.0, in.b / 255.0};
    const double cross[3] = {k * (v[2] - v[1]), k * (v[0] - v[2]), k * (v[1] - v[0])};
    const double along = k * (v[0] + v[1] + v[2]) * (1 - c);
    auto channel = [&](int i) {
        double x = (v[i] * c + cross[i] * s + k * along) * opacity;
        return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0, 1.0) * 255));
    };
    return {channel(0), channel(1), channel(2), static_cast<uint8_t>(std::lround(in.a * opacity))};
}

class HuePixels : public GLTest {};

TEST_F(HuePixels, AKnownColourTurnedByAKnownHueGivesThePredictedPixel) {
    struct Case {
        Color4B colour;
        float hue;
        uint8_t opacity;
        bool tinted;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, 2.0943951f, 255, false},  // red to green
        {{200, 60, 30, 255}, 1.0f, 255, false},
        {{40, 120, 220, 255}, 4.0f, 255, false},
        {{90, 200, 90, 255}, 0.0f, 255, true},       // a tint does not show
        {{200, 60, 30, 255}, 2.5f, 128, false},      // half opacity: colour and alpha halved
    };
    std::vector<Ptr<Node>> nodes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string file = "colour_" + std::to_string(i) + ".png";
        writeSolidPng(file, 20, 20, c.colour);
        Ptr<SpriteWithHue> s = SpriteWithHue::create(file);
        ASSERT_NE(s, nullptr) << i;
        s->setPosition(Vec2(60 + 60 * static_cast<float>(i), 100));
        s->setHue(c.hue);
        s->setOpacity(c.opacity);
        if (c.tinted) s->setColor(Color3B(255, 0, 255));
        nodes.push_back(s);
    }
    show(nodes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Color4B want = turned(c.colour, c.hue, c.opacity / 255.0f);
        Color4B got = pixel(60 + 60 * static_cast<int>(i), 100);
        // Drawn over the cleared (opaque) screen, so only the colour is compared.
        got.a = want.a = 255;
        EXPECT_TRUE(colorNear(got, want, 2)) << "case " << i;
    }
}

}  // namespace
}  // namespace pc::test
