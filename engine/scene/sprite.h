// Sprite: a textured quad from a picture file or a sprite frame (an atlas
// rectangle, possibly rotated, trimmed or offset).
//
// A sprite may be created without a picture and given one later; setting a
// picture (file or frame) resets its texture rectangle and content size to
// the picture's. A missing or undecodable picture logs one line and leaves
// an empty sprite (size 0, draws nothing). Sizes come from the PNG whether or
// not a GL context exists, so logic-only runs have the same geometry.
//
// Opacity and colour cascade from the parent by default; the vertex colour
// carries the displayed colour times the displayed opacity (premultiplied).
// updateColor() is virtual so a subclass can refresh its own uniforms when
// the displayed colour or opacity changes.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/render/draw_types.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_trim.h"

namespace pc {

class Texture;
class SpriteFrame;
class Program;
class ProgramState;

class Sprite : public Node {
public:
    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture>& texture);
    static Ptr<Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame);
    // A frame from the sprite frame cache; an empty sprite (logged) if absent.
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    Sprite();
    ~Sprite() override;

    // --- picture ------------------------------------------------------------
    void setTexture(const std::string& file);
    void setTexture(const Ptr<Texture>& texture);
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(const Ptr<SpriteFrame>& frame);
    // A cached sprite frame of that name, else a texture file.
    void setPicture(const std::string& name);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in texture pixels (origin top-left).
    void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmed = {});
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // True when the sprite has a picture to draw.
    bool hasPicture() const { return texture_ != nullptr; }
    std::string resourceName() const override { return resource_; }

    // --- look ---------------------------------------------------------------
    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    // A custom program; the sprite gets a fresh program state for it.
    void setProgram(const Ptr<Program>& program);
    Program* getProgram() const { return program_.get(); }
    // The state's program becomes the sprite's program.
    void setProgramState(const Ptr<ProgramState>& state);
    ProgramState* getProgramState() const { return state_.get(); }

    std::string typeName() const override { return "Sprite"; }
    void draw(Renderer& r, const Affine& transform, uint32_t flags) override;

    // The quad as last computed, in the sprite's own space (for tests and
    // subclasses that draw it differently).
    const Vertex (&localQuad() const)[4] { return quad_; }

protected:
    void updateColor() override;
    // Recomputes the quad's positions and texture coordinates.
    virtual void updateQuad();
    void setResourceName(const std::string& name) { resource_ = name; }
    void clearPicture();

private:
    void applyFrame(const SpriteFrame& frame);

    Ptr<Texture> texture_;
    Ptr<Program> program_;
    Ptr<ProgramState> state_;
    std::string resource_;
    Rect rect_;
    Vec2 frameOffset_;
    Size untrimmed_;
    bool rotated_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
    Vertex quad_[4];
    // The quad trimmed to the picture's ink, for the standard program.
    TrimShape trim_;
    bool trimKnown_ = false;  // trim_ made from the texture's coverage
    bool trimmable() const;
    void drawTrimmed(Renderer& r, const Affine& transform, const DrawState& s);
};

}  // namespace pc
