// The activities by number (1 bath ... 8 colouring): the first scene of
// each.
#pragma once

#include "engine/core/ref.h"

namespace pc {
class Scene;
}

namespace pc::game {

inline constexpr int kActivityCount = 8;

// The first scene of activity `level` (1..8); null outside that range.
Ptr<Scene> createActivityScene(int level);

}  // namespace pc::game
