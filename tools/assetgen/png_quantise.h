// Pictures of the pack as palette PNGs: up to 256 colours with their own
// alpha, chosen and dithered by libimagequant, at a quality where the
// difference from the drawn picture cannot be seen. A quarter or less of the
// bytes of the drawn RGBA file, for the desktop and the browser alike.
//
// A picture that cannot reach the floor quality in 256 colours (or whose
// palette file would not be smaller) is kept exactly as drawn.
#pragma once

#include <string>

namespace pc::assetgen {

// libimagequant's scale, 0..100: it aims at the top one with as few colours
// as it can and gives up below the floor.
constexpr int kQuantiseFloor = 80;
constexpr int kQuantiseTarget = 98;

// The palette PNG of `png` (any PNG libpng reads), or `png` itself when
// quantising does not pay or the bytes do not decode.
std::string quantisePng(const std::string& png);

// Whether a name is a picture file the generator quantises.
bool isPngName(const std::string& name);

}  // namespace pc::assetgen
