// Renderers the program puts between the stage and the GL renderer. Each
// passes every call on to the real renderer and changes one thing:
//   - OverlayRenderer (the window) draws the simulated ads above the frame;
//   - FrameSkippingRenderer (headless) leaves out the frames nobody looks
//     at. What a screen paints into render targets, or draws and reads back
//     from a callback, still happens at once; a screenshot draws its frame
//     in full.
#pragma once

#include <functional>
#include <string>

#include "engine/render/renderer.h"

namespace pc {
class Stage;
}

namespace pc::cli {

class AdOverlay;

class ForwardingRenderer : public Renderer {
public:
    // Not owned; outlives this renderer.
    explicit ForwardingRenderer(Renderer& inner) : inner_(inner) {}

    void beginFrame(Color4F clear) override { inner_.beginFrame(clear); }
    void endFrame() override { inner_.endFrame(); }
    bool isNull() const override { return inner_.isNull(); }
    void setDesignSize(Size s) override { inner_.setDesignSize(s); }
    void setViewportSize(int w, int h) override { inner_.setViewportSize(w, h); }
    void drawTriangles(const DrawState& s, const Vertex* v, uint32_t nv, const uint16_t* idx, uint32_t ni,
                       float z) override {
        inner_.drawTriangles(s, v, nv, idx, ni, z);
    }
    void drawCustom(std::function<void()> fn, float z) override { inner_.drawCustom(std::move(fn), z); }
    void pushGroup(float z) override { inner_.pushGroup(z); }
    void popGroup() override { inner_.popGroup(); }
    void beginClip(bool inverted, float alpha) override { inner_.beginClip(inverted, alpha); }
    void endStencil() override { inner_.endStencil(); }
    void endClip() override { inner_.endClip(); }
    void setColorMask(bool r, bool g, bool b, bool a) override { inner_.setColorMask(r, g, b, a); }
    void setOpacityScale(float s) override { inner_.setOpacityScale(s); }
    void beginTarget(const TargetSurface& t) override { inner_.beginTarget(t); }
    void clearTarget(Color4F c) override { inner_.clearTarget(c); }
    void endTarget() override { inner_.endTarget(); }
    bool inTarget() const override { return inner_.inTarget(); }
    Color4B readPixel(int x, int y) override { return inner_.readPixel(x, y); }
    bool saveScreenshot(const std::string& file) override { return inner_.saveScreenshot(file); }
    uint32_t lastDrawCalls() const override { return inner_.lastDrawCalls(); }
    void finish() override { inner_.finish(); }
    bool warmUp(double budget) override { return inner_.warmUp(budget); }

protected:
    Renderer& inner_;
};

class OverlayRenderer : public ForwardingRenderer {
public:
    OverlayRenderer(Renderer& inner, AdOverlay& overlay, Stage& stage);
    void endFrame() override;

private:
    AdOverlay& overlay_;
    Stage& stage_;
};

class FrameSkippingRenderer : public ForwardingRenderer {
public:
    using ForwardingRenderer::ForwardingRenderer;

    // While true, frames are drawn in full (a screenshot).
    void setDrawFrames(bool on) { drawFrames_ = on; }

    void beginFrame(Color4F clear) override;
    void endFrame() override;
    void drawTriangles(const DrawState& s, const Vertex* v, uint32_t nv, const uint16_t* idx, uint32_t ni,
                       float z) override {
        if (!skipping()) inner_.drawTriangles(s, v, nv, idx, ni, z);
    }
    // Only runs that draw every frame need the driver ready ahead of time.
    bool warmUp(double budget) override { return drawFrames_ ? inner_.warmUp(budget) : true; }
    void drawCustom(std::function<void()> fn, float z) override {
        if (!skipping()) inner_.drawCustom(std::move(fn), z);
    }
    void pushGroup(float z) override {
        if (!skipping()) inner_.pushGroup(z);
    }
    void popGroup() override {
        if (!skipping()) inner_.popGroup();
    }
    void beginClip(bool inverted, float alpha) override {
        if (!skipping()) inner_.beginClip(inverted, alpha);
    }
    void endStencil() override {
        if (!skipping()) inner_.endStencil();
    }
    void endClip() override {
        if (!skipping()) inner_.endClip();
    }
    void setColorMask(bool r, bool g, bool b, bool a) override {
        if (!skipping()) inner_.setColorMask(r, g, b, a);
    }
    void setOpacityScale(float s) override {
        if (!skipping()) inner_.setOpacityScale(s);
    }

private:
    // Inside a frame that is left out, and not painting a render target.
    bool skipping() const { return inSkippedFrame_ && !inner_.inTarget(); }

    bool drawFrames_ = false;
    bool inSkippedFrame_ = false;
};

}  // namespace pc::cli
