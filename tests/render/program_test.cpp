// Custom programs: uniforms (float, vec4, mat3) from a program state, the
// per-draw callback, batching by uniform values, and the fallback when a
// shader does not compile.
#include "engine/render/program.h"
#include "engine/render/shaders.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// Reuses the sprite vertex shader; paints u_tint (times texel alpha)
// after passing it through the u_mix matrix.
const char* kTintFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform mat3 u_mix;
uniform float u_gain;
void main() {
    float a = texture2D(u_texture, v_texCoord).a;
    gl_FragColor = vec4(u_mix * u_tint.rgb * u_gain, 1.0) * a;
}
)";

const Mat3f kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
// Column-major: red goes to blue, green to red, blue to green.
const Mat3f kRotateChannels{0, 0, 1, 1, 0, 0, 0, 1, 0};

// The white texture made in SetUp is opaque, so texel alpha is 1 and a sprite's pixel comes out as
// u_mix times the tint's rgb times u_gain, with alpha 1. That lets the tests work out expected
// colours by hand.
class CustomProgram : public GLTest {
protected:
    // setProgram has to come first, since the three values are then written to the state belonging
    // to that program. Each sprite carries its own values even though all of them share one
    // program.
    Ptr<Sprite> tinted(Vec2 at, Vec4f tint, const Mat3f& mix, float gain = 1) {
        Ptr<Sprite> s = Sprite::create("white.png");
        s->setPosition(at);
        s->setProgram(program);
        s->getProgramState()->setUniformVec4("u_tint", tint);
        s->getProgramState()->setUniformMat3("u_mix", mix);
        s->getProgramState()->setUniformFloat("u_gain", gain);
        return s;
    }
    void SetUp() override {
        GLTest::SetUp();
        writeSolidPng("white.png", 10, 10, {255, 255, 255, 255});
        program = Program::create(shaders::kSpriteVertex, kTintFragment, "tint");
    }
    Ptr<Program> program;
};

TEST_F(CustomProgram, UniformValuesOfEachSpriteReachItsPixels) {
    struct Case {
        Vec4f tint;
        const Mat3f* mix;
        float gain;
        Color4B expected;
    };
    // In the second case the tint (1, 0, 0) picks the matrix's first column, (0, 0, 1), giving
    // blue. In the third (0, 1, 0) picks the second column, (1, 0, 0), and the gain halves it to
    // 0.5, or 127.5 of 255, hence 128 with a tolerance of 1.
    const Case cases[] = {{{1, 0, 0, 1}, &kIdentity, 1, {255, 0, 0, 255}},
                          {{1, 0, 0, 1}, &kRotateChannels, 1, {0, 0, 255, 255}},
                          {{0, 1, 0, 1}, &kRotateChannels, 0.5f, {128, 0, 0, 255}}};
    std::vector<Ptr<Node>> nodes;
    // The sprites are 10 wide and 50 apart, so no sample point is touched by a neighbour.
    for (size_t i = 0; i < std::size(cases); ++i)
        nodes.push_back(tinted(Vec2(100 + 50 * i, 100), cases[i].tint, *cases[i].mix, cases[i].gain));
    show(nodes);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(colorNear(pixel(100 + 50 * static_cast<int>(i), 100), cases[i].expected, 1)) << i;
}

TEST_F(CustomProgram, CallbackRunsBeforeEveryDrawAndItsValuesAreUsed) {
    // The starting tint is black, so red or green on screen can come only from the callback's
    // values.
    Ptr<Sprite> s = tinted(Vec2(100, 100), {0, 0, 0, 1}, kIdentity);
    int calls = 0;
    s->getProgramState()->setCallback([&calls](ProgramState& st) {
        ++calls;
        // Odd calls give red and even calls green; a frame that reused the previous values would
        // show the wrong colour.
        st.setUniformVec4("u_tint", {calls % 2 ? 1.f : 0.f, calls % 2 ? 0.f : 1.f, 0, 1});
    });
    show({s});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(colorNear(pixel(100, 100), {255, 0, 0, 255}, 0));
    drawFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(colorNear(pixel(100, 100), {0, 255, 0, 255}, 0));
}

TEST_F(CustomProgram, SpritesShareADrawCallOnlyWithEqualUniformValues) {
    show({tinted({100, 100}, {1, 0, 0, 1}, kIdentity), tinted({150, 100}, {1, 0, 0, 1}, kIdentity)});
    EXPECT_EQ(renderer->lastDrawCalls(), 1u);
    show({tinted({100, 100}, {1, 0, 0, 1}, kIdentity), tinted({150, 100}, {0, 1, 0, 1}, kIdentity)});
    EXPECT_EQ(renderer->lastDrawCalls(), 2u);
    // A plain sprite in between breaks the run too.
    Ptr<Sprite> plain = Sprite::create("white.png");
    // The first and third sprites have equal values, but batches join only neighbours in draw
    // order, so this makes three draws rather than two.
    show({tinted({100, 100}, {1, 0, 0, 1}, kIdentity), plain, tinted({150, 100}, {1, 0, 0, 1}, kIdentity)});
    EXPECT_EQ(renderer->lastDrawCalls(), 3u);
}

TEST_F(CustomProgram, ShaderThatDoesNotCompileLogsAndDrawsTheStandardWay) {
    Ptr<Sprite> s = Sprite::create("white.png");
    s->setPosition(100, 100);
    s->setColor({0, 255, 0});
    s->setProgram(Program::create(shaders::kSpriteVertex, "void main() { this is not glsl }", "broken"));
    // Cleared after create and before show, so the message expected below has to come from the
    // first draw.
    logLines.clear();
    show({s});
    // White texels times the sprite's green colour: the result of the standard sprite shader.
    EXPECT_TRUE(colorNear(pixel(100, 100), {0, 255, 0, 255}, 0));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find("broken"), std::string::npos);
    EXPECT_NE(logLines[0].find("compile"), std::string::npos);
    size_t before = logLines.size();
    drawFrame();  // logged once, not every frame
    EXPECT_EQ(logLines.size(), before);
}

}  // namespace
}  // namespace pc::test
