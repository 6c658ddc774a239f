// PictureOpacity: how opaque each pixel of a picture is, kept on the CPU, so
// that a touch can be tested against a sprite's exact shape without drawing
// anything. Read once from the picture's file when a screen loads; each test
// then carries the point into the sprite's own space and looks the pixel up.
//
// The answer is the drawn one (pixelHitTest) for a sprite that shows its
// picture file whole, flipped or not, under any transform, taken at pixel
// centres: between two pixels the drawing blends them, this takes the pixel
// the point falls in. The sprite's texture rectangle is honoured; rotated
// atlas frames are not supported (no game sprite tested this way has one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pc {

struct Image;
class Sprite;

class PictureOpacity {
public:
    // The alpha of a picture file (an asset name or a path); false with the
    // reason when it cannot be read or decoded.
    static bool load(const std::string& name, PictureOpacity& out, std::string& reason);
    static PictureOpacity of(const Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Pixel (x, y), origin top-left as in the file; 0 outside the picture.
    uint8_t alphaAt(int x, int y) const;
    // Whether `sprite`, showing this picture, draws a pixel of at least
    // `minAlpha` at the world (design) point.
    bool hit(const Sprite& sprite, Vec2 world, uint8_t minAlpha = 1) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> alpha_;
};

}  // namespace pc
