// Drawing a skeleton instance: each slot's shown region attachment as a
// textured quad in slot order, coloured by the slot colour (clamped to 0..1
// here, and only here) times the node's displayed colour and opacity,
// premultiplied. Consecutive slots on the same atlas page go to the
// renderer as one triangle list.
#include <algorithm>

#include "engine/render/draw_types.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"

namespace pc {
namespace {

// 16-bit indices: a batch holds at most this many quads.
constexpr size_t kMaxQuadsPerBatch = 65536 / 4;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

uint8_t toByte(float v) { return static_cast<uint8_t>(v * 255.f + 0.5f); }

}  // namespace

void SkeletonAnimation::flushBatch(Renderer& r, int page, float globalZ) {
    if (verts_.empty()) return;
    DrawState s;
    s.texture = asset_->pageTexture(page);
    s.blend = BlendFunc::normal();
    if (s.texture)
        r.drawTriangles(s, verts_.data(), static_cast<uint32_t>(verts_.size()), indices_.data(),
                        static_cast<uint32_t>(indices_.size()), globalZ);
    verts_.clear();
    indices_.clear();
}

void SkeletonAnimation::draw(Renderer& r, const Affine& transform, uint32_t) {
    if (r.isNull() || asset_->empty()) return;
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B tint = getDisplayedColor();
    const float globalZ = getGlobalZOrder();
    int batchPage = -1;
    for (const Slot& slot : pose_.slots()) {
        const RegionAttachment* att = slot.shownAttachment();
        if (!att || att->page < 0) continue;
        float a = clamp01(slot.color.a) * opacity;
        if (a <= 0) continue;
        if (att->page != batchPage || verts_.size() / 4 >= kMaxQuadsPerBatch) {
            flushBatch(r, batchPage, globalZ);
            batchPage = att->page;
        }
        // Premultiplied: the colour channels carry the alpha.
        Color4B c{toByte(clamp01(slot.color.r) * tint.r / 255.f * a), toByte(clamp01(slot.color.g) * tint.g / 255.f * a),
                  toByte(clamp01(slot.color.b) * tint.b / 255.f * a), toByte(a)};
        const Affine m = transform * pose_.bones()[static_cast<size_t>(slot.data->bone)].world;
        auto base = static_cast<uint16_t>(verts_.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 p = m.apply(att->corners[i]);
            verts_.push_back(Vertex{p.x, p.y, c, att->uvs[i].x, att->uvs[i].y});
        }
        for (uint16_t k : {0, 1, 2, 2, 3, 0}) indices_.push_back(static_cast<uint16_t>(base + k));
    }
    flushBatch(r, batchPage, globalZ);
}

}  // namespace pc
