// Image: RGBA8 pixels in memory, top row first, and the PNG round trip.
// Loading premultiplies (everything we draw is premultiplied); saving takes
// straight alpha, so callers un-premultiply first. Saving is atomic: the
// file is complete when the call returns or it is not there at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes a picture file (PNG, JPEG, or anything else stb_image reads)
// premultiplied. False with a reason when the file is missing or cannot be
// decoded.
bool loadImagePremultiplied(const std::string& path, Image& out, std::string& reason);
// The same for picture bytes held in memory.
bool decodeImagePremultiplied(const std::string& bytes, Image& out, std::string& reason);

void premultiply(Image& img);
void unpremultiply(Image& img);
// Rows reversed in place (GL read-backs come bottom row first).
void flipRows(Image& img);

// Straight-alpha RGBA as the bytes of a PNG file; false with a reason.
bool encodeImagePng(const Image& img, std::string& out, std::string& reason);
// Writes straight-alpha RGBA as PNG; false with a reason on failure.
bool saveImagePng(const std::string& path, const Image& img, std::string& reason);

}  // namespace pc
