// What the stage draws on: a GL window with its renderer, attached to the
// stage (renderer, buffer swap after each draw, design size, viewport) while
// it lives. Both back ends use it; the headless one with a hidden window.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/gl_context.h"

namespace pc {

class GLRenderer;
class Stage;

class GlSurface {
public:
    GlSurface();
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // False (logged by the context) when no GL window can be made.
    bool open(Stage& stage, const GLContext::Options& o);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    // The window changed size: the viewport follows its pixel size.
    void resized();
    SDL_Window* window() const { return context_.window(); }
    GLContext& context() { return context_; }

private:
    GLContext context_;
    std::unique_ptr<GLRenderer> renderer_;
    Stage* stage_ = nullptr;
};

}  // namespace pc
