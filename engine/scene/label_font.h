// The font a label renders with: one face at one pixel size, opened by file
// name through Files and kept for the rest of the program. Two back ends
// share this interface: SDL2_ttf on the desktop (sdl_label_font.cpp) and
// stb_truetype in the browser build (web_label_font.cpp).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace pc {

class LabelFont {
public:
    virtual ~LabelFont() = default;
    // The face for `file` at `pixelSize`, cached; null (logged once per
    // file) when it cannot be opened.
    static LabelFont* open(const std::string& file, int pixelSize);

    // Advance width of a UTF-8 line in pixels.
    virtual int width(const std::string& line) = 0;
    // Distance from one line's top to the next's.
    virtual int lineSkip() = 0;
    // Draws a line with its top-left at (x, y), premultiplied colour over
    // nothing (the canvas starts clear); pixels outside the canvas are dropped.
    virtual void draw(Image& canvas, const std::string& line, int x, int y, Color4B color) = 0;
};

}  // namespace pc
