/*
 * Draws a square PNG icon: a plain sky-coloured ground with the dogface art piece on top. The
 * size, the art set and the piece are checked before a surface exists, so those early returns have
 * nothing to free. A failure there or in the drawing gives an empty string, with the reason in
 * `why`.
 */
#include "tools/assetgen/app_icon.h"

#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/png_quantise.h"

namespace pc::assetgen {

namespace {
// The splash's sky.
constexpr Rgb kSky{0x8f / 255.0, 0xd3 / 255.0, 0xff / 255.0};
// The face's share of the side: it stays inside the circle of 80% that a
// round mask keeps.
constexpr double kFace = 0.62;
}  // namespace

std::string appIconPng(int size, std::string& why) {
    if (size < kSmallest || size > kLargest) {
        why = "an icon's size is " + std::to_string(kSmallest) + " to " + std::to_string(kLargest) + " pixels";
        return {};
    }
    std::vector<ArtPiece> pieces;
    if (!checkArtSet({"1f436"}, why) || !parseArtPieces("dogface", pieces, why)) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, kSky.r, kSky.g, kSky.b);
    cairo_paint(cr);
    // The box is centred, then lowered by 2% of the size: at size 100 the side is 62 and the box
    // starts at x 19, y 21.
    double side = size * kFace, box[4] = {(size - side) / 2, (size - side) / 2 + size * 0.02, side, side};
    bool drawn = drawArtPiece(cr, pieces.front(), box, kSky, why);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string png = drawn ? quantisePng(encodePng(surface)) : std::string();
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace pc::assetgen
