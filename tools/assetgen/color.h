// Colours for the placeholder art: parsing "#rrggbb", and the small shifts
// (darker outline, lighter highlight, hue step per numbered item) that keep
// a series of pictures apart at a glance.
#pragma once

#include <cstdint>
#include <string>

namespace pc::assetgen {

struct Rgb {
    double r = 0.6, g = 0.8, b = 1.0;  // 0..1
};

Rgb parseColor(const std::string& hex, Rgb fallback = {});
Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount = 0.45);
Rgb lighter(Rgb c, double amount = 0.45);
Rgb rotateHue(Rgb c, double turns);
// A stable pseudo-random number from a name, for per-asset variation.
uint32_t nameHash(const std::string& name);

}  // namespace pc::assetgen
