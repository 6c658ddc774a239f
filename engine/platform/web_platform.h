// The browser back end, a sibling of the desktop and headless ones: a WebGL 2
// canvas filling the page at the design space's 3:4 (letterboxed, centred),
// touches and the mouse as touches (several fingers), Escape, Backspace and
// the browser's back as the back key, the page hidden / shown as background /
// foreground, and the frame loop on the browser's animation frame with the
// same fixed 1/60 s steps as the desktop (FixedStepper: catch up, only the
// last step of a frame drawn). A phone is slow where a desktop is not, so a
// frame may catch up to a quarter second (slow frames are dropped, the game
// keeps time); a longer stall is forgotten, never replayed.
//
// A touch belongs to the canvas only if it began there: one that starts
// outside and ends inside does nothing. A lost WebGL context stops the
// drawing (the game runs on); when the browser gives it back, the surface is
// made again, textures reload on first use and onSurfaceReplaced is called
// (renderers stacked on the surface's must be rebuilt).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/platform/fixed_step.h"
#include "engine/platform/gl_surface.h"
#include "engine/platform/platform.h"

namespace pc {

class WebPlatform : public Platform {
public:
    explicit WebPlatform(Stage& stage);
    ~WebPlatform() override;

    // Makes the WebGL 2 context and listens to the page; false (logged) when
    // the browser has no WebGL 2.
    bool open();
    // Starts the animation-frame loop and returns at once (the browser calls
    // back); 0, or kExitNoDisplay (2) without WebGL 2.
    int run() override;
    // One animation frame, `elapsed` seconds after the last.
    void turn(double elapsedSeconds);
    // After this many frames the game holds still, its last frame drawn
    // (the page's ?frames=N, for pictures of an exact frame).
    void holdAfter(uint64_t frames) { frameLimit_ = frames; }

    // Asked on every touch-began; true swallows that touch (an ad card takes it).
    std::function<bool()> touchFilter;
    // The GL surface (and its renderer) was made again after a lost context.
    std::function<void()> onSurfaceReplaced;

    // --- called by the page's event handlers (web_platform.cpp) ---------------
    void pointer(int phase, long id, double cssX, double cssY);
    void key(KeyCode k, bool down);
    void pageVisible(bool visible);
    void layout();
    void contextLost();
    void contextRestored();
    bool contextIsLost() const { return lost_; }
    GlSurface& surface() { return surface_; }

private:
    void runSteps(int n);
    void cancelTouches();
    void listenToCanvas();

    // A quarter second of steps at most after one frame.
    static constexpr int kCatchUpSteps = 15;

    GlSurface surface_;
    FixedStepper stepper_{kFrameSeconds, kCatchUpSteps};
    bool lost_ = false;
    // Page touch ids (the mouse is -1) to the game's finger ids, for touches
    // that began on the canvas.
    std::map<long, int> fingers_;
    std::map<long, Vec2> lastAt_;
    int nextFinger_ = 1;
    uint64_t framesRun_ = 0;
    std::optional<uint64_t> frameLimit_;
};

}  // namespace pc
