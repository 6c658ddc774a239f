/*
 * Work done at a frame's edges: ads are drawn last, just before the inner frame ends, and skipping
 * is settled at the start.
 */
#include "tools/puppycare/forwarding_renderer.h"

#include "engine/scene/stage.h"
#include "tools/puppycare/ad_overlay.h"

namespace pc::cli {

OverlayRenderer::OverlayRenderer(Renderer& inner, AdOverlay& overlay, Stage& stage)
    : ForwardingRenderer(inner), overlay_(overlay), stage_(stage) {}

void OverlayRenderer::endFrame() {
    if (!inner_.inTarget()) {
        overlay_.sync(stage_.view().getDesignSize(), stage_.view().getFrameSize());
        overlay_.visit(inner_);
    }
    inner_.endFrame();
}

void FrameSkippingRenderer::beginFrame(Color4F clear) {
    // Fixed for the whole frame, so setDrawFrames called midway cannot unpair the inner begin and
    // end.
    inSkippedFrame_ = !drawFrames_;
    if (!inSkippedFrame_) inner_.beginFrame(clear);
}

void FrameSkippingRenderer::endFrame() {
    if (!inSkippedFrame_) inner_.endFrame();
    // Draw calls made between frames pass through again.
    inSkippedFrame_ = false;
}

}  // namespace pc::cli
