// The colouring canvas's fixed data: the fifteen-colour palette, how many
// fillable regions each of the eight pictures has and where they sit.
#pragma once

#include "engine/core/math.h"

namespace pc::game::coloring {

constexpr int kPictures = 8;
constexpr int kColours = 15;
constexpr int kSwatches = 5;  // per page
constexpr int kPages = 3;
constexpr int kMaxRegions = 29;
// The picture's card (the paper, its line art, a painting), in design units.
constexpr pc::Size kCardSize{600, 640};

// Palette index 1..15.
pc::Color3B paletteColour(int index);
// Regions of picture 1..8 (28, 11, 8, 12, 29, 25, 6, 11).
int regionCount(int picture);
// Design position of region k (1..regionCount) of a picture.
pc::Vec2 regionPosition(int picture, int region);
// The mean of the design factors (POSX, POSY): the scale of most canvas pictures.
float meanScale();

// The palette index swatch i (1..5) shows on page n (1..3).
constexpr int pageIndex(int page, int swatch) { return kSwatches * page - kSwatches + swatch; }

}  // namespace pc::game::coloring
