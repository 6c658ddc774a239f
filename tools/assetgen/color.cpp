// Colour helpers for the placeholder art.
#include "tools/assetgen/color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pc::assetgen {

// Only the length and the leading '#' are tested here; the digits are not, so they must be checked
// beforehand, as isColor does for manifest fields. "#8fd3ff" gives 143/255, 211/255 and 255/255.
Rgb parseColor(const std::string& hex, Rgb fallback) {
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    long v = std::strtol(hex.c_str() + 1, nullptr, 16);
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb darker(Rgb c, double amount) { return mix(c, {0.12, 0.1, 0.16}, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, amount); }

// Goes through hue, saturation and lightness and changes only the hue. A grey has no hue to turn,
// and d would be a zero divisor, so it comes back unchanged.
Rgb rotateHue(Rgb c, double turns) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    double l = (mx + mn) / 2, d = mx - mn;
    if (d < 1e-6) return c;
    double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    double h = mx == c.r ? (c.g - c.b) / d + (c.g < c.b ? 6 : 0)
             : mx == c.g ? (c.b - c.r) / d + 2
                         : (c.r - c.g) / d + 4;
    // fmod keeps the sign of its argument, so 10 is added to keep small negative turns positive:
    // hue 0 with -0.25 turns gives 9.75, then 0.75.
    h = std::fmod(h / 6 + turns + 10.0, 1.0);
    auto channel = [&](double t) {
        double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        t = std::fmod(t + 1.0, 1.0);
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

// 32-bit FNV-1a; unsigned overflow wraps, which the hash relies on.
uint32_t nameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace pc::assetgen
