// The squash bounce the dress-up gives its buttons and item slots: scale to
// (1.1, 0.9) in t, back to 1.0 in t (ease-in of rate 1, so linear), each
// cycle after a wait w, repeated r times; r = -1 is practically endless
// (the count is unsigned), and the endless bounce doubles as a "selected"
// mark that the scene's locks read through the running-action count.
#pragma once

#include "engine/action/action.h"
#include "engine/core/ref.h"

namespace pc::game::dressup {

Ptr<FiniteTimeAction> squashBounce(float wait, float t, int repeat);

}  // namespace pc::game::dressup
