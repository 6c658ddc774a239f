/*
 * Steps the stage as fast as the caller asks, with no clock or sleep, and can give it an offscreen
 * surface to draw on.
 */
#include "engine/platform/headless_platform.h"

#include "engine/core/log.h"
#include "engine/scene/stage.h"

namespace pc {

HeadlessPlatform::HeadlessPlatform(Stage& stage) : Platform(stage) {}

HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::openOffscreen(int width, int height) {
    auto video = std::make_unique<VideoSystem>();
    if (!video->start("offscreen")) {
        PC_LOGE("headless: no offscreen video driver: %s", video->error().c_str());
        return false;
    }
    // The view's frame first: the surface sizes its viewport from it.
    stage().view().setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // Held in a local until it has opened: on an early return the surface is destroyed before the
    // video system it was opened on.
    auto surface = std::make_unique<GlSurface>();
    GLContext::Options o;
    o.width = width;
    o.height = height;
    if (!surface->open(stage(), o)) return false;
    video_ = std::move(video);
    surface_ = std::move(surface);
    return true;
}

uint64_t HeadlessPlatform::runFrames(uint64_t n) {
    uint64_t done = 0;
    while (done < n && !isFinished()) {
        stepFrame();
        ++done;
    }
    if (isFinished()) finish();
    return done;
}

int HeadlessPlatform::runUntilEnded(uint64_t maxFrames) {
    runFrames(maxFrames);
    // Runs the quit hook even when the frame limit came first; if the stage ended, runFrames() has
    // already called finish() and this does nothing.
    finish();
    return 0;
}

}  // namespace pc
