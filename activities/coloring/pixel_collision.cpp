/*
 * Decides whether a tap hits a sprite by rendering the sprite alone and looking at the alpha of a
 * single pixel. collidesWithPoint converts the point to target pixels, draws the sprite and then
 * the reader node into the same target, and looks at the reader's buffer after the target is
 * closed. Target and reader are made once and reused by each call, so a result has to be used
 * before the next test overwrites it. When there is no live renderer, the bounding box answers
 * instead.
 */
#include "activities/coloring/pixel_collision.h"

#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {
constexpr int kDesignW = 768, kDesignH = 1024;

Renderer* liveRenderer() {
    Stage* s = Stage::current();
    Renderer* r = s ? s->renderer() : nullptr;
    return (r && !r->isNull() && GLContext::anyCurrent()) ? r : nullptr;
}
}  // namespace

Ptr<PixelCollision> PixelCollision::s_instance;

Ptr<PixelCollision::PixelReaderNode> PixelCollision::PixelReaderNode::create(Vec2 origin) {
    return createNode<PixelReaderNode>(origin);
}

PixelCollision::PixelReaderNode::PixelReaderNode(Vec2 origin) : origin_(origin) { setReadSize(1, 1); }

// The buffer counts bytes, four per pixel: a 1 by 1 read needs 4, a 10 by 10 read 400. Going back
// to 1 by 1 keeps the 400 and fills only the first 4.
void PixelCollision::PixelReaderNode::setReadSize(int width, int height) {
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (buffer_.size() < 4 * area) buffer_.assign(4 * area, 0);
    width_ = width;
    height_ = height;
}

void PixelCollision::PixelReaderNode::draw(Renderer& r, const Affine&, uint32_t) {
    r.drawCustom([this] { onDraw(); }, getGlobalZOrder());
}

void PixelCollision::PixelReaderNode::onDraw() {
    // Rows are packed without padding, which is what the buffer size of 4 * area counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(origin_.x), static_cast<GLint>(origin_.y), width_, height_, GL_RGBA,
                 GL_UNSIGNED_BYTE, buffer_.data());
}

PixelCollision* PixelCollision::getInstance() {
    // The target takes its size from the stage at the first call and keeps it until
    // destroyInstance lets the next call build a new one.
    if (!s_instance) s_instance = Ptr<PixelCollision>(new PixelCollision);
    return s_instance.get();
}

void PixelCollision::destroyInstance() { s_instance = nullptr; }

PixelCollision::PixelCollision() {
    Size window{kDesignW, kDesignH};
    if (Stage* s = Stage::current()) window = s->view().getDesignSize();
    target_ = RenderTarget::create(static_cast<int>(window.width), static_cast<int>(window.height));
    reader_ = PixelReaderNode::create(Vec2(0, 0));
}

PixelCollision::~PixelCollision() = default;

bool PixelCollision::collidesWithPoint(Sprite* sprite, Vec2 point) {
    if (!sprite) return false;
    Node* parent = sprite->getParent();
    const Vec2 world = parent ? parent->convertToWorldSpace(point) : point;
    Renderer* r = liveRenderer();
    if (!r || !target_) return sprite->getWorldBoundingBox().containsPoint(world);

    const Affine parentWorld = parent ? parent->getNodeToWorldTransform() : Affine::identity();
    // Stage::current() needs no check here, because liveRenderer returns a renderer only when
    // there is a stage. With a factor of 2, world point (100, 50) reads pixel (200, 100).
    const float scale = Stage::current()->view().getContentScaleFactor();
    const Vec2 origin = world * scale;
    // Outside the target nothing can be drawn: a miss, and no read out of bounds.
    if (origin.x < 0 || origin.y < 0 || origin.x >= static_cast<float>(target_->pixelWidth()) ||
        origin.y >= static_cast<float>(target_->pixelHeight()))
        return false;
    // Clearing to alpha 0 matters: anything above zero at the pixel can then only come from this
    // sprite.
    target_->beginWithClear(0, 0, 0, 0);
    // Only alpha is written: the sprite's own opacity decides, not its tint.
    r->setColorMask(false, false, false, true);
    target_->drawNode(sprite, parentWorld);
    reader_->setReadOrigin(origin);
    reader_->setReadSize(1, 1);
    target_->drawNode(reader_.get());
    target_->end();
    // Without this, later drawing would write alpha alone.
    r->setColorMask(true, true, true, true);
    return reader_->buffer()[3] != 0;
}
