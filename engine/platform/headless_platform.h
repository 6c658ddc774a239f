// The headless back end: exactly 1/60 s of virtual time per frame, no audio
// device, driven by the caller (so many frames, or until the stage ends).
// Logic-only runs have no window at all; runs that draw open an offscreen
// one (SDL's offscreen video driver, a hidden GL window) through
// openOffscreen().
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/platform/gl_surface.h"
#include "engine/platform/platform.h"
#include "engine/platform/video_system.h"

namespace pc {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Stage& stage);
    ~HeadlessPlatform() override;

    // An offscreen window of the frame size for drawing; false, logged,
    // when the driver is missing. Logic-only runs never call it.
    bool openOffscreen(int width, int height);
    bool hasWindow() const { return surface_ != nullptr; }

    // Runs up to n frames, fewer when the stage ends; the frames run.
    uint64_t runFrames(uint64_t n);
    // Until the stage ends or quit is asked for (at most maxFrames).
    int run() override { return runUntilEnded(std::numeric_limits<uint64_t>::max()); }
    int runUntilEnded(uint64_t maxFrames);

private:
    std::unique_ptr<VideoSystem> video_;
    std::unique_ptr<GlSurface> surface_;
};

}  // namespace pc
