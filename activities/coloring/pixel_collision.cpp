/*
 * Each question first looks up the sprite's picture name among the kept opacities; a hit is
 * answered from memory, a miss goes through the graphics card. The drawn route places the sprite
 * in the one-pixel target, then the reader node, and takes the alpha byte from the reader's
 * buffer. Both routes start from the same conversion of the point to world space. Target, reader
 * and buffer are shared by all drawn tests of the instance, so each test sets the read origin and
 * size again.
 */
#include "activities/coloring/pixel_collision.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {
// Gives null unless a stage has a renderer that is not the null one and a GL context is current;
// drawnCollision() then falls back to the box and makes no GL call.
Renderer* liveRenderer() {
    Stage* s = Stage::current();
    Renderer* r = s ? s->renderer() : nullptr;
    return (r && !r->isNull() && GLContext::anyCurrent()) ? r : nullptr;
}

Vec2 worldPoint(Sprite* sprite, Vec2 point) {
    Node* parent = sprite->getParent();
    return parent ? parent->convertToWorldSpace(point) : point;
}
}  // namespace

Ptr<PixelCollision> PixelCollision::s_instance;

Ptr<PixelCollision::PixelReaderNode> PixelCollision::PixelReaderNode::create(Vec2 origin) {
    return createNode<PixelReaderNode>(origin);
}

PixelCollision::PixelReaderNode::PixelReaderNode(Vec2 origin) : origin_(origin) { setReadSize(1, 1); }

void PixelCollision::PixelReaderNode::setReadSize(int width, int height) {
    // Widened before the multiplication, so the product is not formed in int. Four bytes a pixel:
    // a 1 by 1 read needs 4.
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (buffer_.size() < 4 * area) buffer_.assign(4 * area, 0);
    width_ = width;
    height_ = height;
}

void PixelCollision::PixelReaderNode::draw(Renderer& r, const Affine&, uint32_t) {
    // The lambda runs when the renderer reaches the command, so the node must outlive that moment,
    // and the origin and size used are those set by then.
    r.drawCustom([this] { onDraw(); }, getGlobalZOrder());
}

void PixelCollision::PixelReaderNode::onDraw() {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(origin_.x), static_cast<GLint>(origin_.y), width_, height_, GL_RGBA,
                 GL_UNSIGNED_BYTE, buffer_.data());
}

PixelCollision* PixelCollision::getInstance() {
    if (!s_instance) s_instance = Ptr<PixelCollision>(new PixelCollision);
    return s_instance.get();
}

void PixelCollision::destroyInstance() { s_instance = nullptr; }

PixelCollision::PixelCollision() : probe_(RenderTarget::create(1, 1)), reader_(PixelReaderNode::create(Vec2(0, 0))) {}

PixelCollision::~PixelCollision() = default;

bool PixelCollision::keepOpacity(Sprite* sprite) {
    if (!sprite || sprite->resourceName().empty()) return false;
    const std::string& name = sprite->resourceName();
    if (auto it = opacity_.find(name); it != opacity_.end()) {
        ++it->second.keeps;
        return true;
    }
    // Loaded into a local first, so a failed read leaves no entry behind and the picture can be
    // tried again.
    Kept kept;
    std::string reason;
    if (!PictureOpacity::load(name, kept.opacity, reason)) {
        PC_LOGW("hit test: cannot read the opacity of %s: %s", name.c_str(), reason.c_str());
        return false;
    }
    kept.keeps = 1;
    opacity_.emplace(name, std::move(kept));
    return true;
}

void PixelCollision::forgetOpacity(Sprite* sprite) {
    if (!sprite) return;
    auto it = opacity_.find(sprite->resourceName());
    // The entry is found by the name the sprite has now, so it must still carry the picture it was
    // kept with. Forgetting a picture that was not kept does nothing.
    if (it != opacity_.end() && --it->second.keeps <= 0) opacity_.erase(it);
}

bool PixelCollision::keepsOpacityOf(Sprite* sprite) const {
    return sprite && opacity_.count(sprite->resourceName()) > 0;
}

bool PixelCollision::collidesWithPoint(Sprite* sprite, Vec2 point) {
    if (!sprite) return false;
    auto kept = opacity_.find(sprite->resourceName());
    if (kept == opacity_.end()) return drawnCollision(sprite, point);
    return kept->second.opacity.hit(*sprite, worldPoint(sprite, point));
}

bool PixelCollision::drawnCollision(Sprite* sprite, Vec2 point) {
    if (!sprite) return false;
    const Vec2 world = worldPoint(sprite, point);
    Renderer* r = liveRenderer();
    if (!r || !probe_) return sprite->getWorldBoundingBox().containsPoint(world);
    // For a world point of (300, 200) the shift is (-299.5, -199.5), which brings the point to
    // (0.5, 0.5), the middle of the target's only pixel.
    Node* parent = sprite->getParent();
    // The probe's one pixel lies under the point, its centre on it; the
    // probe is in pixels of its own, so no window scale enters.
    const Affine under = Affine::translation(0.5f - world.x, 0.5f - world.y) *
                         (parent ? parent->getNodeToWorldTransform() : Affine::identity());
    probe_->beginWithClear(0, 0, 0, 0);
    // Only alpha is written: the sprite's own opacity decides, not its tint.
    r->setColorMask(false, false, false, true);
    probe_->drawNode(sprite, under);
    reader_->setReadOrigin(Vec2(0, 0));
    reader_->setReadSize(1, 1);
    probe_->drawNode(reader_.get());
    probe_->end();
    // The mask is renderer state: left as it was, later drawing would write alpha only.
    r->setColorMask(true, true, true, true);
    return reader_->buffer()[3] != 0;
}
