// Small building blocks the feeding scenes share: the middle of a node and
// rising liquid levels.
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

}  // namespace pc::game::feeding
