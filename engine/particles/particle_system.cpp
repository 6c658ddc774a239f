/*
 * Builds particle systems from a file, a dict or ready settings, and manages their limits, picture
 * and running state. Both file and dict loading end in setConfig() when the settings are valid.
 * When they are not, the caller still gets a system, inactive and with a limit of 0, and the
 * reason goes to the log. Emission and ageing happen in update(), which is scheduled when the node
 * enters the scene.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/particles/particle_texture.h"
#include "engine/render/texture_cache.h"

namespace pc {

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
}

ParticleSystem::~ParticleSystem() = default;

Ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    std::string reason;
    PlistValue dict = PlistValue::load(file, &reason);
    if (dict.isNull()) {
        Ptr<ParticleSystem> ps = make<ParticleSystem>();
        ps->source_ = file;
        ps->config_.maxParticles = 0;
        ps->active_ = false;
        PC_LOGE("particle file %s: %s; the system stays empty", file.c_str(), reason.c_str());
        return ps;
    }
    return createWithDict(dict, file);
}

Ptr<ParticleSystem> ParticleSystem::createWithDict(const PlistValue& dict, const std::string& sourceName) {
    Ptr<ParticleSystem> ps = make<ParticleSystem>();
    ps->initWithDict(dict, sourceName);
    return ps;
}

Ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    Ptr<ParticleSystem> ps = make<ParticleSystem>();
    ps->setConfig(config);
    return ps;
}

bool ParticleSystem::initWithDict(const PlistValue& dict, const std::string& sourceName) {
    // Set before setConfig(), which passes this name on to the texture loader.
    source_ = sourceName;
    ParticleConfig config;
    std::string reason;
    if (!readParticleConfig(dict, config, reason)) {
        // An empty system: the scene that asked for it still builds and runs.
        config_.maxParticles = 0;
        active_ = false;
        PC_LOGE("particle file %s: %s; the system stays empty", sourceName.c_str(), reason.c_str());
        return false;
    }
    if (config.texture.empty() && config.textureData.empty())
        PC_LOGW("particle file %s: no picture named, nothing will be drawn", sourceName.c_str());
    setConfig(config);
    return true;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    // Settings given directly have not been through the reader's range checks, so the limits are
    // enforced here, by clamping instead of refusing.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, ParticleConfig::kMaxParticlesLimit);
    if (config_.emissionRate < 0) config_.emissionRate = 0;
    // Shrinking drops particles from the end of the list; the survivors keep the motion they were
    // born with. active_ and the elapsed time are untouched, so a stopped system stays stopped
    // until resetSystem().
    if (particles_.size() > static_cast<size_t>(config_.maxParticles)) particles_.resize(config_.maxParticles);
    texture_ = loadParticleTexture(config_, source_.empty() ? "(settings)" : source_);
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    owed_ = 0;
}

// Ends emission only: update() goes on ageing the live particles until they run out.
void ParticleSystem::stopSystem() {
    active_ = false;
    owed_ = 0;
}

// The emission rate is not recomputed, so raising the limit alone does not make the system emit
// faster.
void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = std::clamp(n, 0, ParticleConfig::kMaxParticlesLimit);
    if (particles_.size() > static_cast<size_t>(config_.maxParticles)) particles_.resize(config_.maxParticles);
}

void ParticleSystem::setTexture(const std::string& file) {
    // A failed lookup replaces the old picture with null, and draw() then returns without queuing
    // anything.
    texture_ = TextureCache::shared().get(file);
    if (!texture_) PC_LOGE("particle system %s: picture '%s' not found", source_.c_str(), file.c_str());
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

}  // namespace pc
