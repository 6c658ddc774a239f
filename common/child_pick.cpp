/*
 * Makes two passes over the targets: the boxes as laid out, then those boxes grown by childWindow,
 * where the nearest centre to the touch's own wins.
 */
#include "common/child_pick.h"

#include "common/child_reach.h"

namespace pc::game {

namespace {
Vec2 middle(const Rect& r) { return Vec2(r.midX(), r.midY()); }
}  // namespace

int reachedTarget(const Rect& touch, const std::vector<ChildTarget>& targets) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].counts && touch.intersectsRect(targets[i].box)) return static_cast<int>(i);
    int nearest = -1;
    float best = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!targets[i].counts || !touch.intersectsRect(childWindow(targets[i].box))) continue;
        const float d = middle(touch).distance(middle(targets[i].box));
        // A strict comparison, so of two equally near targets the earlier one keeps the touch.
        if (nearest < 0 || d < best) {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    return nearest;
}

}  // namespace pc::game
