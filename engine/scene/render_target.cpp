// RenderTarget: the framebuffer, immediate drawing through the renderer, read-back and saving; pixel hit test.
#include "engine/scene/render_target.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"

namespace pc {

Ptr<RenderTarget> RenderTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        PC_LOGE("render target: bad size %d x %d", width, height);
        return nullptr;
    }
    return createNode<RenderTarget>(width, height);
}

// ensureSurface() may fail here when no context is current; begin(), readPixel() and readRaw()
// call it again, so a target built early still gets its framebuffer later.
RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    texture_ = Texture::createEmpty(width, height);
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->setAnchorPoint(Vec2(0, 0));
    sprite_->setFlippedY(true);
    addChild(sprite_);
    ensureSurface();
}

RenderTarget::~RenderTarget() { releaseSurface(); }

Texture* RenderTarget::getTexture() const { return texture_.get(); }

Renderer* RenderTarget::renderer() const {
    Stage* s = Stage::current();
    Renderer* r = s ? s->renderer() : nullptr;
    return (r && !r->isNull()) ? r : nullptr;
}

// GL names are deleted only while a context is current and the generation still matches. Otherwise
// they are just forgotten, since the same numbers may by now belong to other objects.
void RenderTarget::releaseSurface() {
    if (framebuffer_ && generation_ == GLContext::generation() && GLContext::anyCurrent()) {
        GLuint fb = framebuffer_, rb = depthStencil_;
        glDeleteFramebuffers(1, &fb);
        if (rb) glDeleteRenderbuffers(1, &rb);
    }
    framebuffer_ = depthStencil_ = 0;
}

bool RenderTarget::ensureSurface() {
    if (framebuffer_ && generation_ == GLContext::generation()) return true;
    if (!GLContext::anyCurrent()) return false;
    framebuffer_ = depthStencil_ = 0;
    GLuint tex = texture_->glName();
    if (!tex) return false;
    // The caller's framebuffer binding is put back below, so building a surface in the middle of a
    // frame does not redirect later drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fb = 0, rb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // Stencil so clipping works inside the target too.
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    // If the packed depth and stencil storage is refused, the target goes on with colour only:
    // drawing works, but stencil clipping has no buffer to use.
    if (glGetError() == GL_NO_ERROR) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    } else {
        glDeleteRenderbuffers(1, &rb);
        rb = 0;
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        PC_LOGE("render target: framebuffer %d x %d incomplete", width_, height_);
        glDeleteFramebuffers(1, &fb);
        if (rb) glDeleteRenderbuffers(1, &rb);
        return false;
    }
    framebuffer_ = fb;
    depthStencil_ = rb;
    generation_ = GLContext::generation();
    return true;
}

void RenderTarget::begin() {
    if (active_) {
        PC_LOGW("render target: begin while already begun");
        return;
    }
    // Set even when no surface can be had, so end() still pairs up without a warning; clear(),
    // drawNode() and end() test framebuffer_ themselves.
    active_ = true;
    Renderer* r = renderer();
    if (r && ensureSurface()) r->beginTarget({framebuffer_, width_, height_});
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTarget::clear(float r, float g, float b, float a) {
    if (!active_) {
        // begin() sets active_, so the inner clear() takes the branch below and the recursion
        // stops after one level.
        begin();
        clear(r, g, b, a);
        end();
        return;
    }
    if (Renderer* rr = renderer(); rr && framebuffer_) rr->clearTarget(Color4F{r, g, b, a});
}

void RenderTarget::drawNode(Node* node) { drawNode(node, Affine::identity()); }

void RenderTarget::drawNode(Node* node, const Affine& parent) {
    if (!node) return;
    if (!active_) {
        PC_LOGW("render target: drawNode outside begin/end");
        return;
    }
    if (Renderer* r = renderer(); r && framebuffer_) node->visit(*r, parent, 0);
}

void RenderTarget::end() {
    if (!active_) {
        PC_LOGW("render target: end without begin");
        return;
    }
    active_ = false;
    if (Renderer* r = renderer(); r && framebuffer_) r->endTarget();
}

// In a 100 x 50 target x runs 0..99 and y 0..49; anything outside, or a missing surface, reads as
// transparent black. Outside begin/end the call opens and closes the target itself.
Color4B RenderTarget::readPixel(int x, int y) {
    Renderer* r = renderer();
    if (!r || !ensureSurface() || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    if (active_) return r->readPixel(x, y);
    r->beginTarget({framebuffer_, width_, height_});
    Color4B c = r->readPixel(x, y);
    r->endTarget();
    return c;
}

Image RenderTarget::readRaw() {
    Image img;
    img.width = width_;
    img.height = height_;
    // Zeros first, so a failed read still returns a full-size transparent picture. A 100 x 50
    // target takes 20000 bytes; the cast keeps the product from overflowing int.
    img.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Renderer* r = renderer();
    if (!r || !ensureSurface()) return img;
    bool wasActive = active_;
    if (!wasActive) r->beginTarget({framebuffer_, width_, height_});
    r->readPixel(0, 0);  // submits what was queued and binds the target
    // Rows must follow each other without gaps to fit the buffer: at width 3 a row is 12 bytes,
    // which an alignment of 8 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    if (!wasActive) r->endTarget();
    return img;
}

Image RenderTarget::readImage() {
    Image img = readRaw();
    flipRows(img);
    unpremultiply(img);
    return img;
}

// True means the file was written, not that anything was drawn: without a surface a transparent
// picture is saved and still counts as success.
bool RenderTarget::saveToFile(const std::string& name) {
    std::string path = Files::dataPath(name);
    std::string reason;
    if (!saveImagePng(path, readImage(), reason)) {
        PC_LOGE("render target: cannot save '%s': %s", path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool pixelHitTest(Node* node, Vec2 worldPoint, uint8_t minAlpha) {
    if (!node) return false;
    Stage* s = Stage::current();
    Renderer* r = s ? s->renderer() : nullptr;
    if (!r || r->isNull() || !GLContext::anyCurrent()) return node->getWorldBoundingBox().containsPoint(worldPoint);
    Ptr<RenderTarget> probe = RenderTarget::create(1, 1);
    // With the point at (200, 300) the shift below is (-199.5, -299.5), which brings it to (0.5,
    // 0.5). The shift applies after the parent's transform because the point is in world space.
    Affine parent = node->getParent() ? node->getParent()->getNodeToWorldTransform() : Affine::identity();
    // The point lands on the centre of the probe's only pixel.
    parent = Affine::translation(0.5f - worldPoint.x, 0.5f - worldPoint.y) * parent;
    probe->beginWithClear(0, 0, 0, 0);
    // The mask is renderer state, not the probe's, so it must be restored after the draw, or later
    // drawing would write alpha only.
    r->setColorMask(false, false, false, true);
    probe->drawNode(node, parent);
    r->setColorMask(true, true, true, true);
    Color4B c = probe->readPixel(0, 0);
    probe->end();
    // A minAlpha of 0 is raised to 1, or a clear pixel would count as a hit. If the probe got no
    // surface, the alpha read is 0 and the answer is no.
    return c.a >= std::max<uint8_t>(minAlpha, 1);
}

}  // namespace pc
