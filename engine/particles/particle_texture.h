// The picture a particle file names: the texture cache's copy of the named
// file, else the PNG embedded in the file. Null when neither is given, and
// null with one logged line naming the particle file when neither is usable.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace pc {

struct ParticleConfig;

Ptr<Texture> loadParticleTexture(const ParticleConfig& config, const std::string& sourceName);

}  // namespace pc
