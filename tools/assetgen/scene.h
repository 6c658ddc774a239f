// Backdrop scenes: full-screen places drawn in the generator's flat style
// (sky and hills, a meadow, a tiled bathroom, a kitchen, a clinic, a room)
// with no words on them. Art pieces laid over them add the details.
#pragma once

#include <cstdint>
#include <string>

#include <cairo.h>

#include "tools/assetgen/color.h"

namespace pc::assetgen {

// Paints the whole w x h surface; `color` is the line's colour (the wall).
void drawScene(cairo_t* cr, const std::string& name, double w, double h, Rgb color, uint32_t seed);

}  // namespace pc::assetgen
