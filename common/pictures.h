// Adding a named picture to a parent: the one way every activity builds its
// sprites, so a fix to how pictures are placed is made once.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace pc {
class Node;
class Sprite;
}  // namespace pc

namespace pc::game {

// A sprite of `file` (an empty sprite for "") named `name` at `at` (already
// in window units) in `parent`, at local z `z`.
Sprite* addPicture(Node* parent, const std::string& file, const std::string& name, Vec2 at, int z = 0,
                   bool visible = true);
// A picture drawn at the design scale: placed at the design point `at` and
// scaled by the design factors, unnamed, at local z 0.
Sprite* addScaledPicture(Node* parent, const std::string& file, Vec2 at);

}  // namespace pc::game
