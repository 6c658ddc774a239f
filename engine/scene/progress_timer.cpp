// ProgressTimer: the shown shape (bar quad or radial fan) and its draw over the sprite's texture.
#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace pc {

Ptr<ProgressTimer> ProgressTimer::create(const Ptr<Sprite>& sprite) { return createNode<ProgressTimer>(sprite); }

ProgressTimer::ProgressTimer(const Ptr<Sprite>& sprite) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setSprite(sprite);
}

void ProgressTimer::setSprite(const Ptr<Sprite>& sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
    rebuild();
}

void ProgressTimer::setType(Type t) {
    type_ = t;
    rebuild();
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f));
    rebuild();
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    rate_ = Vec2(std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f));
    rebuild();
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    rebuild();
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::isnan(p) ? 0.f : std::clamp(p, 0.f, 100.f);
    rebuild();
}

void ProgressTimer::rebuild() {
    shape_.clear();
    float alpha = percentage_ / 100.f;
    if (alpha <= 0) return;
    if (type_ == Type::Bar)
        rebuildBar(alpha);
    else
        rebuildRadial(alpha);
}

// The bar grows from the midpoint: an axis with change rate 1 shows the
// fraction alpha of itself, split around the midpoint; rate 0 shows it all.
void ProgressTimer::rebuildBar(float alpha) {
    fan_ = false;
    Vec2 lo, hi;
    for (int axis = 0; axis < 2; ++axis) {
        float m = axis ? midpoint_.y : midpoint_.x;
        float r = axis ? rate_.y : rate_.x;
        if (reverse_) m = 1 - m;  // grows from the mirrored side
        float s = (1 - r) + alpha * r;
        (axis ? lo.y : lo.x) = m * (1 - s);
        (axis ? hi.y : hi.x) = m + (1 - m) * s;
    }
    shape_ = {Vec2(lo.x, lo.y), Vec2(hi.x, lo.y), Vec2(lo.x, hi.y), Vec2(hi.x, hi.y)};
}

// A fan around the midpoint from twelve o'clock, clockwise (or
// anticlockwise when reversed), through every corner the sweep passes.
void ProgressTimer::rebuildRadial(float alpha) {
    fan_ = true;
    const float kTwoPi = 6.28318530718f;
    Vec2 m = midpoint_;
    float sweep = alpha * kTwoPi;
    auto angleOf = [&](Vec2 p) {
        float dx = p.x - m.x, dy = p.y - m.y;
        if (reverse_) dx = -dx;
        float a = std::atan2(dx, dy);
        return a < 0 ? a + kTwoPi : a;
    };
    // The point where a ray from the midpoint at this angle leaves the square.
    auto edgePoint = [&](float a) {
        float dx = std::sin(a), dy = std::cos(a);
        if (reverse_) dx = -dx;
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -m.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -m.y / dy);
        return Vec2(std::clamp(m.x + dx * t, 0.f, 1.f), std::clamp(m.y + dy * t, 0.f, 1.f));
    };
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float a = angleOf(c);
        if (a > 0 && a < sweep) corners.emplace_back(a, c);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    shape_.push_back(m);
    shape_.push_back(edgePoint(0));
    for (const auto& c : corners) shape_.push_back(c.second);
    shape_.push_back(edgePoint(std::min(sweep, kTwoPi - 1e-5f)));
    if (alpha >= 1) shape_.push_back(edgePoint(0));
}

void ProgressTimer::draw(Renderer& r, const Affine& transform, uint32_t) {
    if (!sprite_ || !sprite_->getTexture() || shape_.size() < 3 || r.isNull()) return;
    // Positions and texture coordinates come from the sprite's own quad,
    // interpolated over the unit square (bottom-left, bottom-right,
    // top-left, top-right).
    const Vertex(&q)[4] = sprite_->localQuad();
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    auto lerp = [&q](float s, float t, bool uvs) {
        auto pick = [&](int i) { return uvs ? Vec2(q[i].u, q[i].v) : Vec2(q[i].x, q[i].y); };
        Vec2 bottom = pick(0) * (1 - s) + pick(1) * s, top = pick(2) * (1 - s) + pick(3) * s;
        return bottom * (1 - t) + top * t;
    };
    std::vector<Vertex> v(shape_.size());
    for (size_t i = 0; i < shape_.size(); ++i) {
        Vec2 p = shape_[i];
        Vec2 local = lerp(p.x, p.y, false);
        Vec2 uv = lerp(p.x, p.y, true);
        Vec2 w = transform.apply(local);
        v[i] = Vertex{w.x, w.y, color, uv.x, uv.y};
    }
    std::vector<uint16_t> idx;
    if (fan_) {
        for (size_t i = 1; i + 1 < v.size(); ++i)
            idx.insert(idx.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
    } else {
        idx = {0, 1, 2, 2, 1, 3};
    }
    DrawState s{sprite_->getTexture(), sprite_->getBlendFunc(), sprite_->getProgram(), sprite_->getProgramState()};
    r.drawTriangles(s, v.data(), static_cast<uint32_t>(v.size()), idx.data(), static_cast<uint32_t>(idx.size()),
                    getGlobalZOrder());
}

}  // namespace pc
