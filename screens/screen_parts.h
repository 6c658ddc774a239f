// Small pieces the navigation screens build from: a sprite placed on its
// parent, and a cloud that drifts across the sky for ever.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace pc {
class Node;
class Sprite;
}  // namespace pc

namespace pc::game {

// A sprite of `file` at `at`, added to `parent` at z order `z`.
Sprite* addSprite(Node* parent, const std::string& file, Vec2 at, int z);

// For ever: wait `wait`, show, drift to x `farX` in `driftTime`, hide, slide
// back to x `backX` in 5 s, then wait `after` (when positive).
void driftCloud(Sprite* cloud, float wait, float farX, float driftTime, float backX, float after);

}  // namespace pc::game
