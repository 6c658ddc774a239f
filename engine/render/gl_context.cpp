// The SDL window + GL context: ES 2 first, desktop GL as a fallback, hidden or visible.
#include "engine/render/gl_context.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace pc {
namespace {

// A GL driver keeps what it allocates for a context for the life of the
// process. Unloading it at exit (SDL does, with the video system) orphans
// those blocks, and leak checkers then report them as ours; keeping the
// driver's libraries loaded keeps them reachable.
void keepDriverLoaded() {
    static const char* const kLibs[] = {"libGLdispatch.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2",
                                        "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libgallium_dri.so",
                                        "swrast_dri.so", "libLLVM-15.so.1"};
    for (const char* lib : kLibs) dlopen(lib, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace
namespace {
std::atomic<uint32_t> g_generation{0};

void requestAttributes(int profile, int major) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
}  // namespace

uint32_t GLContext::generation() { return g_generation.load(); }

bool GLContext::anyCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

GLContext::~GLContext() {
    if (context_) {
        // GL objects of this context die with it; bumping the generation
        // makes textures and programs re-create theirs under the next one.
        ++g_generation;
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

bool GLContext::create(const Options& o) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        PC_LOGE("gl: cannot start video: %s", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;

    // ES 2 first; a desktop context serves the same calls when ES is absent.
    const int attempts[][2] = {{SDL_GL_CONTEXT_PROFILE_ES, 2}, {SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2}};
    for (const auto& a : attempts) {
        requestAttributes(a[0], a[1]);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width,
                                   o.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        PC_LOGE("gl: no GL context: %s", SDL_GetError());
        return false;
    }
    ++g_generation;
    makeCurrent();
    SDL_GL_SetSwapInterval(o.visible ? 1 : 0);
    keepDriverLoaded();
    return true;
}

void GLContext::makeCurrent() {
    if (context_) SDL_GL_MakeCurrent(window_, context_);
}

void GLContext::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

Size GLContext::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size GLContext::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string GLContext::versionString() const {
    if (!context_) return {};
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "";
}

std::vector<uint8_t> GLContext::readPixels(int x, int y, int w, int h) const {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    if (!context_ || w <= 0 || h <= 0) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    for (int r = 0; r < h / 2; ++r) {
        std::memcpy(tmp.data(), &out[r * row], row);
        std::memcpy(&out[r * row], &out[(h - 1 - r) * row], row);
        std::memcpy(&out[(h - 1 - r) * row], tmp.data(), row);
    }
    return out;
}

}  // namespace pc
