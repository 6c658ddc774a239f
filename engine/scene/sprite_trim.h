// A sprite's outline trimmed to where its picture has ink: the box around
// the texels with any alpha, corners cut off where they are clear (an
// octagon at most), so a software rasteriser shades far fewer clear
// fragments. Made from the texture's coverage grid with a texel of margin,
// so bilinear filtering never reaches a cut-off pixel: the sprite draws the
// same pixels with the standard program and a premultiplied blend.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_types.h"

namespace pc {

class Texture;

struct TrimShape {
    int count = 0;  // 0: draw the whole quad (nothing to gain, or not known yet)
    Vec2 st[8];     // corners, counter-clockwise, as fractions of the quad (s right, t up)
};

// `quad` is the sprite's quad: bottom-left, bottom-right, top-left, top-right.
TrimShape trimShape(const Texture& texture, const Vertex (&quad)[4]);

// A point of the quad at fractions (s, t): position and texture coordinate.
Vertex quadPoint(const Vertex (&quad)[4], Vec2 st);

}  // namespace pc
