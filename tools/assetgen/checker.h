// The asset checker: every name a manifest lists, looked up in a pack folder
// and decoded. A static library (asset_checker) so the game's own
// --check-assets and the tests use the same rules as `assetgen --check`.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

struct CheckReport {
    int checked = 0;                    // names looked at
    std::vector<std::string> problems;  // "<name>: missing" or "<name>: <reason>", sorted
    bool ok() const { return problems.empty(); }
};

// `threads` <= 0 uses the machine's cores.
CheckReport checkPack(const Manifest& manifest, const std::string& dir, int threads = 0);

// The reason one asset is unusable in `dir`, or "" when it is fine.
std::string checkAsset(const Asset& asset, const std::string& dir);

}  // namespace pc::assetgen
