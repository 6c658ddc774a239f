// The browser version's home-screen icon: the puppy's face from the art set
// on the splash's sky blue, filling the square (the phone masks it to its
// own shape) with the face inside the middle circle every mask keeps.
#pragma once

#include <string>

namespace pc::assetgen {

// The sizes an icon may have, in pixels.
constexpr int kSmallest = 16, kLargest = 2048;

// PNG bytes of a size x size icon; empty with a reason when the art set
// cannot be drawn.
std::string appIconPng(int size, std::string& why);

}  // namespace pc::assetgen
