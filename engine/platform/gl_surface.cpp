/*
 * Ties a GL context and its renderer to a stage and undoes that tie in close(), which also runs on
 * reopening and destruction.
 */
#include "engine/platform/gl_surface.h"

#include "engine/render/gl_renderer.h"
#include "engine/scene/stage.h"

namespace pc {

GlSurface::GlSurface() = default;

GlSurface::~GlSurface() { close(); }

bool GlSurface::open(Stage& stage, const GLContext::Options& o) {
    close();
    if (!context_.create(o)) return false;
    renderer_ = std::make_unique<GLRenderer>();
    stage_ = &stage;
    renderer_->setDesignSize(stage.view().getDesignSize());
    resized();
    stage.setRenderer(renderer_.get());
    // The lambda captures this, so the hook must be cleared before the surface goes away.
    stage.onAfterDraw = [this] { context_.swap(); };
    return true;
}

void GlSurface::close() {
    // A renderer that someone else has set since open() is left in place.
    if (stage_ && stage_->renderer() == renderer_.get()) {
        stage_->setRenderer(nullptr);
        stage_->onAfterDraw = nullptr;
    }
    stage_ = nullptr;
    renderer_.reset();
}

void GlSurface::resized() {
    if (!renderer_) return;
    Size px = context_.drawableSize();
    renderer_->setViewportSize(static_cast<int>(px.width), static_cast<int>(px.height));
}

}  // namespace pc
