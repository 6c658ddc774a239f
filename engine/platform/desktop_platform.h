// The desktop back end: a resizable SDL window (576 x 768 unless told
// otherwise) with the design space stretched to it, mouse and fingers as
// touches, keys as keys, minimise/focus loss as background, closing the
// window as quit. Updates are fixed 1/60 s steps that catch up with the
// wall clock, at most FixedStepper::kDefaultMaxSteps per drawn frame; only
// the last step of a batch draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/fixed_step.h"
#include "engine/platform/gl_surface.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/video_system.h"
#include "engine/platform/window_size.h"

namespace pc {

// Exit status when there is no display to open the window on.
inline constexpr int kExitNoDisplay = 2;

class DesktopPlatform : public Platform {
public:
    struct Options {
        int width = kDefaultWindowWidth, height = kDefaultWindowHeight;
        std::string title = "puppycare";
        // Without GL the window is plain and nothing is drawn.
        bool gl = true;
    };

    DesktopPlatform(Stage& stage, Options o);
    ~DesktopPlatform() override;

    // Opens the window; with no display prints one line saying so and how to
    // run without a window, and returns false.
    bool open();
    // open() (if not yet), then the loop; kExitNoDisplay without a display.
    int run() override;
    // One turn of the loop: take the window's events, then run the steps the
    // elapsed wall time asks for, drawing after the last. False once the
    // program should end.
    bool turn(double elapsedSeconds);
    // Feed one SDL event through the translator (the loop does this for
    // every event it polls).
    void handle(const SDL_Event& e);

    SDL_Window* window() const { return surface_.isOpen() ? surface_.window() : plain_.get(); }
    InputTranslator& input() { return input_; }
    FixedStepper& stepper() { return stepper_; }

protected:
    void frameResized(Size s) override;

private:
    void runSteps(int n);

    bool openWindow();

    Options options_;
    VideoSystem video_;
    GlSurface surface_;
    SdlWindow plain_;
    InputTranslator input_;
    FixedStepper stepper_;
    std::vector<PlatformEvent> events_;
};

}  // namespace pc
