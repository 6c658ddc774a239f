// Particle emitter settings and their property-list form.
//
// ParticleConfig holds every property of an emitter as the file describes
// it (docs/particles.md lists the keys). readParticleConfig() fills one from
// a plist dict (writeParticleConfig() is its inverse), refusing the whole dict with a reason when any known key has
// the wrong type or an unknown value; unknown keys are ignored.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/plist.h"
#include "engine/render/draw_types.h"

namespace pc {

enum class EmitterMode { Gravity, Radial };
// Where emitted particles live: the world, the node's parent, or the node.
enum class PositionType { Free, Relative, Grouped };

// A base value widened per particle by variance * r, r uniform in [-1, 1).
struct Ranged {
    float value = 0;
    float variance = 0;
};

struct ParticleConfig {
    static constexpr int kMaxParticlesLimit = 10000;
    // endSize / endRadius value meaning "the same as at birth".
    static constexpr float kSameAsStart = -1;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 100;
    float duration = -1;  // seconds; negative = endless
    float emissionRate = 100;
    PositionType positionType = PositionType::Free;
    Vec2 positionVariance;

    Ranged life{1, 0};
    Ranged angle;
    Ranged startSize{16, 0};
    Ranged endSize{kSameAsStart, 0};
    Ranged startSpin, endSpin;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};

    // Gravity mode.
    Ranged speed{100, 0};
    Vec2 gravity;
    Ranged radialAccel, tangentialAccel;

    // Radial mode.
    Ranged startRadius;
    Ranged endRadius{kSameAsStart, 0};
    Ranged rotatePerSecond;

    std::string texture;      // picture file name
    std::string textureData;  // an embedded PNG file's bytes
    BlendFunc blend = BlendFunc::normal();
};

// False with a one-line reason (naming the key) when the dict is unusable.
bool readParticleConfig(const PlistValue& dict, ParticleConfig& out, std::string& reason);
// The dict that reads back as `config` (every key written out).
PlistValue writeParticleConfig(const ParticleConfig& config);

// The emitter's names in files, both ways.
const char* emitterModeName(EmitterMode m);
const char* positionTypeName(PositionType t);
const char* blendFactorName(uint32_t factor);  // "" for values we do not name

}  // namespace pc
