// SpriteWithHue: a sprite whose colours are turned about the grey axis of the
// RGB cube by an angle (the hue, in radians), so one set of pictures gives a
// house in any colour. In every other way it is an ordinary sprite.
//
// All instances share one program, kept in the program cache as
// "hue_program"; each has its own program state. The fragment shader ignores
// the vertex colour, so a colour tint on the node has no effect; opacity acts
// through the matrix (premultiplied) and through u_alpha.
#pragma once

#include <string>

#include "engine/render/program.h"
#include "engine/scene/sprite.h"

namespace pc {
class Texture;
class SpriteFrame;
}  // namespace pc

class SpriteWithHue : public pc::Sprite {
public:
    static constexpr const char* kProgramKey = "hue_program";

    // Each returns null when the picture cannot be loaded.
    static pc::Ptr<SpriteWithHue> create(const std::string& file);
    static pc::Ptr<SpriteWithHue> create(const std::string& file, const pc::Rect& rect);
    static pc::Ptr<SpriteWithHue> createWithTexture(const pc::Ptr<pc::Texture>& texture);
    static pc::Ptr<SpriteWithHue> createWithTexture(const pc::Ptr<pc::Texture>& texture, const pc::Rect& rect,
                                                    bool rotated);
    static pc::Ptr<SpriteWithHue> createWithSpriteFrame(const pc::Ptr<pc::SpriteFrame>& frame);
    static pc::Ptr<SpriteWithHue> createWithSpriteFrameName(const std::string& name);
    ~SpriteWithHue() override;

    bool initWithTexture(const pc::Ptr<pc::Texture>& texture);
    bool initWithTexture(const pc::Ptr<pc::Texture>& texture, const pc::Rect& rect);
    bool initWithTexture(const pc::Ptr<pc::Texture>& texture, const pc::Rect& rect, bool rotated);
    bool initWithSpriteFrame(const pc::Ptr<pc::SpriteFrame>& frame);

    void setHue(float h);
    float getHue() const { return hue_; }
    // Displayed opacity / 255.
    float getAlpha() const;
    const pc::Mat3f& hueMatrixValues() const { return matrix_; }

    void updateColorMatrix();
    void updateAlpha();
    void initShader();
    // Uploads the hue matrix just before each draw of this sprite.
    void hueUniformCallback(pc::ProgramState& state);
    void setupDefaultSettings();

    std::string typeName() const override { return "SpriteWithHue"; }

    static const char* shaderBody();

protected:
    void updateColor() override;

private:
    float hue_ = 0;
    pc::Mat3f matrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// --- the building blocks of the hue matrix (3 x 3, column order) -----------
// The fragment shader's source (the same text as SpriteWithHue::shaderBody()).
const char* colorRotationShaderBody();
// Rotation of colours by `angle` radians about the axis (1, 1, 1).
void hueMatrix(pc::Mat3f& m, float angle);
// Every entry times alpha.
void premultiplyAlpha(pc::Mat3f& m, float alpha);
// Rotations about one colour axis from a sine and a cosine.
void xRotateMat(pc::Mat3f& m, float s, float c);
void yRotateMat(pc::Mat3f& m, float s, float c);
void zRotateMat(pc::Mat3f& m, float s, float c);
// out = a x b.
void matrixMult(const pc::Mat3f& a, const pc::Mat3f& b, pc::Mat3f& out);
