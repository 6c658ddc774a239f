// Points in an activity layer's own space. A layer shrunk to leave room for
// the banner draws its nodes away from where the window puts them, so what a
// touch is tested against is always taken in the layer's space.
#pragma once

#include "engine/core/math.h"

namespace pc {
class Node;
}

namespace pc::game {

// Where `node` stands in `layer`'s space, whatever parents lie between.
Vec2 inLayer(const Node* layer, const Node* node);

}  // namespace pc::game
