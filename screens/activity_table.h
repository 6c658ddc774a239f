// The activities by number (1 bath ... 8 colouring): the first scene of
// each. An activity not built yet opens a plainly labelled "coming soon"
// screen that carries the control panel, so home and back still work.
#pragma once

#include "engine/core/ref.h"

namespace pc {
class Scene;
}

namespace pc::game {

inline constexpr int kActivityCount = 8;

// The first scene of activity `level` (1..8); null outside that range.
Ptr<Scene> createActivityScene(int level);
// False while the activity is only a "coming soon" screen.
bool activityBuilt(int level);

}  // namespace pc::game
