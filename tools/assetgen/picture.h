// Placeholder pictures: flat cartoon shapes with a clear outline and a short
// label, drawn with cairo at the asset's design size. Shapes that are not
// rectangles leave their surroundings transparent, because several screens
// hit-test opaque pixels.
#pragma once

#include <string>

#include <cairo.h>

#include "tools/assetgen/color.h"
#include "tools/assetgen/manifest.h"

namespace pc::assetgen {

struct PictureSpec {
    int width = 64, height = 64;
    std::string shape = "roundrect";
    std::string label;
    std::string dir = "down";
    Rgb color;
    double alpha = 1.0;
    int area[4] = {0, 0, 0, 0};  // where the shape is drawn (top-left origin); 0 size = whole
    uint32_t seed = 0;
};

// The look of one expanded asset: the label gets the item numbers and a
// numbered series steps its hue so neighbours differ.
PictureSpec pictureSpec(const Asset& asset);

// A new ARGB surface with the picture; the caller destroys it.
cairo_surface_t* drawPicture(const PictureSpec& spec);

// Draws a label centred in the box, shrunk to fit; nothing when too small.
void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double w, double h);

// Drops the font caches that label drawing leaves behind (at the end of a
// program, so leak checkers see only our own allocations).
void releaseFontCaches();

// PNG bytes of a surface; empty on failure.
std::string encodePng(cairo_surface_t* surface);

}  // namespace pc::assetgen
