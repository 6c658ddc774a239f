/*
 * Draws a sprite whose colours are turned about the grey axis by a 3x3 matrix in a fragment
 * shader. The create functions end in the three-argument initWithTexture, which sets texture, area
 * and a zero hue before attaching the shader. From then on setHue and updateColor rebuild matrix_
 * from hue_ and the displayed opacity, and a callback on the program state passes it on as u_hue.
 * The compiled program is shared through the cache, while matrix and state belong to each sprite.
 * Opacity enters twice, in the matrix for the colour and in u_alpha for the alpha, so both must be
 * refreshed when it changes.
 */
#include "activities/house/sprite_with_hue.h"

#include <cmath>

#include "engine/render/shaders.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

using namespace pc;

namespace {

// The sample's colour turned by u_hue (already premultiplied by the node's
// opacity); alpha scaled by u_alpha. The vertex colour is left out on purpose.
const char* const kHueFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
}
)";

// Column order: entry (row r, column c) lives at c * 3 + r.
float& at(Mat3f& m, int row, int col) { return m[col * 3 + row]; }
float at(const Mat3f& m, int row, int col) { return m[col * 3 + row]; }

void identity(Mat3f& m) { m = {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

// Gives null when either creation or init fails, so callers of the create functions must check.
// init runs before this returns, so the lambdas may capture their arguments by reference.
template <class Init>
Ptr<SpriteWithHue> made(Init init) {
    Ptr<SpriteWithHue> s = createNode<SpriteWithHue>();
    if (!s || !init(*s)) return nullptr;
    return s;
}

}  // namespace

// --- matrices ---------------------------------------------------------------

const char* colorRotationShaderBody() { return kHueFragment; }

// Takes the sine and cosine directly instead of an angle, so the squares of s and c must add up to
// 1 for a pure rotation.
void xRotateMat(Mat3f& m, float s, float c) {
    identity(m);
    at(m, 1, 1) = c;
    at(m, 1, 2) = -s;
    at(m, 2, 1) = s;
    at(m, 2, 2) = c;
}

void yRotateMat(Mat3f& m, float s, float c) {
    identity(m);
    at(m, 0, 0) = c;
    at(m, 0, 2) = s;
    at(m, 2, 0) = -s;
    at(m, 2, 2) = c;
}

void zRotateMat(Mat3f& m, float s, float c) {
    identity(m);
    at(m, 0, 0) = c;
    at(m, 0, 1) = -s;
    at(m, 1, 0) = s;
    at(m, 1, 1) = c;
}

// Computes a times b, so b acts on the colour first. The result is built in a local, which lets
// out be the same matrix as a or b, as hueMatrix needs.
void matrixMult(const Mat3f& a, const Mat3f& b, Mat3f& out) {
    Mat3f r{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += at(a, row, k) * at(b, k, col);
            at(r, row, col) = sum;
        }
    out = r;
}

void premultiplyAlpha(Mat3f& m, float alpha) {
    for (float& v : m) v *= alpha;
}

// The angle is in radians; 0 leaves colours as they are, and a third of a full turn takes red to
// green. Greys stay put at any angle because they lie on the axis.
void hueMatrix(Mat3f& m, float angle) {
    const float inv2 = 1.0f / std::sqrt(2.0f);
    const float ySin = -1.0f / std::sqrt(3.0f);
    const float yCos = std::sqrt(2.0f / 3.0f);
    // Turn the grey axis onto the blue axis, turn about it, turn back.
    Mat3f toBlueX, toBlueY, spin, backY, backX;
    // The first turn takes (1, 1, 1) to (1, 0, √2) and the second to (0, 0, √3), so the spin about
    // blue leaves it alone. The back matrices negate the sines to undo both.
    xRotateMat(toBlueX, inv2, inv2);
    yRotateMat(toBlueY, ySin, yCos);
    zRotateMat(spin, std::sin(angle), std::cos(angle));
    yRotateMat(backY, -ySin, yCos);
    xRotateMat(backX, -inv2, inv2);
    Mat3f t;
    // Each product puts the next step on the left, so the steps apply in the order in which they
    // are multiplied in.
    matrixMult(toBlueY, toBlueX, t);
    matrixMult(spin, t, t);
    matrixMult(backY, t, t);
    matrixMult(backX, t, m);
}

// --- the sprite -------------------------------------------------------------

Ptr<SpriteWithHue> SpriteWithHue::create(const std::string& file) {
    return made([&](SpriteWithHue& s) { return s.initWithTexture(TextureCache::shared().get(file)); });
}

Ptr<SpriteWithHue> SpriteWithHue::create(const std::string& file, const Rect& rect) {
    return made([&](SpriteWithHue& s) { return s.initWithTexture(TextureCache::shared().get(file), rect); });
}

Ptr<SpriteWithHue> SpriteWithHue::createWithTexture(const Ptr<Texture>& texture) {
    return made([&](SpriteWithHue& s) { return s.initWithTexture(texture); });
}

Ptr<SpriteWithHue> SpriteWithHue::createWithTexture(const Ptr<Texture>& texture, const Rect& rect, bool rotated) {
    return made([&](SpriteWithHue& s) { return s.initWithTexture(texture, rect, rotated); });
}

Ptr<SpriteWithHue> SpriteWithHue::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    return made([&](SpriteWithHue& s) { return s.initWithSpriteFrame(frame); });
}

Ptr<SpriteWithHue> SpriteWithHue::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(name));
}

SpriteWithHue::~SpriteWithHue() = default;

// The null check comes first because the size is read from the texture to cover it whole.
bool SpriteWithHue::initWithTexture(const Ptr<Texture>& texture) {
    if (!texture) return false;
    return initWithTexture(texture,
                           Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

bool SpriteWithHue::initWithTexture(const Ptr<Texture>& texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool SpriteWithHue::initWithTexture(const Ptr<Texture>& texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect, rotated);
    // The hue must be set before initShader, whose updateColor already builds a matrix from it.
    setupDefaultSettings();
    initShader();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    if (!frame || !frame->texture()) return false;
    if (!initWithTexture(frame->texturePtr(), frame->rect(), frame->rotated())) return false;
    setSpriteFrame(frame);
    return true;
}

void SpriteWithHue::setupDefaultSettings() { hue_ = 0; }

void SpriteWithHue::setHue(float h) {
    hue_ = h;
    updateColorMatrix();
}

float SpriteWithHue::getAlpha() const { return static_cast<float>(getDisplayedOpacity()) / 255.0f; }

void SpriteWithHue::initShader() {
    ProgramCache& cache = ProgramCache::shared();
    // The first sprite compiles the program and later ones reuse it under the same key.
    Ptr<Program> program = cache.get(kProgramKey);
    if (!program) {
        program = Program::create(shaders::kSpriteVertex, shaderBody(), kProgramKey);
        cache.add(kProgramKey, program);
    }
    setProgram(program);
    // Must follow setProgram, as the callback and u_alpha are stored in the state of that program.
    updateColor();
}

const char* SpriteWithHue::shaderBody() { return colorRotationShaderBody(); }

void SpriteWithHue::updateColor() {
    Sprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    // hueMatrix overwrites all nine entries, so the opacity factor never builds up over repeated
    // calls.
    hueMatrix(matrix_, hue_);
    premultiplyAlpha(matrix_, getAlpha());
    // The callback is installed once and reads matrix_ when it runs, so later hue changes need no
    // new one. Without a state only the matrix is updated.
    ProgramState* state = getProgramState();
    // The state belongs to this sprite, so the callback never outlives it.
    if (state && !state->hasCallback()) state->setCallback([this](ProgramState& s) { hueUniformCallback(s); });
}

void SpriteWithHue::hueUniformCallback(ProgramState& state) { state.setUniformMat3("u_hue", matrix_); }

// Stores a plain value, unlike the matrix callback, so it has to be called again after each
// opacity change; at opacity 150 it is about 0.59.
void SpriteWithHue::updateAlpha() {
    if (ProgramState* state = getProgramState()) state->setUniformFloat("u_alpha", getAlpha());
}
