/*
 * Routes window events to the stage or to state changes, with flags that limit the background and
 * foreground hooks to real changes and the quit hook to one call.
 */
#include "engine/platform/platform.h"

#include "engine/core/clock.h"
#include "engine/scene/stage.h"

namespace pc {

Platform::Platform(Stage& stage) : stage_(stage) {}

void Platform::apply(const PlatformEvent& e) {
    using K = PlatformEvent::Kind;
    switch (e.kind) {
        case K::Touch: stage_.queueTouchWindow(e.phase, e.id, e.window); break;
        case K::Key: stage_.queueKey(e.key, e.pressed); break;
        case K::Background: enterBackground(); break;
        case K::Foreground: enterForeground(); break;
        case K::Resize:
            // An empty size is dropped, and the view keeps its last usable frame.
            if (e.size.width <= 0 || e.size.height <= 0) break;
            // The view is updated first, so frameResized() and the hook can already read the new
            // size from it.
            stage_.view().setFrameSize(e.size);
            frameResized(e.size);
            if (hooks.onResize) hooks.onResize(e.size);
            break;
        case K::Quit: requestQuit(); break;
    }
}

void Platform::enterBackground() {
    if (background_) return;
    background_ = true;
    stage_.stopAnimation();
    if (hooks.onBackground) hooks.onBackground();
}

void Platform::enterForeground() {
    if (!background_) return;
    background_ = false;
    stage_.startAnimation();
    if (hooks.onForeground) hooks.onForeground();
}

bool Platform::isFinished() const { return quit_ || stage_.hasEnded(); }

void Platform::stepFrame() {
    queue_.drain();
    if (hooks.onFrame) hooks.onFrame();
    stage_.step(static_cast<float>(kFrameSeconds));
}

void Platform::finish() {
    if (finished_) return;
    // Set before the hook runs, so a hook that leads back here cannot fire it twice.
    finished_ = true;
    if (hooks.onQuit) hooks.onQuit();
}

}  // namespace pc
