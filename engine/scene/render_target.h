// RenderTarget: an offscreen picture nodes can be drawn into, shown as a
// node (its sprite, a child) and saved as a PNG.
//
// begin() / beginWithClear() start drawing into it, clear() clears it,
// drawNode() visits any node with that node's own transform (its position is
// in the target's pixels), end() submits at once. That makes it usable from
// touch and timer callbacks, inside or outside the frame's draw.
//
// Orientation: the target's space has its origin at the bottom-left, like
// the design space; its texture stores the bottom row first, so the sprite
// is flipped vertically to show it upright. Saved PNGs and readImage() are
// upright (top row first) with straight alpha.
//
// Without a GL context nothing is drawn and a saved file is transparent.
#pragma once

#include <string>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace pc {

class Texture;

class RenderTarget : public Node {
public:
    // Null, logged, for a size that is not positive.
    static Ptr<RenderTarget> create(int width, int height);
    RenderTarget(int width, int height);
    ~RenderTarget() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(Color4F c) { beginWithClear(c.r, c.g, c.b, c.a); }
    // Inside begin/end: queued in order; outside: a begin, clear, end.
    void clear(float r, float g, float b, float a);
    void drawNode(Node* node);
    // The node drawn as if its parent's world transform were `parent`.
    void drawNode(Node* node, const Affine& parent);
    void end();
    bool isActive() const { return active_; }

    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const;
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Upright, straight alpha.
    Image readImage();
    // As the GL gives it: target space (bottom row first), premultiplied.
    // The cheapest read-back, for callers that convert it elsewhere
    // (flipRows, unpremultiply) off the main thread.
    Image readRaw();
    // Premultiplied, target space (origin bottom-left).
    Color4B readPixel(int x, int y);
    // A PNG at Files::dataPath(name), complete when this returns; false and
    // one logged line when it cannot be written.
    bool saveToFile(const std::string& name);

    std::string typeName() const override { return "RenderTarget"; }

private:
    Renderer* renderer() const;
    bool ensureSurface();
    void releaseSurface();

    int width_, height_;
    Ptr<Texture> texture_;
    Ptr<Sprite> sprite_;
    uint32_t framebuffer_ = 0, depthStencil_ = 0, generation_ = 0;
    bool active_ = false;
};

// Whether `node` draws a pixel at the world point with at least `minAlpha`:
// the node alone is drawn into a one-pixel target under the point with only
// alpha written, and that pixel is read back. Without GL it falls back to
// the node's bounding box.
bool pixelHitTest(Node* node, Vec2 worldPoint, uint8_t minAlpha = 1);

}  // namespace pc
