// ParticleSystem: a node that emits and draws particles.
//
// Built from a particle file (an XML property list, keys in
// docs/particles.md) or from a dict or a ParticleConfig. A new system emits
// at once unless stopped; resetSystem() clears it and starts again,
// stopSystem() stops emitting and lets live particles finish. With
// auto-remove set, a stopped system removes itself from its parent once its
// last particle is gone. Every property has a run-time setter.
//
// The emitter is the node's origin. Position types decide where emitted
// particles live (free: world, relative: the parent's space, grouped: the
// node's); their travel is in the emitter's space, so the node's scale
// (negative too) and rotation apply. Randomness comes from sharedRandom(),
// so a seed reproduces a run. The simulation steps in update(), scheduled
// per frame while the node is on stage; each particle draws as one textured
// quad with the file's blend function.
//
// A bad file (missing, malformed, wrong types) is logged with its name and
// the reason and gives an empty system; a missing picture is logged and the
// system simulates but draws nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace pc {

struct Particle {
    Vec2 pos;    // offset from the emission point, emitter space
    Vec2 start;  // emission point: world (free), parent space (relative), unused (grouped)
    Vec2 base;   // radial mode: the position-variance offset circled around
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radial mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleSystem : public Node {
public:
    static Ptr<ParticleSystem> create(const std::string& file);
    static Ptr<ParticleSystem> createWithDict(const PlistValue& dict, const std::string& sourceName = "(dict)");
    static Ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    ParticleSystem();
    ~ParticleSystem() override;

    // --- running ------------------------------------------------------------
    // Clears every particle and starts emitting again from time 0.
    void resetSystem();
    // Stops emitting; live particles finish their life.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= static_cast<size_t>(config_.maxParticles); }
    size_t getParticleCount() const { return particles_.size(); }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Seconds since the last start.
    float getElapsed() const { return static_cast<float>(elapsed_); }

    // --- properties ---------------------------------------------------------
    const ParticleConfig& config() const { return config_; }
    // Replaces every property (live particles stay; the picture is reloaded).
    void setConfig(const ParticleConfig& config);

    void setEmitterMode(EmitterMode m) { config_.mode = m; }
    EmitterMode getEmitterMode() const { return config_.mode; }
    void setPositionType(PositionType t) { config_.positionType = t; }
    PositionType getPositionType() const { return config_.positionType; }
    // Dropping below the live count removes the extra particles.
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.maxParticles; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setPosVar(Vec2 v) { config_.positionVariance = v; }
    Vec2 getPosVar() const { return config_.positionVariance; }

    void setLife(float v) { config_.life.value = v; }
    void setLifeVar(float v) { config_.life.variance = v; }
    float getLife() const { return config_.life.value; }
    void setAngle(float v) { config_.angle.value = v; }
    void setAngleVar(float v) { config_.angle.variance = v; }
    float getAngle() const { return config_.angle.value; }
    void setStartSize(float v) { config_.startSize.value = v; }
    void setStartSizeVar(float v) { config_.startSize.variance = v; }
    float getStartSize() const { return config_.startSize.value; }
    void setEndSize(float v) { config_.endSize.value = v; }
    void setEndSizeVar(float v) { config_.endSize.variance = v; }
    float getEndSize() const { return config_.endSize.value; }
    void setStartSpin(float v) { config_.startSpin.value = v; }
    void setStartSpinVar(float v) { config_.startSpin.variance = v; }
    void setEndSpin(float v) { config_.endSpin.value = v; }
    void setEndSpinVar(float v) { config_.endSpin.variance = v; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    void setStartColorVar(Color4F c) { config_.startColorVariance = c; }
    Color4F getStartColor() const { return config_.startColor; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    void setEndColorVar(Color4F c) { config_.endColorVariance = c; }
    Color4F getEndColor() const { return config_.endColor; }

    // Gravity mode.
    void setGravity(Vec2 g) { config_.gravity = g; }
    Vec2 getGravity() const { return config_.gravity; }
    void setSpeed(float v) { config_.speed.value = v; }
    void setSpeedVar(float v) { config_.speed.variance = v; }
    float getSpeed() const { return config_.speed.value; }
    void setRadialAccel(float v) { config_.radialAccel.value = v; }
    void setRadialAccelVar(float v) { config_.radialAccel.variance = v; }
    void setTangentialAccel(float v) { config_.tangentialAccel.value = v; }
    void setTangentialAccelVar(float v) { config_.tangentialAccel.variance = v; }

    // Radial mode.
    void setStartRadius(float v) { config_.startRadius.value = v; }
    void setStartRadiusVar(float v) { config_.startRadius.variance = v; }
    void setEndRadius(float v) { config_.endRadius.value = v; }
    void setEndRadiusVar(float v) { config_.endRadius.variance = v; }
    void setRotatePerSecond(float v) { config_.rotatePerSecond.value = v; }
    void setRotatePerSecondVar(float v) { config_.rotatePerSecond.variance = v; }

    // --- drawing ------------------------------------------------------------
    void setTexture(const Ptr<Texture>& texture) { texture_ = texture; }
    // A picture file by name through the texture cache (null, logged, if absent).
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc b) { config_.blend = b; }
    BlendFunc getBlendFunc() const { return config_.blend; }

    // --- inspection ---------------------------------------------------------
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is now, in world (design) space.
    Vec2 particleWorldPosition(const Particle& p) const;
    std::string typeName() const override { return "ParticleSystem"; }
    std::string resourceName() const override { return source_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& transform, uint32_t flags) override;

private:
    bool initWithDict(const PlistValue& dict, const std::string& sourceName);
    void emit(int count);
    void initParticle(Particle& p);
    void step(Particle& p, float dt) const;
    // The emission point carried into node space for drawing.
    Vec2 startInNodeSpace(const Particle& p, const Affine& worldToNode, const Affine& parentToNode) const;
    void buildQuads();

    ParticleConfig config_;
    std::string source_;
    Ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double owed_ = 0;  // particles due but not yet emitted (fractions carry)

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace pc
