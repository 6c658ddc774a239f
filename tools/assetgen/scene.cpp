// Backdrop scenes. Each is a wall or sky from the line's colour, a floor or
// ground across the lower part, and a few shapes that say which place it is.
#include "tools/assetgen/scene.h"

#include <cmath>

namespace pc::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Filling also clears the current path, so a shape must be built afresh before the next call.
void fill(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
    cairo_fill(cr);
}

void rect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double a = 1) {
    cairo_rectangle(cr, x, y, w, h);
    fill(cr, c, a);
}

// Only builds the path; the caller fills it. The new sub-path stops cairo from joining an earlier
// point to the first corner, and the straight sides are the lines cairo adds between one arc and
// the next. `r` should stay within half the shorter side.
void round(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Covers the full width by drawing far past the right edge, so no width is passed in. The context
// keeps its own reference to the pattern, which is why ours can be dropped at the end.
void gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb low) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    cairo_rectangle(cr, 0, y0, 1e5, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// `top` and `wave` are fractions of `h`, and a negative `wave` swaps crest and dip. With h = 1000,
// top 0.76 and wave 0.04 the edge starts at 760, is pulled towards 720 and then 800, and ends at
// 740.
void hill(cairo_t* cr, double w, double h, double top, double wave, Rgb c) {
    cairo_move_to(cr, 0, h * top);
    cairo_curve_to(cr, w * 0.3, h * (top - wave), w * 0.65, h * (top + wave), w, h * (top - wave * 0.5));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fill(cr, c);
}

// A square-tiled surface with light grout lines.
void tiles(cairo_t* cr, double x, double y, double w, double h, double size, Rgb c, Rgb grout) {
    rect(cr, x, y, w, h, c);
    cairo_set_source_rgb(cr, grout.r, grout.g, grout.b);
    cairo_set_line_width(cr, 3);
    // Both loops include the far edge, so a closing line appears when the side is a whole number
    // of tiles. All lines gather in one path for the single stroke below.
    for (double gx = x; gx <= x + w; gx += size) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx, y + h);
    }
    for (double gy = y; gy <= y + h; gy += size) {
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
    }
    cairo_stroke(cr);
}

void checker(cairo_t* cr, double x, double y, double w, double h, double size, Rgb a, Rgb b) {
    rect(cr, x, y, w, h, a);
    // Squares that start inside the area are drawn whole, so they can stick out of it: width 200
    // with size 72 gives three columns ending at 216.
    for (int i = 0; i * size < w; ++i)
        for (int j = 0; j * size < h; ++j)
            if ((i + j) % 2) rect(cr, x + i * size, y + j * size, size, size, b);
}

// `h` is the bottom coordinate here, not the height of the floor, which is h - y.
void planks(cairo_t* cr, double y, double w, double h, Rgb wood) {
    rect(cr, 0, y, w, h - y, wood);
    cairo_set_source_rgb(cr, wood.r * 0.8, wood.g * 0.8, wood.b * 0.8);
    cairo_set_line_width(cr, 3);
    for (double py = y; py < h; py += 48) {
        cairo_move_to(cr, 0, py);
        cairo_line_to(cr, w, py);
    }
    cairo_stroke(cr);
}

// The frame is a larger white shape under the glass, showing as a border of 10. The crossbars come
// last so that they pass in front of the sun.
void window(cairo_t* cr, double x, double y, double w, double h) {
    round(cr, x - 10, y - 10, w + 20, h + 20, 14);
    fill(cr, {1, 1, 1});
    rect(cr, x, y, w, h, {0.62, 0.85, 1.0});
    cairo_arc(cr, x + w * 0.72, y + h * 0.3, std::min(w, h) * 0.14, 0, 2 * kPi);
    fill(cr, {1.0, 0.88, 0.35});
    rect(cr, x + w / 2 - 5, y, 10, h, {1, 1, 1});
    rect(cr, x, y + h / 2 - 5, w, 10, {1, 1, 1});
}

void sky(cairo_t* cr, double w, double h, Rgb c) {
    gradient(cr, 0, h, lighter(c, 0.5), c);
    hill(cr, w, h, 0.76, 0.04, {0.55, 0.82, 0.45});
    hill(cr, w, h, 0.84, -0.03, {0.45, 0.75, 0.38});
}

void meadow(cairo_t* cr, double w, double h, Rgb c) {
    // The gradient may stop at 0.6 because the far hill's edge stays between 0.45 and 0.55 of the
    // height, so no bare band is left between them.
    gradient(cr, 0, h * 0.6, lighter(c, 0.5), c);
    hill(cr, w, h, 0.5, 0.05, {0.6, 0.86, 0.5});
    hill(cr, w, h, 0.62, -0.04, {0.5, 0.8, 0.42});
    // a winding path across the grass
    cairo_move_to(cr, w * 0.42, h * 0.6);
    // Down the left side, then back up the right. The path widens from 0.16 of the width at the
    // far end to 0.3 at the front.
    cairo_curve_to(cr, w * 0.2, h * 0.72, w * 0.8, h * 0.82, w * 0.35, h);
    cairo_line_to(cr, w * 0.65, h);
    cairo_curve_to(cr, w * 1.0, h * 0.82, w * 0.35, h * 0.72, w * 0.58, h * 0.6);
    cairo_close_path(cr);
    fill(cr, {0.93, 0.85, 0.65});
}

void bathroom(cairo_t* cr, double w, double h, Rgb c) {
    tiles(cr, 0, 0, w, h * 0.7, 64, lighter(c, 0.3), lighter(c, 0.75));
    rect(cr, 0, h * 0.7, w, 18, darker(c, 0.25));
    checker(cr, 0, h * 0.7 + 18, w, h, 72, lighter(c, 0.6), lighter(c, 0.15));
}

void kitchen(cairo_t* cr, double w, double h, Rgb c) {
    rect(cr, 0, 0, w, h, lighter(c, 0.2));
    tiles(cr, 0, h * 0.36, w, h * 0.2, 48, lighter(c, 0.6), lighter(c, 0.9));  // the splashback
    for (int i = 0; i < 3; ++i) {  // wall cupboards
        // Each cupboard takes a third of the width inside margins of 40 and loses 8 on both sides,
        // which leaves gaps of 16. At w = 1000 a third is about 306.7 and a door 290.7.
        round(cr, 40 + i * (w - 80) / 3 + 8, 40, (w - 80) / 3 - 16, h * 0.26, 16);
        fill(cr, {0.85, 0.62, 0.42});
        cairo_arc(cr, 40 + (i + 0.5) * (w - 80) / 3, 40 + h * 0.22, 8, 0, 2 * kPi);
        fill(cr, {0.55, 0.38, 0.25});
    }
    rect(cr, 0, h * 0.56, w, 26, {0.55, 0.38, 0.25});  // the counter top
    rect(cr, 0, h * 0.56 + 26, w, h * 0.16, {0.9, 0.7, 0.5});
    // Painted after the counter front so that it hides the overlap: at h = 1000 the front ends at
    // 746 and the floor begins at 740.
    checker(cr, 0, h * 0.74, w, h, 64, {1, 1, 1}, {0.95, 0.55, 0.5});
}

void clinic(cairo_t* cr, double w, double h, Rgb c) {
    rect(cr, 0, 0, w, h, lighter(c, 0.4));
    rect(cr, 0, h * 0.5, w, 30, lighter(c, 0.1));  // a stripe along the wall
    // Window and red-cross sign near the edges, where a patient in the
    // middle leaves them in sight.
    window(cr, w * 0.02, h * 0.06, w * 0.14, h * 0.14);
    // The radius follows the width alone, so the sign stays round and ends at 0.98 of the width.
    // The bars reach 0.68 of the radius, which keeps the cross inside the disc.
    double sx = w * 0.92, sy = h * 0.12, r = w * 0.06;
    cairo_arc(cr, sx, sy, r, 0, 2 * kPi);
    fill(cr, {1, 1, 1});
    rect(cr, sx - r * 0.22, sy - r * 0.68, r * 0.44, r * 1.36, {0.9, 0.25, 0.3});
    rect(cr, sx - r * 0.68, sy - r * 0.22, r * 1.36, r * 0.44, {0.9, 0.25, 0.3});
    tiles(cr, 0, h * 0.72, w, h, 96, {0.86, 0.9, 0.93}, {0.98, 0.98, 1});
}

void room(cairo_t* cr, double w, double h, Rgb c) {
    rect(cr, 0, 0, w, h, c);
    for (double x = 0; x < w; x += 64) rect(cr, x, 0, 28, h * 0.7, lighter(c, 0.35));
    window(cr, w * 0.6, h * 0.1, w * 0.3, h * 0.22);
    // This board ends exactly where the planks begin.
    rect(cr, 0, h * 0.7 - 14, w, 14, {1, 1, 1});
    planks(cr, h * 0.7, w, h, {0.85, 0.64, 0.42});
}

}  // namespace

// An unknown name paints nothing and reports nothing. Save and restore keep the scene's colours
// and line widths from leaking into what the caller draws next.
void drawScene(cairo_t* cr, const std::string& name, double w, double h, Rgb c, uint32_t) {
    cairo_save(cr);
    if (name == "sky") sky(cr, w, h, c);
    else if (name == "meadow") meadow(cr, w, h, c);
    else if (name == "bathroom") bathroom(cr, w, h, c);
    else if (name == "kitchen") kitchen(cr, w, h, c);
    else if (name == "clinic") clinic(cr, w, h, c);
    else if (name == "room") room(cr, w, h, c);
    cairo_restore(cr);
}

}  // namespace pc::assetgen
