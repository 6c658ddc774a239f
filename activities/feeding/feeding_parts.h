// Small building blocks the feeding scenes share: the middle of a node,
// rising liquid levels and the end of a side game.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace pc {
class Node;
class ProgressTimer;
}  // namespace pc

namespace pc::game::feeding {

Vec2 centreOf(const Node* n);
// A bar timer over `file` growing along y from `midpoint`, at `percent`.
ProgressTimer* addLevel(Node* parent, const std::string& file, const std::string& name, Vec2 at, Vec2 midpoint,
                        float percent, int z = 0);

// A won side game: View_Done_Check is set and `layer` pops its scene `delay` later.
void finishSideGame(Node* layer, float delay);

}  // namespace pc::game::feeding
