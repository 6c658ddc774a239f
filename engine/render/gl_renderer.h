// GLRenderer: the OpenGL ES 2 level renderer.
//
// What nodes queue during a frame is kept in groups of commands; at
// endFrame() each group is sorted stably by global z and submitted. Runs of
// triangles that share texture, blend function, program and program state
// values become one draw call. Clipping uses the 8-bit stencil, one bit per
// nesting level. Render targets get their own queue, submitted at once when
// the target ends.
//
// Vertices arrive in design space (or a target's pixel space); the
// projection stretches the design size over the viewport.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace pc {

class GLRenderer : public Renderer {
public:
    // Needs a current GL context (GLContext).
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void setDesignSize(Size s) override { design_ = s; }
    void setViewportSize(int w, int h) override;
    Size designSize() const { return design_; }

    void beginFrame(Color4F clear) override;
    void endFrame() override;

    void drawTriangles(const DrawState& s, const Vertex* v, uint32_t nv, const uint16_t* idx, uint32_t ni,
                       float globalZ) override;
    void drawCustom(std::function<void()> fn, float globalZ) override;
    void pushGroup(float globalZ) override;
    void popGroup() override;
    void beginClip(bool inverted, float alphaThreshold) override;
    void endStencil() override;
    void endClip() override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    void setOpacityScale(float s) override { opacityScale_ = s; }

    void beginTarget(const TargetSurface& t) override;
    void clearTarget(Color4F c) override;
    void endTarget() override;
    bool inTarget() const override;

    Color4B readPixel(int x, int y) override;
    bool saveScreenshot(const std::string& path) override;
    uint32_t lastDrawCalls() const override { return lastDrawCalls_; }
    void finish() override;
    bool warmUp(double budgetSeconds) override;

    struct Queue;
    struct Exec;

private:
    Queue& top();
    void submit(Queue& q);

    Size design_{768, 1024};
    int viewW_ = 0, viewH_ = 0;
    uint32_t screenFramebuffer_ = 0;
    float opacityScale_ = 1;
    uint32_t lastDrawCalls_ = 0;
    size_t warmed_ = 0;  // warm-up settings done
    std::vector<std::unique_ptr<Queue>> queues_;  // [0] the frame, then open targets
    std::unique_ptr<Exec> exec_;
};

}  // namespace pc
