// The manifest's `art=` pieces: a code point of the vector art set, a name
// from the alias table, or one of the generator's own flat shapes, each with
// where it sits in the picture and how it is turned, flipped and tinted.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/color.h"

namespace pc::assetgen {

// One piece of a picture. `file` is the set's SVG base name ("1f6c1") or
// empty for the generator's own shape `own`.
struct ArtPiece {
    std::string name;  // as written in the manifest
    std::string file;
    std::string own;
    double area[4] = {0, 0, 0, 0};  // x, y, w, h in picture pixels; 0 size = the line's area
    bool hasRot = false, hasFlip = false, hasTint = false, hasColor = false;
    double rot = 0;  // degrees, clockwise
    bool flipH = false, flipV = false;
    double tint = 0;  // 0 = the art's own colours, 1 = all the colour
    double alpha = 1;
    bool cut = false;  // erases its shape from what is below (a hole)
    bool stretch = false;  // art fills its box instead of keeping its aspect
    bool flat = false;     // an own shape's fill only: no outline, no highlight
    std::vector<double> points;  // own:poly: x, y pairs in picture pixels
    Rgb color;  // fill of own shapes, tint target of set pieces
};

// Parses one item's pieces: NAME[/OPTION...][+NAME...], options `x,y,w,h`,
// `rDEG`, `fh`, `fv`, `tN` (tint 0..1), `aN` (alpha 0..1), `#rrggbb`,
// `cut` (makes a hole of its shape), `st` (stretch the art to the box),
// `flat` (an own shape without outline and highlight) and, for `own:poly`
// only, `pX,Y,X,Y,X,Y...` (its corners; their bounds are its box).
bool parseArtPieces(const std::string& text, std::vector<ArtPiece>& out, std::string& why);

// Checks a whole `art=` value: items split by `|` (one per series item).
bool checkArtField(const std::string& value, std::string& why);

// The shapes the generator draws itself (`shape=` and `own:` pieces).
bool isOwnShape(const std::string& name);
// The backdrop scenes (`scene=`).
bool isScene(const std::string& name);

}  // namespace pc::assetgen
