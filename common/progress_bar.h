// The progress bar several activities slide in while a tool works: a back
// sprite "CR_Progress_Back.png" with a bar timer over "CR_Progress_Front.png"
// centred on it, growing from the left, starting at 0 %.
#pragma once

#include "engine/core/math.h"

namespace pc {
class Node;
class Sprite;
class ProgressTimer;
}  // namespace pc

struct Progress_Bar_Parts {
    pc::Sprite* back = nullptr;
    pc::ProgressTimer* bar = nullptr;
};

// Builds the bar at `pos` (design units) on `parent` at local z `z`.
Progress_Bar_Parts Create_Progress_Bar(pc::Node* parent, pc::Vec2 pos, int z);

// Adds `step` to the percentage in double precision and stores it as a float
// (the timer holds it to 0..100); returns the stored value.
float Add_Progress(pc::ProgressTimer* bar, double step);
