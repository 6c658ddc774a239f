// Small building blocks the feeding scenes share: the middle of a node,
// rising liquid levels and the end of a side game.
#pragma once

#include <functional>
#include <string>

#include "engine/action/action.h"
#include "engine/core/math.h"

namespace pc {
class Node;
class Sprite;
class ProgressTimer;
}  // namespace pc

namespace feeding {

pc::Vec2 centreOf(const pc::Node* n);
// A bar timer over `file` growing along y from `midpoint`, at `percent`.
pc::ProgressTimer* addLevel(pc::Node* parent, const std::string& file, const std::string& name, pc::Vec2 at,
                            pc::Vec2 midpoint, float percent, int z = 0);

// A won side game: View_Done_Check is set and `layer` pops its scene `delay` later.
void finishSideGame(pc::Node* layer, float delay);

}  // namespace feeding
