// The parts of an art-set picture: each drawn element of its SVG (a path, a
// circle, a group) as a document of its own, with its fill colour, so that a
// drawing to colour can tell the parts of a picture apart.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "tools/assetgen/art_pieces.h"
#include "tools/assetgen/color.h"

namespace pc::assetgen {

struct SvgPart {
    std::string document;  // a whole SVG holding this element alone
    Rgb fill;
    bool hasFill = false;
};

// The drawn top-level elements of the set's SVG `file`, in drawing order;
// definitions (gradients, clip paths) go with every part. False with a
// reason when the file cannot be read or holds no drawing.
bool svgParts(const std::string& file, std::vector<SvgPart>& out, std::string& why);

// Draws an SVG document as `piece` places its art: fitted (aspect kept)
// into `box` (x, y, w, h in the surface's pixels), turned and flipped,
// stretched with `st`.
bool drawSvgDocument(cairo_t* cr, const std::string& document, const ArtPiece& piece, const double box[4],
                     std::string& why);

}  // namespace pc::assetgen
