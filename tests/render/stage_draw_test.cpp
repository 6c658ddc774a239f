// The stage's draw: a layer's colour quad, and both scenes during
// cross-fade and fade transitions, without touching the nodes' opacity.
#include <algorithm>
#include <cmath>

#include "engine/scene/layer.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

Ptr<Scene> colourScene(Color4B c) {
    Ptr<Scene> s = Scene::create();
    s->addChild(LayerColor::create(c));
    return s;
}

TEST_F(GLTest, TranslucentLayerColorBlendsOverWhatIsBelow) {
    show({LayerColor::create({0, 0, 255, 255}), LayerColor::create({255, 0, 0, 64})});
    // 64/255 red over blue.
    EXPECT_TRUE(colorNear(pixel(10, 10), {64, 0, 191, 255}, 1));
}

struct TransitionCase {
    const char* label;
    Transition transition;
    int framesIn;  // of a 60-frame (1 s) transition
    // Expected screen colour at progress p, from outgoing red and incoming green.
    Color4B (*expected)(float p);
};

uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
Color4B crossFade(float p) { return {byte(1 - p), byte(p), 0, 255}; }
// Through white: the outgoing scene whitens for the first half, then the
// incoming one clears.
Color4B fadeWhite(float p) {
    float veil = p < 0.5f ? 2 * p : 2 * (1 - p);
    return p < 0.5f ? Color4B{255, byte(veil), byte(veil), 255} : Color4B{byte(veil), 255, byte(veil), 255};
}

class TransitionDraw : public GLTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionDraw, BothScenesShowWithTheRightWeights) {
    const TransitionCase& c = GetParam();
    Ptr<Scene> out = colourScene({255, 0, 0, 255});
    harness->run(out);
    drawFrame();
    harness->stage().replaceScene(colourScene({0, 255, 0, 255}), c.transition);
    harness->frames(c.framesIn);
    ASSERT_TRUE(harness->stage().isTransitionRunning());
    float p = harness->stage().transitionState().progress();
    EXPECT_TRUE(colorNear(pixel(100, 100), c.expected(p), 1)) << c.label << " at " << p;
    EXPECT_EQ(out->getChildren()[0]->getOpacity(), 255) << "the scene's nodes keep their opacity";
}

INSTANTIATE_TEST_SUITE_P(
    Stage, TransitionDraw,
    ::testing::Values(
        TransitionCase{"crossfade_quarter", Transition::crossFade(1), 15, crossFade},
        TransitionCase{"crossfade_half", Transition::crossFade(1), 30, crossFade},
        TransitionCase{"fade_quarter", Transition::fade(1, Color3B::white()), 15, fadeWhite},
        TransitionCase{"fade_three_quarters", Transition::fade(1, Color3B::white()), 45, fadeWhite}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace pc::test
