// Pictures of the pack, drawn with cairo at the asset's design size: a scene
// for backdrops, a flat cartoon shape with a clear outline, and the pieces
// of the vector art set laid over it. Pictures that are not rectangles leave
// their surroundings transparent, because screens may hit-test opaque pixels.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "tools/assetgen/art_pieces.h"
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
    std::string scene;               // backdrops: sky, meadow, bathroom, kitchen, clinic, room
    std::vector<ArtPiece> pieces;    // drawn in order over the shape
};

// The look of one expanded asset: the label gets the item numbers and a
// numbered series steps its hue so neighbours differ.
PictureSpec pictureSpec(const Asset& asset);

// A new ARGB surface with the picture; the caller destroys it. Null when a
// piece of art cannot be drawn, with the reason in `why` when given.
cairo_surface_t* drawPicture(const PictureSpec& spec, std::string* why = nullptr);

// One filled and outlined shape (or icon) in the box, as `shape=` draws it.
void drawShape(cairo_t* cr, const std::string& shape, double x, double y, double w, double h, Rgb color,
               double alpha, uint32_t seed, const std::string& dir = "down");

// The same shape's fill alone: no outline, no highlight (`flat` pieces).
void fillShape(cairo_t* cr, const std::string& shape, double x, double y, double w, double h, Rgb color,
               double alpha, uint32_t seed);

// A polygon (x, y pairs) filled flat and outlined like the shapes, without
// their highlight, so neighbouring polygons of one drawing join; `flat`
// leaves the outline off too.
void drawPolygon(cairo_t* cr, const std::vector<double>& points, Rgb color, double alpha, bool flat);

// Draws a label centred in the box, shrunk to fit; nothing when too small.
void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double w, double h);

// Drops the font caches that label drawing leaves behind (at the end of a
// program, so leak checkers see only our own allocations).
void releaseFontCaches();

// PNG bytes of a surface; empty on failure.
std::string encodePng(cairo_surface_t* surface);

}  // namespace pc::assetgen
