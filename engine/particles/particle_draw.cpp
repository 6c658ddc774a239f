// Drawing: every live particle becomes one textured square, spun about its
// centre, carried through the node's transform and queued as one run of
// triangles with the file's blend function.
#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"

namespace pc {
namespace {

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Premultiplied: the colour channels carry the final alpha.
Color4B vertexColor(const Color4F& c, Color3B tint, uint8_t opacity) {
    float a = std::clamp(c.a, 0.f, 1.f) * (opacity / 255.f);
    return {channel(c.r * (tint.r / 255.f) * a), channel(c.g * (tint.g / 255.f) * a),
            channel(c.b * (tint.b / 255.f) * a), channel(a)};
}

}  // namespace

Vec2 ParticleSystem::startInNodeSpace(const Particle& p, const Affine& worldToNode,
                                      const Affine& parentToNode) const {
    switch (config_.positionType) {
        case PositionType::Free: return worldToNode.apply(p.start);
        case PositionType::Relative: return parentToNode.apply(p.start);
        case PositionType::Grouped: break;
    }
    return {};
}

Vec2 ParticleSystem::particleWorldPosition(const Particle& p) const {
    Vec2 local = p.pos + startInNodeSpace(p, getWorldToNodeTransform(), getParentToNodeTransform());
    return getNodeToWorldTransform().apply(local);
}

void ParticleSystem::draw(Renderer& r, const Affine& transform, uint32_t) {
    if (!texture_ || particles_.empty() || r.isNull()) return;
    const Affine worldToNode = getWorldToNodeTransform();
    const Affine parentToNode = getParentToNodeTransform();
    const Color3B tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();

    vertices_.resize(particles_.size() * 4);
    Vertex* v = vertices_.data();
    for (const Particle& p : particles_) {
        Vec2 centre = p.pos + startInNodeSpace(p, worldToNode, parentToNode);
        float h = p.size / 2;
        float rad = degreesToRadians(p.rotation);
        // Clockwise spin: the half-axes of the square turned by -rotation.
        Vec2 ax{std::cos(rad) * h, -std::sin(rad) * h};
        Vec2 ay{std::sin(rad) * h, std::cos(rad) * h};
        Color4B col = vertexColor(p.color, tint, opacity);
        const Vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre - ax + ay, centre + ax + ay};
        // Texture v = 0 is the picture's top row.
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i, ++v) {
            Vec2 w = transform.apply(corners[i]);
            *v = {w.x, w.y, col, uv[i][0], uv[i][1]};
        }
    }
    buildQuads();
    DrawState state;
    state.texture = texture_.get();
    state.blend = config_.blend;
    r.drawTriangles(state, vertices_.data(), static_cast<uint32_t>(vertices_.size()), indices_.data(),
                    static_cast<uint32_t>(particles_.size() * 6), getGlobalZOrder());
}

// Indices only change with the particle count's high-water mark.
void ParticleSystem::buildQuads() {
    size_t quads = particles_.size();
    if (indices_.size() >= quads * 6) return;
    indices_.resize(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        uint16_t b = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1),
                                  uint16_t(b + 3)};
        std::copy(quad, quad + 6, indices_.begin() + static_cast<ptrdiff_t>(q * 6));
    }
}

}  // namespace pc
