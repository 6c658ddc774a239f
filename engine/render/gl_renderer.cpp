// GL renderer, queue side: frames, groups, markers and render target queues.
#include "engine/render/gl_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_queue.h"
#include "engine/render/image.h"

namespace pc {

// Whatever framebuffer and viewport are bound now become the screen's, so bind them before
// constructing. The frame's queue made here stays at the front for the renderer's life.
GLRenderer::GLRenderer() : exec_(std::make_unique<Exec>()) {
    GLint fb = 0, vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    glGetIntegerv(GL_VIEWPORT, vp);
    screenFramebuffer_ = static_cast<uint32_t>(fb);
    viewW_ = vp[2];
    viewH_ = vp[3];
    queues_.push_back(std::make_unique<Queue>());
}

GLRenderer::~GLRenderer() = default;

void GLRenderer::setViewportSize(int w, int h) {
    viewW_ = w;
    viewH_ = h;
}

GLRenderer::Queue& GLRenderer::top() { return *queues_.back(); }

bool GLRenderer::inTarget() const { return queues_.size() > 1; }

void GLRenderer::beginFrame(Color4F c) {
    queues_.front()->reset();
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, viewW_, viewH_);
    // glClear obeys the write masks, and clipping leaves the stencil mask at 0, so both are opened
    // first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::endFrame() {
    // A target left open by mistake would swallow the frame: close it.
    while (inTarget()) {
        PC_LOGW("renderer: render target still open at the end of the frame");
        endTarget();
    }
    Queue& q = *queues_.front();
    // Targets leave their own framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, viewW_, viewH_);
    // Counts this run alone; draws made through submit() are not included.
    lastDrawCalls_ = exec_->run(q, design_);
    q.reset();
}

// Draws a queue early and empties it. The reset also closes its open groups, so later commands
// land in the root and a leftover popGroup() finds nothing to pop.
void GLRenderer::submit(Queue& q) {
    if (q.isTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, q.surface.framebuffer);
        glViewport(0, 0, q.surface.width, q.surface.height);
        exec_->run(q, Size(static_cast<float>(q.surface.width), static_cast<float>(q.surface.height)));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        glViewport(0, 0, viewW_, viewH_);
        exec_->run(q, design_);
    }
    q.reset();
}

// Copies the vertices and indices, so the caller's arrays may go once this returns. Indices stay
// relative to the draw's own first vertex: a second quad has v0 = 4 and i0 = 6 but still uses 0 to
// 3, and Exec::append() adds the batch offset.
void GLRenderer::drawTriangles(const DrawState& s, const Vertex* v, uint32_t nv, const uint16_t* idx, uint32_t ni,
                               float globalZ) {
    if (!s.texture || nv == 0 || ni == 0) return;
    Queue& q = top();
    RenderCmd c;
    c.kind = RenderCmd::Kind::Tris;
    c.z = globalZ;
    c.state = s;
    c.v0 = static_cast<uint32_t>(q.verts.size());
    c.nv = nv;
    c.i0 = static_cast<uint32_t>(q.indices.size());
    c.ni = ni;
    q.verts.insert(q.verts.end(), v, v + nv);
    // Transitions fade what reaches the screen, not what is painted into targets.
    if (opacityScale_ < 1 && !inTarget()) {
        // All four channels scale together to stay premultiplied: at 0.5, 255 becomes 128. Done
        // while queueing, so a later setOpacityScale() leaves this draw alone.
        for (auto it = q.verts.end() - nv; it != q.verts.end(); ++it) {
            Color4B& col = it->color;
            auto m = [this](uint8_t x) { return static_cast<uint8_t>(x * opacityScale_ + 0.5f); };
            col = {m(col.r), m(col.g), m(col.b), m(col.a)};
        }
    }
    q.indices.insert(q.indices.end(), idx, idx + ni);
    q.current().push_back(c);
}

void GLRenderer::drawCustom(std::function<void()> fn, float globalZ) {
    Queue& q = top();
    RenderCmd c;
    c.kind = RenderCmd::Kind::Custom;
    c.z = globalZ;
    c.ref = static_cast<uint32_t>(q.fns.size());
    q.fns.push_back(std::move(fn));
    q.current().push_back(c);
}

// The group takes a single place in its parent by its own z, and its children sort only among
// themselves: a child at z 100 in a group at z 0 still draws before a sibling of the group at z 1.
void GLRenderer::pushGroup(float globalZ) {
    Queue& q = top();
    RenderCmd c;
    c.kind = RenderCmd::Kind::Group;
    c.z = globalZ;
    c.ref = static_cast<uint32_t>(q.groups.size());
    q.current().push_back(c);
    // This may move the group vectors, so the command is pushed first and open holds indices, not
    // references.
    q.groups.emplace_back();
    q.open.push_back(c.ref);
}

void GLRenderer::popGroup() {
    Queue& q = top();
    // The root group stays open, so current() has somewhere to put commands.
    if (q.open.size() > 1) q.open.pop_back();
}

namespace {
RenderCmd marker(RenderCmd::Kind k, Color4F v = {}) {
    RenderCmd c;
    c.kind = k;
    c.value = v;
    return c;
}
}  // namespace

// Markers (clip steps, colour mask, clear) act at their place in the queue;
// a group holding markers keeps its queued order (see Exec::runGroup).
void GLRenderer::beginClip(bool inverted, float threshold) {
    top().current().push_back(marker(RenderCmd::Kind::ClipBegin, {inverted ? 1.f : 0.f, 0, 0, threshold}));
}
void GLRenderer::endStencil() { top().current().push_back(marker(RenderCmd::Kind::StencilEnd)); }
void GLRenderer::endClip() { top().current().push_back(marker(RenderCmd::Kind::ClipEnd)); }

void GLRenderer::setColorMask(bool r, bool g, bool b, bool a) {
    top().current().push_back(
        marker(RenderCmd::Kind::ColorMask, {r ? 1.f : 0.f, g ? 1.f : 0.f, b ? 1.f : 0.f, a ? 1.f : 0.f}));
}

// Later draws go to this new queue until endTarget(). Colours already in the surface are kept
// unless clearTarget() is called.
void GLRenderer::beginTarget(const TargetSurface& t) {
    auto q = std::make_unique<Queue>();
    q->isTarget = true;
    q->surface = t;
    queues_.push_back(std::move(q));
    // Clip bits left by an earlier use must not leak into this one.
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Queued, so it wipes what was drawn before it in this target. As a marker it also turns off z
// sorting for the group it sits in.
void GLRenderer::clearTarget(Color4F c) {
    top().current().push_back(marker(RenderCmd::Kind::Clear, c));
}

void GLRenderer::endTarget() {
    if (!inTarget()) {
        PC_LOGW("renderer: endTarget without beginTarget");
        return;
    }
    // Drawn now, ahead of the enclosing queue, so commands waiting there can sample the finished
    // texture.
    submit(top());
    queues_.pop_back();
}

Color4B GLRenderer::readPixel(int x, int y) {
    Queue& q = top();
    // Pending draws must land before the read, and this leaves their framebuffer bound for
    // glReadPixels. It splits the z order: anything queued afterwards draws on top, even with a
    // lower z.
    submit(q);
    uint8_t p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// Reads what the screen framebuffer already holds without submitting the queue, so call it after
// endFrame().
bool GLRenderer::saveScreenshot(const std::string& path) {
    Image img;
    img.width = viewW_;
    img.height = viewH_;
    img.rgba.resize(static_cast<size_t>(viewW_) * viewH_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewW_, viewH_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL returns the bottom row first.
    flipRows(img);
    // Blending can leave alpha below 255, which would make the PNG see-through.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    std::string reason;
    if (!saveImagePng(path, img, reason)) {
        PC_LOGE("screenshot: cannot write '%s': %s", path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

void GLRenderer::finish() { glFinish(); }

}  // namespace pc
