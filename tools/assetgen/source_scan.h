// Asset names in source code: the string literals that name a content file
// (.png .mp3 .plist .json .atlas .ttf), and whether a manifest provides
// them. printf-style patterns ("Toy%d.png", "%s_Use_%d_%d.png") match any
// manifest name they can produce.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

struct SourceLiteral {
    std::string text;
    int line = 0;
};

// Every string literal of `source` that ends in an asset extension.
std::vector<SourceLiteral> assetLiterals(const std::string& source);

// Every file name the manifest stands for: expanded names, skeleton atlases
// and the names the game writes itself.
std::vector<std::string> manifestFileNames(const Manifest& manifest);

// True when `literal` is one of `names`, or, for a pattern, matches one.
bool literalProvided(const std::string& literal, const std::vector<std::string>& names);

}  // namespace pc::assetgen
