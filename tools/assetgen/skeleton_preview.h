// A picture of a skeleton in its set-up pose, drawn from the files of a
// pack (skeleton JSON, atlas, page pictures), for the contact sheets.
#pragma once

#include <string>

#include <cairo.h>

namespace pc::assetgen {

// A new surface of size x size with the figure, or null when the files do
// not read. `everySlot` draws hidden slots too, to show where parts sit.
cairo_surface_t* previewSkeleton(const std::string& dir, const std::string& jsonName,
                                 const std::string& atlasName, int size, bool everySlot);

}  // namespace pc::assetgen
