// Drawing art pieces: the vector art set's SVG files rasterised with
// librsvg into the generator's cairo surfaces, or the generator's own
// shapes, fitted into a box, turned, flipped and tinted.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "tools/assetgen/art_pieces.h"

namespace pc::assetgen {

// The art set's folder (where its npm package is installed), set once by
// the program before drawing.
void setArtSetDir(const std::string& dir);
std::string artSetDir();
// Where one SVG file of the set is (`file` is its base name, "1f436").
std::string artSvgPath(const std::string& file);
// The one command that installs the art set, for messages.
std::string artSetSetupCommand();
// Whether the art set is there and whole: its package at the pinned version
// and every SVG named in `files`. One line of reason when not.
bool checkArtSet(const std::vector<std::string>& files, std::string& why);

// Draws one piece into `cr` (an image surface's context) inside `box`
// (x, y, w, h in picture pixels). `line` is the line's colour: the fill of
// own shapes and the tint target when the piece names no colour.
bool drawArtPiece(cairo_t* cr, const ArtPiece& piece, const double box[4], Rgb line, std::string& why);

// Attribution of the art set, written into the pack as CREDITS.
std::string creditsText();

}  // namespace pc::assetgen
