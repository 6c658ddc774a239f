// Picture drawing: one path per shape, filled in a soft colour with a
// lighter highlight, outlined in a darker shade of the same colour; then the
// pieces of art over it.
#include "tools/assetgen/picture.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <fontconfig/fontconfig.h>

#include "tools/assetgen/art.h"
#include "tools/assetgen/scene.h"

namespace pc::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Top-left corner and size, with y growing downwards. The path helpers below only add to cairo's
// current path inside such a box; stroking, filling and colour are left to the caller.
struct Box {
    double x, y, w, h;
};

// The radius is cut to half the shorter side so that opposite corner arcs cannot overlap: a 100 by
// 40 box asked for radius 30 gets 20 and becomes a pill.
void roundRect(cairo_t* cr, Box b, double r) {
    r = std::min({r, b.w / 2, b.h / 2});
    // Without a new sub-path the first arc would be joined by a straight line to whatever point
    // the path ended on, which matters when several shapes share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x + b.w - r, b.y + r, r, -kPi / 2, 0);
    cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, kPi / 2);
    cairo_arc(cr, b.x + r, b.y + b.h - r, r, kPi / 2, kPi);
    cairo_arc(cr, b.x + r, b.y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a scaled matrix. The matrix is restored before anyone strokes the path,
// so the pen keeps an even width on flat ellipses. The 0.5 minimum keeps the scale away from zero,
// which cairo treats as an invalid matrix and which would put the whole context into an error
// state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Ten corners 36 degrees apart, starting at the top and alternating between the full radius and
// 0.42 of it. The centre sits 4 % low because the two bottom points reach only about 0.81 of the
// radius downwards; this evens out the space above and below.
void star(cairo_t* cr, Box b) {
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2 + b.h * 0.04;
    for (int i = 0; i < 10; ++i) {
        double r = (i % 2 ? 0.42 : 1.0) * 0.5, a = -kPi / 2 + i * kPi / 5;
        double x = cx + std::cos(a) * r * b.w, y = cy + std::sin(a) * r * b.h;
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Two mirrored curves, from the bottom tip up to the notch and back. Some control points lie
// outside the box, but the curves themselves stay within it.
void heart(cairo_t* cr, Box b) {
    double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_move_to(cr, x + w / 2, y + h * 0.95);
    cairo_curve_to(cr, x - w * 0.1, y + h * 0.5, x + w * 0.1, y - h * 0.05, x + w / 2, y + h * 0.28);
    cairo_curve_to(cr, x + w * 0.9, y - h * 0.05, x + w * 1.1, y + h * 0.5, x + w / 2, y + h * 0.95);
    cairo_close_path(cr);
}

void drop(cairo_t* cr, Box b) {
    double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_move_to(cr, x + w / 2, y);
    cairo_curve_to(cr, x + w * 0.55, y + h * 0.3, x + w, y + h * 0.45, x + w, y + h * 0.68);
    cairo_curve_to(cr, x + w, y + h * 0.9, x + w * 0.75, y + h, x + w / 2, y + h);
    cairo_curve_to(cr, x + w * 0.25, y + h, x, y + h * 0.9, x, y + h * 0.68);
    cairo_curve_to(cr, x, y + h * 0.45, x + w * 0.45, y + h * 0.3, x + w / 2, y);
    cairo_close_path(cr);
}

// An arrow pointing along `dir`, drawn for "down" and rotated.
void arrow(cairo_t* cr, Box b, const std::string& dir) {
    // With y pointing down, a positive cairo angle turns clockwise on screen, so the "down" arrow
    // turned by +90 degrees points left. Any other word leaves the turn at 0 and gives the "down"
    // arrow.
    double turn = dir == "up" ? kPi : dir == "left" ? kPi / 2 : dir == "right" ? -kPi / 2 : 0;
    bool sideways = dir == "left" || dir == "right";
    // A quarter turn swaps the sides, so they are swapped beforehand: a 200 by 100 box is drawn as
    // 100 wide and 200 long and fills the box again once turned.
    double w = sideways ? b.h : b.w, h = sideways ? b.w : b.h;
    cairo_save(cr);
    cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, -w * 0.22, -h / 2);
    cairo_line_to(cr, w * 0.22, -h / 2);
    cairo_line_to(cr, w * 0.22, 0);
    cairo_line_to(cr, w / 2, 0);
    cairo_line_to(cr, 0, h / 2);
    cairo_line_to(cr, -w / 2, 0);
    cairo_line_to(cr, -w * 0.22, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A pointing hand: palm at the lower right, the index finger reaching to the
// fingertip corner ("up": top at 30 % of the width; otherwise top-left).
void hand(cairo_t* cr, Box b, const std::string& dir) {
    double tipX = dir == "up" ? b.x + b.w * 0.3 : b.x + b.w * 0.08;
    double tipY = dir == "up" ? b.y + b.h * 0.03 : b.y + b.h * 0.12;
    double px = b.x + b.w * 0.6, py = b.y + b.h * 0.68;
    ellipse(cr, px, py, b.w * 0.36, b.h * 0.3);
    double dx = px - tipX, dy = py - tipY, len = std::hypot(dx, dy);
    // A vector at right angles to the finger, 11 % of the box width long. It is added on one side
    // and subtracted on the other, so the finger is 22 % wide and matches the round tip of radius
    // 11 % whatever its slant.
    double nx = -dy / len * b.w * 0.11, ny = dx / len * b.w * 0.11;
    cairo_move_to(cr, tipX + nx, tipY + ny);
    cairo_line_to(cr, px + nx, py + ny);
    cairo_line_to(cr, px - nx, py - ny);
    cairo_line_to(cr, tipX - nx, tipY - ny);
    cairo_close_path(cr);
    ellipse(cr, tipX, tipY, b.w * 0.11, b.w * 0.11);
}

// Each row holds centre x, centre y and radius as fractions of the box. The puffs all wind the
// same way, so the default fill rule merges their overlaps into one area.
void cloud(cairo_t* cr, Box b) {
    const double c[5][3] = {{0.25, 0.62, 0.24}, {0.45, 0.42, 0.3}, {0.68, 0.5, 0.27},
                            {0.8, 0.68, 0.2}, {0.5, 0.7, 0.26}};
    for (auto& p : c) ellipse(cr, b.x + b.w * p[0], b.y + b.h * p[1], b.w * p[2], b.h * p[2] * 1.3);
}

void blob(cairo_t* cr, Box b, uint32_t seed) {
    const int n = 7;
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    double px[n], py[n];
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * kPi / n, k = 0.78 + 0.22 * ((seed >> (i * 3)) & 7) / 7.0;
        px[i] = cx + std::cos(a) * b.w / 2 * k;
        py[i] = cy + std::sin(a) * b.h / 2 * k;
    }
    // The path runs between the midpoints of the sides, and both control points of a curve sit on
    // the corner between them. Neighbouring curves therefore meet along the same straight side,
    // and the blob has no kinks.
    cairo_move_to(cr, (px[0] + px[n - 1]) / 2, (py[0] + py[n - 1]) / 2);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        cairo_curve_to(cr, px[i], py[i], px[i], py[i], (px[i] + px[j]) / 2, (py[i] + py[j]) / 2);
    }
    cairo_close_path(cr);
}

void bone(cairo_t* cr, Box b) {
    // The height limit keeps the knobs, centred at 30 % and 70 % of the height, inside the box;
    // the width limit keeps them small against a short shaft.
    double r = std::min(b.h * 0.25, b.w * 0.12);
    cairo_rectangle(cr, b.x + r, b.y + b.h * 0.3, b.w - 2 * r, b.h * 0.4);
    for (double fx : {r, b.w - r})
        for (double fy : {b.h * 0.3, b.h * 0.7}) ellipse(cr, b.x + fx, b.y + fy, r, r);
}

void tooth(cairo_t* cr, Box b) {
    double x = b.x, y = b.y, w = b.w, h = b.h;
    cairo_move_to(cr, x + w * 0.1, y + h * 0.2);
    cairo_curve_to(cr, x + w * 0.2, y - h * 0.05, x + w * 0.4, y + h * 0.05, x + w / 2, y + h * 0.1);
    cairo_curve_to(cr, x + w * 0.6, y + h * 0.05, x + w * 0.8, y - h * 0.05, x + w * 0.9, y + h * 0.2);
    cairo_curve_to(cr, x + w, y + h * 0.5, x + w * 0.8, y + h, x + w * 0.7, y + h);
    cairo_curve_to(cr, x + w * 0.6, y + h, x + w * 0.6, y + h * 0.6, x + w / 2, y + h * 0.6);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.6, x + w * 0.4, y + h, x + w * 0.3, y + h);
    cairo_curve_to(cr, x + w * 0.2, y + h, x, y + h * 0.5, x + w * 0.1, y + h * 0.2);
    cairo_close_path(cr);
}

void tree(cairo_t* cr, Box b) {
    // The trunk starts at 55 % of the height while the crown reaches down to 74 %, so the two
    // overlap and no gap can open between them.
    cairo_rectangle(cr, b.x + b.w * 0.42, b.y + b.h * 0.55, b.w * 0.16, b.h * 0.45);
    ellipse(cr, b.x + b.w / 2, b.y + b.h * 0.38, b.w * 0.48, b.h * 0.36);
}

// Icons for buttons, each filling its box: a play triangle, a cross, a grid
// of four tiles (more games), a tick, and chevrons for paging.
void playGlyph(cairo_t* cr, Box b) {
    cairo_move_to(cr, b.x + b.w * 0.14, b.y + b.h * 0.06);
    cairo_line_to(cr, b.x + b.w * 0.96, b.y + b.h * 0.5);
    cairo_line_to(cr, b.x + b.w * 0.14, b.y + b.h * 0.94);
    cairo_close_path(cr);
}

// Two rounded bars crossed at 45 degrees, their length taken from the box width. In a 100 by 100
// box each bar is 120 long and 26 thick, and its rounded ends reach about 46 from the centre on
// either axis, inside the half side of 50.
void closeGlyph(cairo_t* cr, Box b) {
    double t = std::min(b.w, b.h) * 0.13;
    for (double turn : {kPi / 4, -kPi / 4}) {
        cairo_save(cr);
        cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
        cairo_rotate(cr, turn);
        roundRect(cr, {-b.w * 0.6, -t, b.w * 1.2, 2 * t}, t);
        cairo_restore(cr);
    }
}

void moreGlyph(cairo_t* cr, Box b) {
    // The gap is taken off before halving, so tiles and gap add up to the box: a side of 100 gives
    // a gap of 12 and two tiles of 44. Below, i % 2 is the column and i / 2 the row.
    double gap = std::min(b.w, b.h) * 0.12, cw = (b.w - gap) / 2, ch = (b.h - gap) / 2;
    for (int i = 0; i < 4; ++i)
        roundRect(cr, {b.x + (i % 2) * (cw + gap), b.y + (i / 2) * (ch + gap), cw, ch}, std::min(cw, ch) * 0.3);
}

void checkGlyph(cairo_t* cr, Box b) {
    const double p[][2] = {{0.02, 0.55}, {0.18, 0.4}, {0.38, 0.6}, {0.82, 0.08}, {0.98, 0.24}, {0.38, 0.92}};
    for (int i = 0; i < 6; ++i) {
        double x = b.x + b.w * p[i][0], y = b.y + b.h * p[i][1];
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A thick chevron pointing up (or down).
void chevron(cairo_t* cr, Box b, bool up) {
    const double p[][2] = {{0.5, 0.05}, {1.0, 0.6}, {0.78, 0.82}, {0.5, 0.5}, {0.22, 0.82}, {0.0, 0.6}};
    for (int i = 0; i < 6; ++i) {
        // The table describes the upward chevron; 1 - y mirrors it in the box for the downward
        // one.
        double x = b.x + b.w * p[i][0], y = b.y + b.h * (up ? p[i][1] : 1 - p[i][1]);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Turns a shape word into a path, without painting it. A word that matches no branch adds nothing,
// so nothing gets painted for it. The seed matters only to the blob shapes, and `dir` only to
// "arrow" and "hand"; "next" and "back" bring their own direction.
void shapePath(cairo_t* cr, const std::string& k, const std::string& dir, uint32_t seed, Box b) {
    double m = std::min(b.w, b.h);
    if (k == "rect") cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    else if (k == "roundrect" || k == "button") roundRect(cr, b, m * 0.2);
    else if (k == "card") roundRect(cr, b, m * 0.07);
    else if (k == "bar") roundRect(cr, b, b.h / 2);
    else if (k == "ellipse") ellipse(cr, b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2);
    else if (k == "star") star(cr, b);
    else if (k == "heart") heart(cr, b);
    else if (k == "drop") drop(cr, b);
    else if (k == "arrow") arrow(cr, b, dir);
    else if (k == "hand") hand(cr, b, dir);
    else if (k == "cloud") cloud(cr, b);
    else if (k == "blob" || k == "outline") blob(cr, b, seed);
    else if (k == "bone") bone(cr, b);
    else if (k == "tooth") tooth(cr, b);
    else if (k == "tree") tree(cr, b);
    else if (k == "play") playGlyph(cr, b);
    else if (k == "next" || k == "back") arrow(cr, b, k == "next" ? "right" : "left");
    else if (k == "close") closeGlyph(cr, b);
    else if (k == "more") moreGlyph(cr, b);
    else if (k == "check") checkGlyph(cr, b);
    else if (k == "pageup" || k == "pagedown") chevron(cr, b, k == "pageup");
    else if (k == "ring" || k == "frame") {
        // Band thickness: a ring takes 16 % of the shorter side, a frame 7 % but at least 6, so a
        // 200 unit frame gets 14 and a 60 unit one gets 6.
        double t = k == "ring" ? m * 0.16 : std::max(6.0, m * 0.07);
        // Both outlines wind the same way, so the default rule would fill the hole as well. The
        // rule is part of cairo's graphics state and outlasts this call until a cairo_restore,
        // which is also why it still governs the clip in drawShape.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        if (k == "ring") {
            ellipse(cr, b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2);
            ellipse(cr, b.x + b.w / 2, b.y + b.h / 2, b.w / 2 - t, b.h / 2 - t);
        } else {
            roundRect(cr, b, t);
            roundRect(cr, {b.x + t, b.y + t, b.w - 2 * t, b.h - 2 * t}, t * 0.5);
        }
    }
}

void setColor(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Full-screen pictures get a soft two-tone scene instead of a single shape.
void drawBackdrop(cairo_t* cr, const PictureSpec& s) {
    double w = s.width, h = s.height;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top = lighter(s.color, 0.55), low = s.color;
    cairo_pattern_add_color_stop_rgba(sky, 0, top.r, top.g, top.b, s.alpha);
    cairo_pattern_add_color_stop_rgba(sky, 1, low.r, low.g, low.b, s.alpha);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the gradient, so ours can be dropped here.
    cairo_pattern_destroy(sky);
    if (s.alpha < 1.0) return;  // see-through shades stay plain
    Rgb ground = mix(s.color, {0.55, 0.85, 0.5}, 0.6);
    cairo_move_to(cr, 0, h * 0.7);
    cairo_curve_to(cr, w * 0.3, h * 0.64, w * 0.7, h * 0.76, w, h * 0.68);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColor(cr, lighter(ground, 0.25), 1);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {  // a few soft dots so the screen is not flat
        // Position and size come from the seed alone, so a picture looks the same on each run; the
        // unsigned product simply wraps. Different bits of r pick x, y and the radius, which runs
        // from 18 to 47, and y stays within the top 60 % of the picture.
        uint32_t r = s.seed * (i + 7) * 2654435761u;
        double x = (r % 1000) / 1000.0 * w, y = ((r >> 10) % 1000) / 1000.0 * h * 0.6;
        ellipse(cr, x, y, 18 + (r >> 20) % 30, 18 + (r >> 20) % 30);
        setColor(cr, lighter(s.color, 0.75), 0.5);
        cairo_fill(cr);
    }
}

// "Duck|Boat|Ball" gives each item of a series its own value (a word, the
// art), in range order; the last one serves the items beyond.
std::string pickItem(const std::string& value, const Entry& e, const Asset& a) {
    // A value without bars, or an asset without numbers, is used as it stands.
    if (value.find('|') == std::string::npos || a.index.empty() || e.ranges.empty()) return value;
    const auto& range = e.ranges.front();
    // The place in the range counts, not the number itself: with the range 5, 6, 7 the number 6
    // takes the second word. Only the first placeholder is looked at. A number missing from the
    // range lands past the end and gets the last word, and since the value holds a bar there is at
    // least one word to fall back on.
    size_t at = size_t(std::find(range.begin(), range.end(), a.index.front()) - range.begin());
    std::vector<std::string> words;
    std::stringstream in(value);
    for (std::string w; std::getline(in, w, '|');) words.push_back(w);
    return at < words.size() ? words[at] : words.back();
}

// The line's placement fields serve every piece that sets none of its own.
void applyLineDefaults(const Entry& e, std::vector<ArtPiece>& pieces) {
    // The has flags decide, not the values, so a piece that is flagged keeps its own setting even
    // when it is zero. Without a "flip" field on the line, an unflagged piece ends up with both
    // flips off.
    for (ArtPiece& p : pieces) {
        if (!p.hasRot && e.fields.count("rot")) p.rot = std::stod(e.field("rot"));
        if (!p.hasFlip) {
            std::string f = e.field("flip");
            p.flipH = f == "h" || f == "hv";
            p.flipV = f == "v" || f == "hv";
        }
        if (!p.hasTint && e.fields.count("tint")) p.tint = std::stod(e.field("tint"));
    }
}

}  // namespace

// Expects asset.entry to point into a manifest that is still alive. The numeric fields go through
// std::stod and std::stoi, which throw on text that is not a number.
PictureSpec pictureSpec(const Asset& asset) {
    const Entry& e = *asset.entry;
    PictureSpec s;
    s.width = e.width;
    s.height = e.height;
    bool hasArt = e.fields.count("art") > 0;
    // A line with art gets no background shape unless it asks for one.
    s.shape = e.field("shape", hasArt ? "none" : "roundrect");
    s.dir = e.field("dir", "down");
    // The default hue comes from the name pattern, so a whole series starts from one colour, while
    // the seed below hashes the expanded name and can differ for each item.
    s.color = parseColor(e.field("color"), rotateHue({0.56, 0.83, 1.0}, (nameHash(e.name) % 12) / 12.0));
    s.alpha = std::stod(e.field("alpha", "1"));
    // The item's word is picked first and its placeholders filled afterwards, so each word of the
    // list may carry its own %d.
    s.label = formatName(pickItem(e.field("label"), e, asset), asset.index);
    s.seed = nameHash(asset.name);
    s.scene = e.field("scene");
    int step = 0;
    // Folds the numbers into one step count: 4 alone gives 4 and a hue shift of 0.28, while 1 and
    // 2 give 1 * 3 + 2 = 5 and 0.35. A colour set on the line is shifted too.
    for (int v : asset.index) step = step * 3 + v;
    if (!asset.index.empty()) s.color = rotateHue(s.color, step * 0.07);
    std::string area = e.field("area");
    if (!area.empty()) {
        std::stringstream in(area);
        std::string part;
        // Missing numbers stay 0, and drawPicture takes an area without a positive width and
        // height as the whole picture.
        for (int i = 0; i < 4 && std::getline(in, part, ','); ++i) s.area[i] = std::stoi(part);
    }
    if (hasArt) {
        std::string why;  // the parser has checked the field
        parseArtPieces(pickItem(e.field("art"), e, asset), s.pieces, why);
        applyLineDefaults(e, s.pieces);
    }
    return s;
}

void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double w, double h) {
    if (text.empty() || w < 24 || h < 12) return;
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = std::min(h * 0.34, 44.0);
    cairo_text_extents_t ext;
    // Starts at a third of the box height, at most 44, and shrinks by one until the text takes 88
    // % of the width or the size is down to 7.
    for (;; size -= 1) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.width <= w * 0.88 || size <= 7) break;
    }
    // Even the smallest size is wider than the box, so no label is drawn rather than one that
    // spills over.
    if (ext.width > w) return;
    // Text extents are measured from the pen origin, not from the ink, so the bearings are taken
    // off to centre the visible letters.
    double tx = x + (w - ext.width) / 2 - ext.x_bearing;
    double ty = y + (h - ext.height) / 2 - ext.y_bearing;
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::max(2.0, size * 0.18));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    // The light halo is stroked first and the dark letters filled over it; the other way round the
    // halo would eat into them. The stroke must keep the path for that fill.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.16, 0.28);
    cairo_fill(cr);
}

void drawShape(cairo_t* cr, const std::string& shape, double x, double y, double w, double h, Rgb color,
               double alpha, uint32_t seed, const std::string& dir) {
    Box b{x, y, w, h};
    if (shape == "none") return;
    if (shape == "outline") {  // line art only: the inside stays clear
        // A fortieth of the shorter side, held between 3 and 10: a 200 unit picture gets a line of
        // 5. Colour and alpha of the call are not used for this shape.
        double line = std::clamp(std::min(b.w, b.h) / 40.0, 3.0, 10.0);
        shapePath(cr, shape, dir, seed, {b.x + line, b.y + line, b.w - 2 * line, b.h - 2 * line});
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, {0.15, 0.12, 0.2}, 1);
        cairo_stroke(cr);
        return;
    }
    // The outline is stroked first at twice its width and the fill laid over
    // it, so shapes made of several parts get one outer outline.
    double line = std::clamp(std::min(b.w, b.h) / 22.0, 1.5, 6.0);
    // The stroke is centred on the path, so half of its double width lies outside it. Insetting by
    // `line` puts the outer edge on the box: a 110 unit side gives a line of 5, a path 5 units in
    // and a stroke of 10.
    Box inner{b.x + line, b.y + line, b.w - 2 * line, b.h - 2 * line};
    cairo_save(cr);
    shapePath(cr, shape, dir, seed, inner);
    cairo_set_line_width(cr, 2 * line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, darker(color), std::max(alpha, 0.8));
    cairo_stroke(cr);
    // cairo_stroke has used up the path, so it is built again with the same seed and box.
    shapePath(cr, shape, dir, seed, inner);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // see-through fills replace the stroke
    setColor(cr, color, alpha);
    // The path is kept because the clip below is made from it.
    cairo_fill_preserve(cr);
    // The highlight has to blend with the fill; under the SOURCE operator it would replace it.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_clip(cr);  // a lighter top half reads as a soft rounded surface
    cairo_rectangle(cr, b.x, b.y, b.w, b.h * 0.42);
    setColor(cr, lighter(color, 0.35), alpha * 0.6);
    cairo_fill(cr);
    // Also lifts the clip and any even-odd rule; left in place, the clip would cut off whatever is
    // drawn later.
    cairo_restore(cr);
}

// Fills the box to its edges, as no room is needed for an outline. The direction is fixed, so
// "arrow" and "hand" come out in their "down" form.
void fillShape(cairo_t* cr, const std::string& shape, double x, double y, double w, double h, Rgb color,
               double alpha, uint32_t seed) {
    if (shape == "none") return;
    shapePath(cr, shape, "down", seed, {x, y, w, h});
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

void drawPolygon(cairo_t* cr, const std::vector<double>& points, Rgb color, double alpha, bool flat) {
    // Needs at least one x, y pair, since the first two values are read before the loop. An odd
    // value at the end is ignored.
    double x0 = points[0], y0 = points[1], x1 = x0, y1 = y0;
    cairo_new_path(cr);
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        // On an empty path the first cairo_line_to acts as a move, so the first corner needs no
        // special case.
        cairo_line_to(cr, points[i], points[i + 1]);
        x0 = std::min(x0, points[i]), x1 = std::max(x1, points[i]);
        y0 = std::min(y0, points[i + 1]), y1 = std::max(y1, points[i + 1]);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    if (!flat) {  // the outline lies outside the corners, as the shapes' does
        double line = std::clamp(std::min(x1 - x0, y1 - y0) / 22.0, 1.5, 6.0);
        cairo_set_line_width(cr, 2 * line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, darker(color), std::max(alpha, 0.8));
        cairo_stroke_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    }
    setColor(cr, color, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints from back to front: scene, backdrop or shape, then the art pieces, then the label, which
// therefore stays readable over the art.
cairo_surface_t* drawPicture(const PictureSpec& s, std::string* why) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    cairo_t* cr = cairo_create(surface);
    Box full{0, 0, double(s.width), double(s.height)};
    Box b = s.area[2] > 0 && s.area[3] > 0
                ? Box{double(s.area[0]), double(s.area[1]), double(s.area[2]), double(s.area[3])}
                : full;
    // The size of the whole picture decides here, not the area: a plain "rect" of at least 600 by
    // 600 becomes a backdrop and ignores `area`. A scene goes before both.
    bool backdrop = s.shape == "rect" && s.width >= 600 && s.height >= 600;
    if (!s.scene.empty()) drawScene(cr, s.scene, s.width, s.height, s.color, s.seed);
    else if (backdrop) drawBackdrop(cr, s);
    else if (s.shape == "rect") drawShape(cr, s.shape, b.x, b.y, b.w, b.h, s.color, s.alpha, s.seed, s.dir);
    else  // a pixel in, so even a shape's outline leaves a clear surround
        drawShape(cr, s.shape, b.x + 1, b.y + 1, b.w - 2, b.h - 2, s.color, s.alpha, s.seed, s.dir);
    // Pieces without a box of their own fill the line's area, a pixel in
    // from its edge so the picture keeps a clear surround.
    double margin = s.shape == "none" ? std::max(1.0, std::min(b.w, b.h) * 0.02) : 0;
    std::string failure;
    for (const ArtPiece& p : s.pieces) {
        double box[4] = {b.x + margin, b.y + margin, b.w - 2 * margin, b.h - 2 * margin};
        if (p.area[2] > 0) std::copy(p.area, p.area + 4, box);
        // The first failing piece ends the drawing. The check after the cleanup looks only at the
        // text in `failure`, so drawArtPiece has to set it whenever it returns false.
        if (!drawArtPiece(cr, p, box, s.color, failure)) break;
    }
    // Backdrops and scenes carry the label in a strip 90 high near the top. Outlines use a low
    // strip at the top of their area, and rings and frames the middle 30 % of the height, which
    // lies in their opening.
    Box text = backdrop || !s.scene.empty() ? Box{0, full.h * 0.02, full.w, 90} : b;
    if (s.shape == "outline") text = {b.x, b.y + b.h * 0.04, b.w, std::min(60.0, b.h * 0.12)};
    if (s.shape == "ring" || s.shape == "frame") text = {b.x, b.y + b.h * 0.35, b.w, b.h * 0.3};
    drawLabel(cr, s.label, text.x, text.y, text.w, text.h);
    // The surface outlives its context. The flush makes sure that pending drawing has reached the
    // pixels before a caller reads them.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!failure.empty()) {
        if (why) *why = failure;
        // The surface is released here, so a null result leaves the caller nothing to destroy.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// cairo goes first, because its cached fonts still hold fontconfig data that FcFini tears down. No
// surface or context may be alive at this point.
void releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

std::string encodePng(cairo_surface_t* surface) {
    std::string bytes;
    // cairo delivers the file in chunks, and the closure pointer carries the string that collects
    // them. On an error the partial bytes are dropped.
    auto sink = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, sink, &bytes) != CAIRO_STATUS_SUCCESS) return {};
    return bytes;
}

}  // namespace pc::assetgen
