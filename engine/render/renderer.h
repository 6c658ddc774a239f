// The renderer seen by the scene graph. Nodes queue what they draw during
// visit() (triangles, quads, custom draw functions, clipping and groups);
// the renderer sorts what was queued by global z (stably, so scene order
// holds for equal z), batches it and submits it at the end of the frame.
//
// Render targets draw at once: beginTarget() starts a fresh queue bound to
// the target, endTarget() submits it there and returns to the frame's queue.
// This is what lets touch and timer callbacks paint outside the frame.
//
// The null renderer (logic-only runs) accepts everything and draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_types.h"

namespace pc {

// An offscreen surface to draw into (a framebuffer and its size in pixels).
struct TargetSurface {
    uint32_t framebuffer = 0;
    int width = 0, height = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color4F clear) = 0;
    virtual void endFrame() = 0;
    // True when nothing is drawn (no GL context).
    virtual bool isNull() const { return false; }

    // The design space the nodes live in; it is stretched over the viewport.
    virtual void setDesignSize(Size) {}
    // The window's drawable size in pixels (the default framebuffer).
    virtual void setViewportSize(int, int) {}

    // --- queueing (during visit) --------------------------------------------
    virtual void drawTriangles(const DrawState&, const Vertex*, uint32_t, const uint16_t*, uint32_t, float) {}
    void drawQuad(const DrawState& s, const Vertex (&v)[4], float globalZ) {
        static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(s, v, 4, kQuad, 6, globalZ);
    }
    // A function run in draw order with the GL state of that moment.
    virtual void drawCustom(std::function<void()>, float) {}
    // A group is sorted as one item at its global z; inside it, its own
    // items are sorted by theirs.
    virtual void pushGroup(float) {}
    virtual void popGroup() {}
    // Clipping: begin, then the stencil subtree, then endStencil(), then the
    // clipped content, then endClip(). alphaThreshold >= 1 means no alpha
    // test; below 1 only stencil pixels with alpha above it count.
    virtual void beginClip(bool, float) {}
    virtual void endStencil() {}
    virtual void endClip() {}
    virtual void setColorMask(bool, bool, bool, bool) {}
    // Multiplies the opacity of what is queued next for the screen (transitions).
    virtual void setOpacityScale(float) {}

    // --- render targets (immediate) -----------------------------------------
    virtual void beginTarget(const TargetSurface&) {}
    virtual void clearTarget(Color4F) {}
    virtual void endTarget() {}
    virtual bool inTarget() const { return false; }

    // --- read-back ----------------------------------------------------------
    // The pixel at (x, y) of the bound surface, GL orientation (origin
    // bottom-left), premultiplied as stored. Flushes what is queued first.
    virtual Color4B readPixel(int, int) { return {0, 0, 0, 0}; }
    // The last frame as a PNG (opaque). False, logged, when not possible.
    virtual bool saveScreenshot(const std::string&) { return false; }
    // Draw calls submitted by the last endFrame(), for batching checks.
    virtual uint32_t lastDrawCalls() const { return 0; }
    // Waits until everything submitted has been drawn (frame-time reports).
    virtual void finish() {}
    // Outside a frame (before beginFrame): readies the driver for the draw
    // settings the renderer uses, a little each call, within the budget;
    // true once there is nothing left to ready. Draws nothing that stays.
    virtual bool warmUp(double /*budgetSeconds*/) { return true; }
};

class NullRenderer : public Renderer {
public:
    void beginFrame(Color4F) override {}
    void endFrame() override {}
    bool isNull() const override { return true; }
};

}  // namespace pc
