// PixelCollision: whether a point lies on a visible pixel of a sprite. The
// sprite is drawn alone into an offscreen target of the window size and the
// one pixel under the point is read back, so irregular shapes whose boxes
// overlap are told apart exactly. A lazily made process-wide singleton; each
// test draws and reads within the call, so it is for single taps only.
//
// A pixel counts when it is opaque (alpha above zero), whatever colour the
// sprite was tinted: a region filled with a colour without red must stay
// fillable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"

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

    // True when `sprite` draws an opaque pixel at `point`, given in the
    // space of the sprite's parent. Without GL: the sprite's bounding box.
    bool collidesWithPoint(pc::Sprite* sprite, pc::Vec2 point);

    PixelReaderNode* reader() const { return reader_.get(); }

private:
    PixelCollision();

    static pc::Ptr<PixelCollision> s_instance;
    pc::Ptr<pc::RenderTarget> target_;
    pc::Ptr<PixelReaderNode> reader_;
};
