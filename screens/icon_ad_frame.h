// The small icon advert that the title, the hub and the loading screen show
// in a pulsing frame when the ad side has one loaded.
#pragma once

#include "engine/core/math.h"

namespace pc {
class Node;
}

namespace pc::game {

// Frame size of the icon advert (window units, not scaled).
inline constexpr float kIconAdSize = 100;
// Where the frame waits while no icon is shown.
inline constexpr Vec2 kIconAdAway{7200, 8400};

// With an icon loaded: moves `frame` to `framePos`, pulses it, remembers
// (adX, adY) in StoreiconadX/Y and shows the icon there. Without one: hides
// the icon and leaves the frame and the remembered place alone.
void showIconAdIfLoaded(Node* frame, Vec2 framePos, float adX, float adY);

}  // namespace pc::game
