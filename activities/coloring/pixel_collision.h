// PixelCollision: whether a point lies on a visible pixel of a sprite, so
// that irregular shapes whose boxes overlap are told apart exactly. A lazily
// made process-wide singleton.
//
// A sprite whose opacity was kept (keepOpacity, when a screen loads) is
// tested on the CPU: the point is looked up in its picture's pixels, with no
// drawing at all, so a fill tap costs next to nothing. Any other sprite is
// drawn alone into a one-pixel target under the point and that pixel is
// read back (the reader node reads in draw order). Without GL: the box.
//
// A pixel counts when it is opaque (alpha above zero), whatever colour the
// sprite was tinted: a region filled with a colour without red must stay
// fillable.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/picture_opacity.h"

namespace pc {
class RenderTarget;
class Sprite;
}  // namespace pc

class PixelCollision : public pc::Ref {
public:
    // Queues one pixel read in draw order: drawn into a target, it reads the
    // target's pixels at its origin once what was drawn before it is done.
    class PixelReaderNode : public pc::Node {
    public:
        static pc::Ptr<PixelReaderNode> create(pc::Vec2 origin);
        explicit PixelReaderNode(pc::Vec2 origin);

        void draw(pc::Renderer& r, const pc::Affine& transform, uint32_t flags) override;
        void onDraw();

        // A bigger area grows the buffer; a smaller one keeps it.
        void setReadSize(int width, int height);
        void setReadOrigin(pc::Vec2 origin) { origin_ = origin; }
        const std::vector<uint8_t>& buffer() const { return buffer_; }
        size_t bufferBytes() const { return buffer_.size(); }
        std::string typeName() const override { return "PixelReaderNode"; }

    private:
        pc::Vec2 origin_;
        int width_ = 0, height_ = 0;
        std::vector<uint8_t> buffer_;  // R, G, B, A per pixel
    };

    static PixelCollision* getInstance();
    static void destroyInstance();
    ~PixelCollision() override;

    // Reads the opacity of `sprite`'s picture file now and keeps it; false
    // (one logged line, the sprite then tested by drawing) when it cannot.
    // Each keep is matched by a forget: a picture kept twice (two screens
    // showing it for a moment) stays until both have let go.
    bool keepOpacity(pc::Sprite* sprite);
    void forgetOpacity(pc::Sprite* sprite);
    bool keepsOpacityOf(pc::Sprite* sprite) const;

    // True when `sprite` shows an opaque pixel at `point`, given in the
    // space of the sprite's parent.
    bool collidesWithPoint(pc::Sprite* sprite, pc::Vec2 point);
    // The drawn answer, kept opacity or not.
    bool drawnCollision(pc::Sprite* sprite, pc::Vec2 point);

    PixelReaderNode* reader() const { return reader_.get(); }

private:
    PixelCollision();

    static pc::Ptr<PixelCollision> s_instance;
    struct Kept {
        pc::PictureOpacity opacity;
        int keeps = 0;
    };
    std::map<std::string, Kept> opacity_;  // by the sprite's picture
    pc::Ptr<pc::RenderTarget> probe_;  // one pixel
    pc::Ptr<PixelReaderNode> reader_;
};
