// The pack's preload index, "preload.txt": which pictures each screen's
// manifest section names, so the game can make a screen's pictures ready
// before it builds the screen. One line a picture: section, a tab, the file
// name. A pack without the file simply preloads nothing.
#pragma once

#include <string>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

constexpr const char* kPreloadIndex = "preload.txt";

std::string preloadIndexText(const Manifest& manifest);

}  // namespace pc::assetgen
