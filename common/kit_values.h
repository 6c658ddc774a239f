// Values every activity uses the same way: the middle of the design space,
// where an idle tool or hint waits, what "for ever" is as a repeat count, and
// how a thumbnail shows whether it can be taken.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace pc::game {

// The middle of the design space.
constexpr Vec2 kDesignCentre{384, 512};
// Out of sight and out of reach of every hit test.
constexpr Vec2 kFar{100000000, 100000000};
// A repeat count of -1 is used as an unsigned cycle count: practically endless.
constexpr int kEndless = -1;
// A thumbnail that can be taken is fully opaque; one that cannot yet is faded.
constexpr std::uint8_t kThumbActive = 255;
constexpr std::uint8_t kThumbFaded = 150;

}  // namespace pc::game
