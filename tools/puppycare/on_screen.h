// What a player can see of the running scene: the on-screen part of the box
// of every visible node (hidden subtrees and parked nodes are out of reach),
// in design units.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/math.h"

namespace pc {
class Node;
}

namespace pc::cli {

inline constexpr Rect kScreen{0, 0, 768, 1024};

void collectBoxes(Node* n, std::vector<Rect>& out);

// True when n and all its ancestors are visible.
bool shownOnScreen(const Node* n);

inline Vec2 clampToScreen(Vec2 v) {
    return {std::clamp(v.x, 0.f, kScreen.maxX()), std::clamp(v.y, 0.f, kScreen.maxY())};
}

}  // namespace pc::cli
