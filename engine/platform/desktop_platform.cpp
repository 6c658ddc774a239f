/*
 * Drives the stage from the wall clock in an SDL window. run() measures the time since its last
 * pass and hands it to turn(), which applies pending events first and then lets the stepper decide
 * how many fixed steps to run. The loop sleeps off the rest of the step, and finish() follows once
 * it ends.
 */
#include "engine/platform/desktop_platform.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/stage.h"

namespace pc {

DesktopPlatform::DesktopPlatform(Stage& stage, Options o) : Platform(stage), options_(std::move(o)) {}

DesktopPlatform::~DesktopPlatform() = default;

bool DesktopPlatform::open() {
    if (window()) return true;
    if (!video_.start()) {
        PC_LOGE("no display to open a window on (%s); run with --headless instead", video_.error().c_str());
        return false;
    }
    if (!openWindow()) {
        // Undoes the video start, so a later open() begins again from the same state.
        video_.stop();
        return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    Size frame(static_cast<float>(w), static_cast<float>(h));
    input_.setWindowSize(frame);
    // The first size takes the same path as later resizes, so the view, the viewport and the
    // resize hook all get it; set the hook before opening.
    apply(PlatformEvent::resize(frame));
    return true;
}

bool DesktopPlatform::openWindow() {
    if (!options_.gl) return plain_.open(options_.width, options_.height, options_.title);
    GLContext::Options o;
    o.width = options_.width;
    o.height = options_.height;
    o.visible = true;
    o.resizable = true;
    o.title = options_.title;
    return surface_.open(stage(), o);
}

void DesktopPlatform::frameResized(Size) { surface_.resized(); }

void DesktopPlatform::handle(const SDL_Event& e) {
    events_.clear();
    input_.translate(e, events_);
    for (const PlatformEvent& pe : events_) apply(pe);
}

bool DesktopPlatform::turn(double elapsedSeconds) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (isFinished()) return false;
    if (isBackground()) {
        // Time spent away is not owed to the game.
        stepper_.reset();
        return true;
    }
    runSteps(stepper_.advance(elapsedSeconds));
    return !isFinished();
}

void DesktopPlatform::runSteps(int n) {
    Renderer* r = stage().renderer();
    // Catch-up steps update only; the last one draws.
    for (int i = 0; i < n && !isFinished(); ++i) {
        // With n = 3, steps 0 and 1 run without a renderer and step 2 has it back.
        stage().setRenderer(i + 1 == n ? r : nullptr);
        stepFrame();
    }
    // Quitting partway through a batch can leave the loop with the renderer cleared, so it is put
    // back here.
    stage().setRenderer(r);
}

int DesktopPlatform::run() {
    if (!open()) return kExitNoDisplay;
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / freq;
        last = now;
        if (!turn(elapsed)) break;
        // Sleep for what is left of the current step (all of it while away).
        double wait = isBackground() ? stepper_.step() : stepper_.step() - stepper_.owed();
        // With 0.005 s owed of a 0.016667 s step, the wait is 0.011667 s and the delay 11 ms;
        // rounding down avoids asking for too long a sleep.
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(std::floor(wait * 1000)));
    }
    finish();
    return 0;
}

}  // namespace pc
