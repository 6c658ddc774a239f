// The hue matrix and the hue sprite without drawing: the matrix against its
// closed form and against known turns of the primaries, opacity folded into
// it, a tint ignored, the uniforms the per-draw callback sends, and one
// shared program for every instance.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "activities/house/sprite_with_hue.h"
#include "engine/core/files.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"

namespace pc::test {
namespace {

using std::numbers::pi_v;

// Mat3f is read by columns here: entry col * 3 + row weighs input channel col in output channel
// row, so the first three entries say where red goes. Reading the array by rows would give the
// transpose, which for a rotation is the turn the other way: red would go to blue instead of
// green.
Vec3f times(const Mat3f& m, Vec3f c) {
    Vec3f out{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += m[col * 3 + row] * c[col];
    return out;
}

void expectNear(Vec3f a, Vec3f b, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " channel " << i;
}

// The inputs lie on or around the grey axis (1, 1, 1), about which the matrix turns. A grey sits
// on that axis and must stay put at any angle, while a third of a turn carries each primary onto
// the next: red to green, green to blue, blue to red.
TEST(HueMatrix, TurnsThePrimariesByThirdsAndLeavesGreyAlone) {
    struct Case {
        float angle;
        Vec3f in, out;
    };
    const float third = 2 * pi_v<float> / 3;
    const Case cases[] = {
        {0, {0.2f, 0.5f, 0.9f}, {0.2f, 0.5f, 0.9f}},   {third, {1, 0, 0}, {0, 1, 0}},
        {third, {0, 1, 0}, {0, 0, 1}},                 {third, {0, 0, 1}, {1, 0, 0}},
        {2 * third, {1, 0, 0}, {0, 0, 1}},             {2 * third, {0, 1, 0}, {1, 0, 0}},
        {1.7f, {0.4f, 0.4f, 0.4f}, {0.4f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        Mat3f m;
        hueMatrix(m, c.angle);
        expectNear(times(m, c.in), c.out, "turn");
    }
}

// Pins all nine entries, so a transposed result fails even where a single colour might pass.
TEST(HueMatrix, MatchesItsClosedFormInColumnOrder) {
    for (float h : {0.3f, 1.2f, 3.0f, 4.5f, 6.2f}) {
        const float c = std::cos(h), s = std::sin(h), r3 = std::sqrt(3.0f);
        // At a third of a turn c = -0.5 and s = 0.866, so A = -0.5 + 0.5 = 0, B = 0.5 - 0.5 = 0
        // and D = 0.5 + 0.5 = 1. The first column (A, D, B) is then (0, 1, 0), which sends red to
        // green.
        const float A = c + (1 - c) / 3, B = (1 - c) / 3 - s / r3, D = (1 - c) / 3 + s / r3;
        const Mat3f expected{A, D, B, B, A, D, D, B, A};
        Mat3f m;
        hueMatrix(m, h);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5f) << "hue " << h << " entry " << i;
    }
}

TEST(HueMatrix, BuildingBlocksMultiplyAndScale) {
    Mat3f quarter, half;
    // The two numbers are the sine and the cosine, in that order, so 1, 0 is a quarter turn and no
    // angle is passed.
    zRotateMat(quarter, 1, 0);
    // The third argument receives the product. Both factors are the same matrix, so this case says
    // nothing about the order of multiplication.
    matrixMult(quarter, quarter, half);
    expectNear(times(half, {1, 0, 0}), {-1, 0, 0}, "two quarter turns");
    Mat3f x;
    xRotateMat(x, 1, 0);
    expectNear(times(x, {0, 1, 0}), {0, 0, 1}, "x quarter turn");
    Mat3f y;
    yRotateMat(y, 1, 0);
    expectNear(times(y, {0, 0, 1}), {1, 0, 0}, "y quarter turn");
    // Scales the matrix in place, so it has to follow the check of the unscaled half turn: -1
    // becomes -0.5.
    premultiplyAlpha(half, 0.5f);
    expectNear(times(half, {1, 0, 0}), {-0.5f, 0, 0}, "halved");
}

class HueSprite : public ::testing::Test {
protected:
    // The sprites are created from picture names, so the asset root must be set before a test body
    // runs.
    void SetUp() override { Files::setAssetRoots({PC_TEST_ASSETS}); }
};

TEST_F(HueSprite, OpacityIsFoldedIntoTheMatrixAndATintIsIgnored) {
    Ptr<SpriteWithHue> s = SpriteWithHue::create("HM_Home_Wood_1.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getHue(), 0);
    s->setHue(2.0f);
    EXPECT_FLOAT_EQ(s->getHue(), 2.0f);
    Mat3f full;
    hueMatrix(full, 2.0f);
    // 51 of 255 is 0.2, the factor expected on all nine entries below.
    s->setOpacity(51);
    EXPECT_FLOAT_EQ(s->getAlpha(), 0.2f);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(s->hueMatrixValues()[i], full[i] * 0.2f, 1e-6f) << i;
    // A copy, not a reference, so the comparison after setColor is against the old values.
    const Mat3f before = s->hueMatrixValues();
    s->setColor(Color3B(0, 0, 255));
    EXPECT_EQ(s->hueMatrixValues(), before);

    // What a draw sends: the matrix through the callback, the opacity as u_alpha.
    ProgramState* state = s->getProgramState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->hasCallback());
    // Nothing is drawn in this test, so the callback is run by hand; the uniforms are read only
    // after it.
    state->runCallback();
    ASSERT_NE(state->uniform("u_hue"), nullptr);
    EXPECT_EQ(std::get<Mat3f>(*state->uniform("u_hue")), before);
    EXPECT_FLOAT_EQ(std::get<float>(*state->uniform("u_alpha")), 0.2f);
}

TEST_F(HueSprite, EveryInstanceSharesOneCachedProgramWithItsOwnState) {
    Ptr<SpriteWithHue> a = SpriteWithHue::create("HM_Home_Wood_1.png");
    Ptr<SpriteWithHue> b = SpriteWithHue::create("HM_Home_Wood_Up_2.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Looked up after both sprites exist, under the key their program is cached by. The sprites
    // use different pictures, so the sharing does not depend on the texture.
    Ptr<Program> cached = ProgramCache::shared().get("hue_program");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(a->getProgram(), cached.get());
    EXPECT_EQ(b->getProgram(), cached.get());
    // Separate states let each sprite send its own matrix through the shared program; with one
    // state, the hue of one would show on the other.
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    EXPECT_STREQ(cached->fragmentSource().c_str(), colorRotationShaderBody());
    EXPECT_EQ(SpriteWithHue::shaderBody(), colorRotationShaderBody());
}

// Each of the three ways to create a sprite answers a missing source with null, so callers have to
// check the result before using it.
TEST_F(HueSprite, AMissingPictureGivesNoSprite) {
    EXPECT_EQ(SpriteWithHue::create("no_such_wall.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("no_such_frame"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
}

}  // namespace
}  // namespace pc::test
