// Particle styles. Finite styles fit the reward bursts the overlays restart;
// endless ones (streams, sprays) are stopped by the scenes that start them.
#include "tools/assetgen/particles.h"

#include <cmath>

#include <cairo.h>

#include "engine/core/plist.h"
#include "tools/assetgen/color.h"
#include "tools/assetgen/picture.h"

namespace pc::assetgen {

namespace {

// Turns one manifest asset into the XML text of a particle property list. The asset's style field
// picks a row of emitter values, and its colour and emit fields may replace the row's duration and
// the colour derived from the name. The texture is drawn with Cairo, encoded to PNG in memory and
// embedded next to the numbers. Each call builds its own surface and dictionary, so calls share no
// state here.
constexpr double kPi = 3.14159265358979323846;

// The rows in styleFor fill this struct by position, so a field added, removed or moved here
// shifts the values in each row.
struct Style {
    const char* texture;  // "dot", "star" or "ring"
    int maxParticles;
    double duration;  // -1 endless
    double life, lifeVar, angle, angleVar, speed, speedVar, gravityY;
    double startSize, startSizeVar, endSize;
    double spin, posVarX, posVarY;
};

// An unknown name falls through to the last row and gets the burst values.
Style styleFor(const std::string& name) {
    //                 tex     max  dur  life  lv   ang  av   spd  sv   grav  ss  ssv  es  spin pvx pvy
    if (name == "sparkle") return {"star", 40, 0.35, 0.9, 0.3, 90, 180, 150, 60, -60, 34, 12, 8, 360, 10, 10};
    if (name == "stream") return {"dot", 120, -1, 0.7, 0.1, -90, 5, 220, 30, -500, 16, 5, 10, 0, 4, 0};
    if (name == "spray") return {"dot", 90, -1, 0.5, 0.15, 110, 14, 260, 50, -80, 14, 6, 30, 0, 2, 2};
    if (name == "dust") return {"dot", 40, 0.5, 0.9, 0.3, 90, 80, 60, 30, 20, 22, 8, 48, 0, 20, 6};
    if (name == "bubbles") return {"ring", 50, 0.8, 1.1, 0.4, 90, 50, 70, 30, 40, 22, 10, 30, 0, 25, 10};
    if (name == "confetti") return {"star", 80, 0.6, 1.2, 0.4, 90, 60, 260, 80, -320, 26, 10, 14, 540, 20, 0};
    if (name == "fullscreen") return {"star", 260, 1.5, 2.0, 0.6, -90, 30, 90, 40, -60, 34, 14, 16, 360, 384, 40};
    if (name == "drops") return {"dot", 40, -1, 0.6, 0.2, -90, 20, 90, 30, -420, 14, 5, 8, 0, 6, 0};
    return {"star", 60, 0.3, 0.8, 0.3, 90, 180, 190, 70, -160, 28, 10, 6, 180, 0, 0};  // burst
}

// Shapes are drawn in white and colour is given only by the start and end colours in the list. A
// kind other than star or ring gives the soft dot.
std::string texturePng(const std::string& kind) {
    const int size = 32;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    if (kind == "star") {
        for (int i = 0; i < 10; ++i) {
            // Even points lie 15.36 pixels from the centre and odd ones 6.4, 36 degrees apart. The
            // start at -90 degrees is the top, because y grows downwards.
            double r = (i % 2 ? 0.2 : 0.48) * size, a = -kPi / 2 + i * kPi / 5;
            double x = size / 2 + std::cos(a) * r, y = size / 2 + std::sin(a) * r;
            i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else if (kind == "ring") {
        cairo_arc(cr, size / 2.0, size / 2.0, size * 0.4, 0, 2 * kPi);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        // Keeps the circle's path so that the faint fill below can use it again.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
    } else {
        cairo_pattern_t* p = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // The surface has its own reference, so it outlives the context and can still be encoded.
    cairo_destroy(cr);
    std::string bytes = encodePng(s);
    cairo_surface_destroy(s);
    return bytes;
}

PlistValue color4(Rgb c, double a) {
    PlistValue v = PlistValue::makeArray();
    for (double x : {c.r, c.g, c.b, a}) v.push(x);
    return v;
}

}  // namespace

std::string particleFile(const Asset& asset) {
    const Entry& e = *asset.entry;
    std::string styleName = e.field("style", "burst");
    Style st = styleFor(styleName);
    // The hash is of the entry's name pattern, so the members of a numbered series share one of
    // eight fallback hues.
    Rgb color = parseColor(e.field("color"), rotateHue({1.0, 0.85, 0.35}, (nameHash(e.name) % 8) / 8.0));
    std::string emit = e.field("emit");
    // Without an emit field the style's duration stands; other text than "endless" goes to
    // std::stod, which throws if it finds no number.
    double duration = emit == "endless" ? -1 : emit.empty() ? st.duration : std::stod(emit);

    PlistValue d = PlistValue::makeDict();
    d.set("formatVersion", 1);
    d.set("mode", "gravity");
    d.set("maxParticles", st.maxParticles);
    d.set("duration", duration);
    // A burst shorter than a second spends its whole budget in its duration: 60 / 0.3 gives 200 a
    // second. Otherwise the rate keeps about maxParticles alive: stream gives 120 / 0.7, about
    // 171. A zero duration takes the second way and is never divided by.
    d.set("emissionRate", duration > 0 && duration < 1 ? st.maxParticles / duration
                                                        : st.maxParticles / st.life);
    d.set("life", st.life);
    d.set("lifeVariance", st.lifeVar);
    d.set("angle", st.angle);
    d.set("angleVariance", st.angleVar);
    d.set("speed", st.speed);
    d.set("speedVariance", st.speedVar);
    d.set("gravityY", st.gravityY);
    d.set("startSize", st.startSize);
    d.set("startSizeVariance", st.startSizeVar);
    d.set("endSize", st.endSize);
    d.set("startSpin", 0.0);
    d.set("endSpin", st.spin);
    d.set("endSpinVariance", st.spin / 2);
    d.set("positionVarianceX", st.posVarX);
    d.set("positionVarianceY", st.posVarY);
    d.set("startColor", color4(lighter(color, 0.2), 1.0));
    d.set("startColorVariance", color4({0.12, 0.12, 0.12}, 0.0));
    d.set("endColor", color4(color, 0.0));
    d.set("blendSource", "one");
    // The choice follows the style's name and not its row, so an unknown style blends like burst.
    d.set("blendDestination", styleName == "sparkle" || styleName == "fullscreen" ? "one" : "oneMinusSourceAlpha");
    d.set("textureData", PlistValue::makeData(texturePng(st.texture)));
    d.set("note", "placeholder particles, style " + styleName);
    return d.toXml();
}

}  // namespace pc::assetgen
