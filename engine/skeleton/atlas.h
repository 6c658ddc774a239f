// Atlas: which rectangle of which page image holds each named picture.
// parseAtlas() reads the text format of docs/skeleton.md from a byte buffer
// and nothing else (no files, no GL), so it can be fed any bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct AtlasPage {
    std::string image;
    int width = 0, height = 0;
    bool linear = true;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // In page pixels, y down from the top-left corner; width and height are
    // the picture's size as drawn (a rotated region covers height x width).
    int x = 0, y = 0, width = 0, height = 0;
    bool rotate = false;
};

struct AtlasData {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    const AtlasRegion* findRegion(const std::string& name) const;
};

// The atlas, or nothing with `error` set to "line N: reason".
std::optional<AtlasData> parseAtlas(std::string_view bytes, std::string& error);

}  // namespace pc
