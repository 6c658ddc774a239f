/*
 * Builds, without running it, the repeated squash action that the caller starts on a node.
 */
#include "activities/dressup/dressup_bounce.h"

#include <cstdint>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/interval_actions.h"

namespace pc::game::dressup {
namespace {
constexpr float kSquashX = 1.1f, kSquashY = 0.9f;
constexpr float kEaseRate = 1.0f;
}  // namespace

Ptr<FiniteTimeAction> squashBounce(float wait, float t, int repeat) {
    // The wait sits inside the cycle, so the whole lasts repeat * (wait + 2 * t): 0, 0.15 and 1
    // give 0.3 s.
    auto cycle = Sequence::create({DelayTime::create(wait),
                                   EaseIn::create(ScaleTo::create(t, kSquashX, kSquashY), kEaseRate),
                                   EaseIn::create(ScaleTo::create(t, 1.0f), kEaseRate)});
    return Repeat::create(cycle, static_cast<uint32_t>(repeat));
}

}  // namespace pc::game::dressup
