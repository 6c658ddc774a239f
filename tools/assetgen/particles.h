// Particle property lists in the keys of docs/particles.md. Each style
// (burst, sparkle, stream, ...) is a set of emitter values; the particle
// picture is embedded in the file, so a pack needs no extra texture names.
#pragma once

#include <string>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

// The XML text of the particle file for one manifest asset.
std::string particleFile(const Asset& asset);

}  // namespace pc::assetgen
