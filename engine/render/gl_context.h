// GLContext: an SDL window with an OpenGL ES 2 level context (RGBA8, depth
// 24, stencil 8, no multisampling). Hidden for tests, benchmarks and the
// headless mode (works with SDL_VIDEODRIVER=offscreen on Mesa); visible and
// resizable for the desktop window. Falls back to a desktop GL context with
// the same features when no ES context is offered.
//
// The renderer draws into the window's default framebuffer at its pixel
// size (drawableSize()); nodes stay in the design space, stretched over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;

namespace pc {

class GLContext {
public:
    struct Options {
        int width = 768;
        int height = 1024;
        bool visible = false;
        bool resizable = false;
        std::string title = "puppycare";
    };
    GLContext() = default;
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // False (logged with SDL's reason) when no window or context can be made.
    bool create(const Options& options);
    bool create(int width, int height, bool visible) {
        Options o;
        o.width = width;
        o.height = height;
        o.visible = visible;
        o.resizable = visible;
        return create(o);
    }
    bool valid() const { return context_ != nullptr; }

    void makeCurrent();
    void swap();
    // The window size in screen units and the drawable size in pixels.
    Size windowSize() const;
    Size drawableSize() const;
    SDL_Window* window() const { return window_; }
    // "OpenGL ES 3.2 Mesa ..." etc.
    std::string versionString() const;

    // Pixels of the bound framebuffer, top row first, RGBA as stored.
    std::vector<uint8_t> readPixels(int x, int y, int w, int h) const;

    // Whether any GL context is current on this thread (GL objects can be
    // made and freed).
    static bool anyCurrent();

    // Bumped each time a context is made: GL objects made under an older one
    // are stale and are re-created on first use.
    static uint32_t generation();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace pc
