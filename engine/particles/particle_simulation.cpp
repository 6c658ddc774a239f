// The particle simulation: emission at the configured rate, then one step
// of every particle per frame (gravity: semi-implicit Euler with radial and
// tangential acceleration; radial: circling at a changing radius).
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"

namespace pc {
namespace {

// Sums of 1/60 s frames land within this of a whole second count.
constexpr double kTimeEpsilon = 1e-6;
// A life left shorter than this is over: float sums of frames are not exact.
constexpr float kLifeEpsilon = 1e-4f;

float spread() { return sharedRandom().rangef(-1.f, 1.f); }
float pick(const Ranged& r) { return r.value + r.variance * spread(); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Each channel draws its own random number, so a variance spreads the hue as well as the
// brightness. Clamping happens after the spread.
Color4F drawColor(const Color4F& base, const Color4F& var) {
    float r = clamp01(base.r + var.r * spread());
    float g = clamp01(base.g + var.g * spread());
    float b = clamp01(base.b + var.b * spread());
    float a = clamp01(base.a + var.a * spread());
    return {r, g, b, a};
}

Vec2 polar(float degrees, float radius) {
    float a = degreesToRadians(degrees);
    return {std::cos(a) * radius, std::sin(a) * radius};
}

}  // namespace

// Rolls all the random choices of a particle once, at birth. Values that change over its life are
// stored as a start plus a change per second, which step() then applies linearly.
void ParticleSystem::initParticle(Particle& p) {
    const ParticleConfig& c = config_;
    p = Particle{};
    p.timeToLive = std::max(0.f, pick(c.life));
    // A life of 2 s gives 0.5, so alpha going from 1 to 0 changes by -0.5 per second. A zero life
    // gets a rate of 0 instead of a division by zero, and update() removes the particle on its
    // next pass.
    const float perSecond = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    Vec2 offset{c.positionVariance.x * spread(), c.positionVariance.y * spread()};

    // Records where the emitter stood at birth, in world or parent space. Drawing converts it back
    // to node space with the current transforms, which is how free particles stay behind when the
    // node moves; grouped ones need no record because they follow the node.
    switch (c.positionType) {
        case PositionType::Free: p.start = getNodeToWorldTransform().apply({0, 0}); break;
        case PositionType::Relative: p.start = getNodeToParentTransform().apply({0, 0}); break;
        case PositionType::Grouped: break;
    }

    p.color = drawColor(c.startColor, c.startColorVariance);
    Color4F end = drawColor(c.endColor, c.endColorVariance);
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.f, pick(c.startSize));
    // The marker is compared with the base value alone, so endSize's variance has no effect while
    // it is set, and the size stays constant.
    float endSize = c.endSize.value == ParticleConfig::kSameAsStart ? p.size : std::max(0.f, pick(c.endSize));
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = pick(c.startSpin);
    p.deltaRotation = (pick(c.endSpin) - p.rotation) * perSecond;

    float angle = pick(c.angle);
    if (c.mode == EmitterMode::Gravity) {
        p.pos = offset;
        p.velocity = polar(angle, pick(c.speed));
        p.radialAccel = pick(c.radialAccel);
        p.tangentialAccel = pick(c.tangentialAccel);
    } else {
        // The offset is kept apart from pos because step() recomputes pos from base, angle and
        // radius each time.
        p.base = offset;
        p.angle = angle;
        p.radius = pick(c.startRadius);
        float endRadius = c.endRadius.value == ParticleConfig::kSameAsStart ? p.radius : pick(c.endRadius);
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.degreesPerSecond = pick(c.rotatePerSecond);
        p.pos = p.base + polar(p.angle, p.radius);
    }
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && !isFull(); ++i) {
        particles_.emplace_back();
        initParticle(particles_.back());
    }
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        float len = p.pos.length();
        // A particle exactly at its origin has no direction, so both accelerations are zero there
        // instead of dividing by a zero length. The tangent is the radial direction turned a
        // quarter counter-clockwise: (1, 0) gives (0, 1).
        Vec2 radial = len > 0 ? p.pos / len : Vec2{};
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.base + polar(p.angle, p.radius);
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        // owed_ carries the fraction of a particle between frames. At 25 per second and 1/60 s
        // frames it grows by about 0.417, so the third frame reaches 1.25, emits one and keeps
        // 0.25.
        owed_ += static_cast<double>(dt) * config_.emissionRate;
        double due = std::floor(owed_ + kTimeEpsilon);
        // The epsilon can round 0.9999999 up to one particle, which would leave a tiny negative
        // debt; the max() removes it.
        owed_ = std::max(0.0, owed_ - due);
        // While full, what is owed is dropped rather than saved up as a burst.
        emit(static_cast<int>(std::min(due, static_cast<double>(config_.maxParticles))));
    }
    // Checked after emission, so the frame that reaches the duration still emits. A duration of 0
    // therefore stops after one update, and a negative one never stops here.
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kLifeEpsilon) {
            // The last particle fills the gap, making removal constant-time at the price of
            // particle order. The index does not advance, because the moved particle has not been
            // aged this frame.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        step(p, dt);
        ++i;
    }
    // Comes last because the parent may hold the final reference to this node, after which no
    // member may be touched.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

}  // namespace pc
