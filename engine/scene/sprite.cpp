// Sprite: picture loading (file or frame), the quad and its colour, and its draw.
#include "engine/scene/sprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/program.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace pc {

Ptr<Sprite> Sprite::create() { return createNode<Sprite>(); }

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> s = create();
    s->setTexture(file);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture>& texture) {
    Ptr<Sprite> s = create();
    s->setTexture(texture);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    Ptr<Sprite> s = create();
    s->setSpriteFrame(frame);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    Ptr<Sprite> s = create();
    s->setSpriteFrame(name);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Gives the quad its colour before the first draw. From a constructor this runs Sprite's own
    // version, not a subclass's override.
    updateColor();
}

Sprite::~Sprite() = default;

// Leaves resource_ alone, so after a failed load the sprite still reports the name it was asked
// for. Flips, blend and program survive too.
void Sprite::clearPicture() {
    texture_ = nullptr;
    rect_ = Rect();
    rotated_ = false;
    frameOffset_ = Vec2();
    untrimmed_ = Size();
    setContentSize(Size());
    updateQuad();
}

void Sprite::setTexture(const std::string& file) {
    resource_ = file;
    Ptr<Texture> t = TextureCache::shared().get(file);  // logs when it fails
    if (!t) {
        clearPicture();
        return;
    }
    texture_ = t;
    setTextureRect(Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())));
}

void Sprite::setTexture(const Ptr<Texture>& texture) {
    if (!texture) {
        resource_.clear();
        clearPicture();
        return;
    }
    resource_ = texture->name();
    texture_ = texture;
    setTextureRect(Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    resource_ = frameName;
    Ptr<SpriteFrame> f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) {
        PC_LOGE("sprite: no sprite frame '%s'", frameName.c_str());
        clearPicture();
        return;
    }
    applyFrame(*f);
}

void Sprite::setSpriteFrame(const Ptr<SpriteFrame>& frame) {
    if (!frame) {
        clearPicture();
        return;
    }
    // A frame without a texture leaves the earlier resource name in place.
    if (frame->texture()) resource_ = frame->texture()->name();
    applyFrame(*frame);
}

void Sprite::setPicture(const std::string& name) {
    // Asking first avoids the error line that setSpriteFrame() logs for an unknown name.
    if (SpriteFrameCache::shared().hasSpriteFrame(name))
        setSpriteFrame(name);
    else
        setTexture(name);
}

void Sprite::applyFrame(const SpriteFrame& frame) {
    texture_ = frame.texturePtr();
    // Must come before setTextureRect(), which builds the quad from this offset, or zeroes it when
    // the frame has no original size.
    frameOffset_ = frame.offset();
    setTextureRect(frame.rect(), frame.rotated(), frame.originalSize());
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmed) {
    rect_ = rect;
    rotated_ = rotated;
    // Without a usable original size the picture counts as untrimmed: the rectangle's own size
    // becomes the content size, and an offset left from an earlier frame is dropped.
    untrimmed_ = (untrimmed.width > 0 && untrimmed.height > 0) ? untrimmed : rect.size;
    if (untrimmed.width <= 0 || untrimmed.height <= 0) frameOffset_ = Vec2();
    setContentSize(untrimmed_);
    updateQuad();
}

void Sprite::setFlippedX(bool f) {
    flipX_ = f;
    updateQuad();
}

void Sprite::setFlippedY(bool f) {
    flipY_ = f;
    updateQuad();
}

void Sprite::setProgram(const Ptr<Program>& program) {
    program_ = program;
    // A null program also drops the state, which returns the sprite to the standard program.
    state_ = program ? ProgramState::create(program) : nullptr;
}

void Sprite::setProgramState(const Ptr<ProgramState>& state) {
    state_ = state;
    program_ = state ? state->programPtr() : nullptr;
}

void Sprite::updateColor() {
    Color4B c = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    // The trimmed shape stays valid here, because drawTrimmed() takes its colour from quad_ on
    // each draw.
    for (auto& v : quad_) v.color = c;
}

// Corners in the order bottom-left, bottom-right, top-left, top-right.
void Sprite::updateQuad() {
    // Without a texture, 1 stands in for its size so the divisions below stay defined.
    float tw = texture_ ? static_cast<float>(texture_->width()) : 1.f;
    float th = texture_ ? static_cast<float>(texture_->height()) : 1.f;
    float w = rect_.size.width, h = rect_.size.height;
    // A flip mirrors the offset as well, so the trimmed picture mirrors about the centre of the
    // untrimmed box.
    Vec2 off(flipX_ ? -frameOffset_.x : frameOffset_.x, flipY_ ? -frameOffset_.y : frameOffset_.y);
    // Centres the trimmed picture in the untrimmed box, then shifts it. A 40x60 rectangle from a
    // 100x100 original with offset (5, 0) starts at x0 = 30 + 5 = 35, y0 = 20; flipped in x it
    // starts at 25.
    float x0 = (untrimmed_.width - w) / 2 + off.x, y0 = (untrimmed_.height - h) / 2 + off.y;
    const float xs[4] = {x0, x0 + w, x0, x0 + w};
    const float ys[4] = {y0, y0, y0 + h, y0 + h};

    // Texture space has v = 0 at the top of the picture.
    float l = rect_.origin.x / tw, t = rect_.origin.y / th;
    float uv[4][2];
    if (!rotated_) {
        float r = (rect_.origin.x + w) / tw, b = (rect_.origin.y + h) / th;
        float q[4][2] = {{l, b}, {r, b}, {l, t}, {r, t}};
        std::copy(&q[0][0], &q[0][0] + 8, &uv[0][0]);
    } else {
        // Stored a quarter turn clockwise: the picture's left edge runs
        // along the top of its atlas region.
        float r = (rect_.origin.x + h) / tw, b = (rect_.origin.y + w) / th;
        // rect_ keeps the upright size, so a 40x60 picture takes 60x40 texels here, which is why w
        // and h trade places. The picture's bottom-left corner is the region's top-left.
        float q[4][2] = {{l, t}, {l, b}, {r, t}, {r, b}};
        std::copy(&q[0][0], &q[0][0] + 8, &uv[0][0]);
    }
    // Flips swap only texture coordinates; the corner positions keep the order that trimShape()
    // and quadPoint() expect.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    for (int i = 0; i < 4; ++i) {
        quad_[i].x = xs[i];
        quad_[i].y = ys[i];
        quad_[i].u = uv[i][0];
        quad_[i].v = uv[i][1];
    }
    // The trimmed shape depends on the texture and its coordinates, so any new quad discards it
    // and the next draw that can trim makes it again.
    trimKnown_ = false;
    trim_ = TrimShape{};
}

// Only where leaving out clear pixels changes nothing: the standard program
// (a custom one may paint clear texels) with a premultiplied blend.
bool Sprite::trimmable() const {
    // With source factor one, a clear premultiplied texel adds nothing, and both accepted
    // destination factors then leave the target unchanged.
    return !program_ && blend_.src == blend::kOne &&
           (blend_.dst == blend::kOneMinusSrcAlpha || blend_.dst == blend::kOne);
}

void Sprite::drawTrimmed(Renderer& r, const Affine& transform, const DrawState& s) {
    // Triangles fanned from corner 0. Eight corners use all 18 indices; a shape of five uses the
    // first (5 - 2) * 3 = 9.
    static constexpr uint16_t kFan[18] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};
    Vertex v[8];
    for (int i = 0; i < trim_.count; ++i) {
        // Interpolates position and texture coordinate in the sprite's own space; only the
        // position then goes through the transform.
        v[i] = quadPoint(quad_, trim_.st[i]);
        Vec2 p = transform.apply(Vec2(v[i].x, v[i].y));
        v[i].x = p.x;
        v[i].y = p.y;
    }
    r.drawTriangles(s, v, static_cast<uint32_t>(trim_.count), kFan, static_cast<uint32_t>((trim_.count - 2) * 3),
                    getGlobalZOrder());
}

void Sprite::draw(Renderer& r, const Affine& transform, uint32_t) {
    if (!texture_ || r.isNull()) return;
    if (trimmable()) {
        if (!trimKnown_) {
            trim_ = trimShape(*texture_, quad_);
            // While the texture has no coverage yet, the result is an empty shape and the flag
            // stays false, so the next draw tries again. Once known, a count of 0 means the whole
            // quad is drawn without another look.
            trimKnown_ = !texture_->coverage().empty();
        }
        if (trim_.count > 0) {
            drawTrimmed(r, transform, DrawState{texture_.get(), blend_, program_.get(), state_.get()});
            return;
        }
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Works on a copy, since quad_ must stay in local space for later draws.
        v[i] = quad_[i];
        Vec2 p = transform.apply(Vec2(quad_[i].x, quad_[i].y));
        v[i].x = p.x;
        v[i].y = p.y;
    }
    DrawState s{texture_.get(), blend_, program_.get(), state_.get()};
    r.drawQuad(s, v, getGlobalZOrder());
}

}  // namespace pc
