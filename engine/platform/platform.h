// The platform loop: what drives the stage. Two sibling back ends share this
// interface: DesktopPlatform (an SDL window, the wall clock, fixed steps that
// catch up) and HeadlessPlatform (no window or an offscreen one, exactly
// 1/60 s of virtual time per frame, driven by the caller).
//
// Both feed window events through apply(): touches and keys are queued on
// the stage for the next frame; background stops the frame loop and calls
// the program's hook (pause sounds), foreground starts it again; quit ends
// the loop and calls the program's quit hook once (save the store). Each
// frame first drains the main-thread queue (callbacks from the service),
// then steps the stage.
#pragma once

#include <functional>

#include "engine/platform/main_queue.h"
#include "engine/platform/platform_event.h"

namespace pc {

class Stage;

struct PlatformHooks {
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    std::function<void()> onQuit;
    // The frame size changed (window pixels); the view is already updated.
    std::function<void(Size)> onResize;
    // Each frame, after the main-thread queue and before the stage steps
    // (services that poll on the frame, such as the ad simulator).
    std::function<void()> onFrame;
};

class Platform {
public:
    // The stage is not owned and must outlive the platform.
    explicit Platform(Stage& stage);
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Runs until the stage ends or the program is asked to quit; the exit
    // status for the program.
    virtual int run() = 0;

    void apply(const PlatformEvent& e);
    void enterBackground();
    void enterForeground();
    bool isBackground() const { return background_; }
    void requestQuit() { quit_ = true; }
    // Asked to quit, or the stage has ended.
    bool isFinished() const;

    Stage& stage() { return stage_; }
    MainThreadQueue& mainQueue() { return queue_; }
    PlatformHooks hooks;

protected:
    // The view already has the new frame size; back ends resize what they
    // draw on.
    virtual void frameResized(Size) {}
    // One frame of exactly 1/60 s: the queue, then the stage.
    void stepFrame();
    // Calls the quit hook, once.
    void finish();

private:
    Stage& stage_;
    MainThreadQueue queue_;
    bool background_ = false;
    bool quit_ = false;
    bool finished_ = false;
};

}  // namespace pc
