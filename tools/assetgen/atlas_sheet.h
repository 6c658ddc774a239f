// Sprite-frame atlases: the frames named on a manifest line drawn side by
// side on one sheet, with the atlas property list that locates them in the
// plain-number layout of docs/rendering.md ("frames" with x, y, width,
// height, offsets and original size; "metadata" naming the sheet picture).
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

struct AtlasFiles {
    std::string plist;
    std::string sheetName;
    std::string sheetPng;
    std::vector<std::string> frames;
};

// False with a reason when the frames do not fit the sheet size.
bool buildAtlas(const Asset& asset, AtlasFiles& out, std::string& why);

// The frame names listed in an atlasplist line's frames= field.
std::vector<std::string> atlasFrameNames(const Entry& entry);

}  // namespace pc::assetgen
