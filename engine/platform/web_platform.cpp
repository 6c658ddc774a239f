/*
 * Runs the game inside the browser's callbacks. Page events reach the handlers below, which find
 * the platform through the user pointer and call pointer(), key(), pageVisible() or layout();
 * these pass platform events on through apply(). Separately, the animation frame calls turn(),
 * which turns elapsed time into fixed steps for runSteps(). open() must succeed before frames run,
 * and since run() returns at once, the platform has to outlive that call.
 */
#include "engine/platform/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/dom_keys.h"
#include "engine/render/renderer.h"
#include "engine/scene/stage.h"

namespace pc {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr long kMouse = -1;  // the mouse's page id; touches have their own
constexpr int kPhaseBegan = 0, kPhaseMoved = 1, kPhaseEnded = 2, kPhaseCancelled = 3;

// The canvas's top-left in the page's client coordinates (CSS pixels).
EM_JS(void, pc_canvas_origin, (double* xy), {
    var c = document.getElementById('canvas');
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[xy >> 3] = r.left;
    HEAPF64[(xy >> 3) + 1] = r.top;
});

// HEAPF64 is indexed in doubles, so the byte address is divided by 8: address 1024 is index 128,
// and the height goes to 129.
EM_JS(void, pc_window_size, (double* wh), {
    HEAPF64[wh >> 3] = window.innerWidth;
    HEAPF64[(wh >> 3) + 1] = window.innerHeight;
});

WebPlatform* self(void* p) { return static_cast<WebPlatform*>(p); }

// The origin is asked for on every event because the canvas moves when the page is laid out again.
// With its left edge at 120, a client x of 300 becomes 180.
Vec2 canvasPoint(long clientX, long clientY) {
    double o[2] = {0, 0};
    pc_canvas_origin(o);
    return {static_cast<float>(static_cast<double>(clientX) - o[0]), static_cast<float>(static_cast<double>(clientY) - o[1])};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* p) {
    int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? kPhaseBegan
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? kPhaseMoved
                : type == EMSCRIPTEN_EVENT_TOUCHEND  ? kPhaseEnded
                                                     : kPhaseCancelled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not take part in this event; passing them on would,
        // for example, end a finger that is still down.
        if (!t.isChanged) continue;
        Vec2 at = canvasPoint(t.clientX, t.clientY);
        self(p)->pointer(phase, t.identifier, at.x, at.y);
    }
    return EM_TRUE;  // no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* p) {
    // Moves skip the button test, since the button field describes a press or release.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kPhaseBegan : type == EMSCRIPTEN_EVENT_MOUSEUP ? kPhaseEnded : kPhaseMoved;
    Vec2 at = canvasPoint(e->clientX, e->clientY);
    self(p)->pointer(phase, kMouse, at.x, at.y);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* p) {
    KeyCode k = keyFromDom(e->key);
    // Repeats are not passed on, but the return value below still claims them, so a held arrow key
    // does not scroll the page. That test relies on KeyCode keeping Up to PageDown in one run.
    if (!e->repeat) self(p)->key(k, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The page must not leave on Backspace, nor scroll on the arrows.
    return k == KeyCode::Back || k == KeyCode::Space || (k >= KeyCode::Up && k <= KeyCode::PageDown) ? EM_TRUE
                                                                                                        : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* p) {
    self(p)->pageVisible(!e->hidden);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* p) {
    self(p)->layout();
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* p) {
    self(p)->contextLost();
    return EM_TRUE;  // the browser may then give the context back
}

EM_BOOL onContextRestored(int, const void*, void* p) {
    self(p)->contextRestored();
    return EM_TRUE;
}

void onAnimationFrame(void* p) {
    static double last = -1;
    double now = emscripten_get_now();
    // The first call has no earlier time to measure from and counts as one frame. Later ones turn
    // milliseconds into seconds: 1000 to 1050 gives 0.05.
    double elapsed = last < 0 ? kFrameSeconds : (now - last) / 1000.0;
    last = now;
    self(p)->turn(elapsed);
}

}  // namespace

WebPlatform::WebPlatform(Stage& stage) : Platform(stage) {}

// The loop and the listeners hold a raw pointer to this object, so both must go before it does.
// The second call removes all listeners set through Emscripten's HTML5 API, not just the ones set
// here.
WebPlatform::~WebPlatform() {
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
}

bool WebPlatform::open() {
    // A second call must not register the page's listeners again.
    if (surface_.isOpen()) return true;
    if (!surface_.open(stage(), GLContext::Options{})) return false;
    listenToCanvas();
    void* me = this;
    // Moves and the release are the document's: a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, me, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, me, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(me, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_TRUE, onResize);
    // Comes last, as it sizes the canvas the surface draws to and sends the game its first size.
    layout();
    return true;
}

// Destroying a WebGL context drops every listener on its canvas, so these
// are set again whenever the context is made.
void WebPlatform::listenToCanvas() {
    void* me = this;
    emscripten_set_touchstart_callback(kCanvas, me, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, me, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, me, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, me, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, me, EM_TRUE, onMouse);
    emscripten_set_webglcontextlost_callback(kCanvas, me, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, me, EM_TRUE, onContextRestored);
}

int WebPlatform::run() {
    if (!open()) return 2;
    // A rate of 0 means the browser's animation frame; EM_FALSE lets this call return instead of
    // unwinding the caller's stack.
    emscripten_set_main_loop_arg(onAnimationFrame, this, 0, EM_FALSE);
    return 0;
}

void WebPlatform::layout() {
    double win[2] = {0, 0};
    pc_window_size(win);
    Size design = stage().view().getDesignSize();
    // Also keeps the divisions below away from a zero design size.
    if (win[0] <= 0 || win[1] <= 0 || design.width <= 0 || design.height <= 0) return;
    // The largest box of the design's proportions that fits the page.
    double scale = std::min(win[0] / design.width, win[1] / design.height);
    double cssW = std::floor(design.width * scale), cssH = std::floor(design.height * scale);
    double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_element_css_size(kCanvas, cssW, cssH);
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(std::lround(cssW * ratio)),
                                       static_cast<int>(std::lround(cssH * ratio)));
    // The game is told the CSS size, not the real pixels, because pointer positions arrive in CSS
    // pixels.
    apply(PlatformEvent::resize(Size(static_cast<float>(cssW), static_cast<float>(cssH))));
    surface_.resized();
}

// fingers_ and lastAt_ gain and lose their entries together. An id enters at a begin and leaves at
// an end or a cancel; anything else for an unknown id is dropped.
void WebPlatform::pointer(int phase, long id, double cssX, double cssY) {
    Vec2 at(static_cast<float>(cssX), static_cast<float>(cssY));
    auto it = fingers_.find(id);
    if (phase == kPhaseBegan) {
        if (it != fingers_.end()) return;  // the mouse pressed twice without a release
        // A swallowed touch is not entered in the map, so its moves and its release are dropped as
        // well.
        if (touchFilter && touchFilter()) return;
        // Touch ids count up and are not reused: after 1 and 2 the next is 3, even if 1 has been
        // lifted. The mouse keeps 0.
        int finger = id == kMouse ? 0 : nextFinger_++;
        fingers_[id] = finger;
        lastAt_[id] = at;
        apply(PlatformEvent::touch(TouchPhase::Began, finger, at));
        return;
    }
    // Only touches that began on the canvas are the game's.
    if (it == fingers_.end()) return;
    int finger = it->second;
    if (phase == kPhaseMoved) {
        // A move to the same place tells the game nothing new.
        if (lastAt_[id] == at) return;
        lastAt_[id] = at;
        apply(PlatformEvent::touch(TouchPhase::Moved, finger, at));
        return;
    }
    // The finger id was copied above, because erasing invalidates the iterator.
    fingers_.erase(it);
    lastAt_.erase(id);
    apply(PlatformEvent::touch(phase == kPhaseEnded ? TouchPhase::Ended : TouchPhase::Cancelled, finger, at));
}

// Emptying the maps means that a later move or release of these touches is ignored, so the game
// gets no second end.
void WebPlatform::cancelTouches() {
    for (auto& [id, finger] : fingers_) apply(PlatformEvent::touch(TouchPhase::Cancelled, finger, lastAt_[id]));
    fingers_.clear();
    lastAt_.clear();
}

void WebPlatform::key(KeyCode k, bool down) { apply(PlatformEvent::keyEvent(k, down)); }

void WebPlatform::pageVisible(bool visible) {
    if (!visible) {
        // The touches end before the game hears that it is in the background.
        cancelTouches();
        apply(PlatformEvent::of(PlatformEvent::Kind::Background));
    } else {
        apply(PlatformEvent::of(PlatformEvent::Kind::Foreground));
    }
}

void WebPlatform::contextLost() {
    if (lost_) return;
    lost_ = true;
    PC_LOGW("web: the WebGL context was lost; the game runs on undrawn until it comes back");
}

void WebPlatform::contextRestored() {
    if (!lost_) return;
    lost_ = false;
    // A new context (and renderer): every texture, program and buffer of the
    // old one is stale and is made again on first use. With no context
    // current the old renderer lets go of its buffers without freeing them
    // in a context they no longer belong to.
    emscripten_webgl_make_context_current(0);
    if (!surface_.open(stage(), GLContext::Options{})) {
        PC_LOGE("web: the WebGL context came back but cannot be used");
        // Back to the lost state, so frames stay undrawn and another restore event can try again.
        lost_ = true;
        return;
    }
    listenToCanvas();
    layout();
    PC_LOGI("web: the WebGL context is back; pictures reload");
    // Called last, when the new surface has been laid out and has its listeners.
    if (onSurfaceReplaced) onSurfaceReplaced();
}

void WebPlatform::turn(double elapsedSeconds) {
    if (isFinished()) {
        // The loop is cancelled first so that finish() is not reached again on the next frame.
        emscripten_cancel_main_loop();
        finish();
        return;
    }
    if (isBackground()) {
        stepper_.reset();  // time away is not owed to the game
        return;
    }
    runSteps(stepper_.advance(elapsedSeconds));
}

void WebPlatform::runSteps(int n) {
    // With a limit of 100 and 98 frames run, 2 are left, so 5 steps become 2. The inner min keeps
    // the unsigned subtraction from wrapping when the limit is set below the frames already run.
    if (frameLimit_) {
        uint64_t left = *frameLimit_ - std::min(*frameLimit_, framesRun_);
        n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(n), left));
    }
    Renderer* r = lost_ ? nullptr : stage().renderer();
    Renderer* keep = stage().renderer();
    for (int i = 0; i < n && !isFinished(); ++i) {
        // Steps before the last run without a renderer, so catching up costs no drawing: of 3
        // steps, the third draws. While the context is lost, none do.
        stage().setRenderer(i + 1 == n ? r : nullptr);
        stepFrame();
        ++framesRun_;
    }
    // Put back even when the context is lost, so that the next batch finds the stage's renderer
    // again.
    stage().setRenderer(keep);
}

}  // namespace pc
