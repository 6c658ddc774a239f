// GLContext in the browser build: a WebGL 2 context on the page's canvas
// through emscripten's html5 API (stencil on, no multisampling, opaque).
// There is no SDL window: window() is null, the sizes are the canvas's CSS
// size and its backing store, and swap() is the browser's (it presents the
// canvas when the frame's callback returns).
#include <emscripten/html5.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"

namespace pc {
namespace {

constexpr const char* kCanvas = "#canvas";
// Goes up when a context is created and when one is destroyed. GL objects do not outlive their
// context, so a holder can compare numbers to learn that its own are stale. Replacing a live
// context counts twice, for instance from 1 to 3.
uint32_t g_generation = 0;

// The handle is an integer kept in a void pointer, so it goes through intptr_t both ways. Valid
// handles are positive, which leaves null free to mean no context.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handleOf(void* p) {
    return static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(p));
}

}  // namespace

uint32_t GLContext::generation() { return g_generation; }

bool GLContext::anyCurrent() { return emscripten_webgl_get_current_context() != 0; }

GLContext::~GLContext() {
    if (!context_) return;
    ++g_generation;
    emscripten_webgl_destroy_context(handleOf(context_));
}

bool GLContext::create(const Options&) {
    // An existing context is given up before the new one is tried, so after a failure the object
    // has none.
    if (context_) {
        ++g_generation;
        emscripten_webgl_destroy_context(handleOf(context_));
        context_ = nullptr;
    }
    EmscriptenWebGLContextAttributes a;
    // Fills the whole structure with defaults first; the lines below then set what matters here.
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = false;
    a.depth = true;
    a.stencil = true;
    a.antialias = false;
    a.premultipliedAlpha = true;
    a.preserveDrawingBuffer = false;
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    a.failIfMajorPerformanceCaveat = false;
    a.enableExtensionsByDefault = true;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE h = emscripten_webgl_create_context(kCanvas, &a);
    // Zero and negative results are errors, and the negative ones carry the error code that is
    // logged.
    if (h <= 0) {
        PC_LOGE("gl: no WebGL 2 context on %s (error %d)", kCanvas, static_cast<int>(h));
        return false;
    }
    context_ = reinterpret_cast<void*>(static_cast<intptr_t>(h));
    ++g_generation;
    // Creating a WebGL context does not make it current, and GL calls need a current one.
    makeCurrent();
    return true;
}

void GLContext::makeCurrent() {
    if (context_) emscripten_webgl_make_context_current(handleOf(context_));
}

void GLContext::swap() {}

Size GLContext::windowSize() const {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size GLContext::drawableSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string GLContext::versionString() const {
    if (!context_) return {};
    const GLubyte* v = glGetString(GL_VERSION);
    // glGetString may return null, and a std::string must not be built from a null pointer.
    return v ? reinterpret_cast<const char*>(v) : "";
}

std::vector<uint8_t> GLContext::readPixels(int x, int y, int w, int h) const {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    if (!context_ || w <= 0 || h <= 0) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    // GL delivers the bottom row first, so rows are swapped in pairs to put the top row first.
    // With h = 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
    for (int r = 0; r < h / 2; ++r) {
        std::memcpy(tmp.data(), &out[r * row], row);
        std::memcpy(&out[r * row], &out[(h - 1 - r) * row], row);
        std::memcpy(&out[(h - 1 - r) * row], tmp.data(), row);
    }
    return out;
}

}  // namespace pc
