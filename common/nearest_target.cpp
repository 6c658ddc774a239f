/*
 * Picks one target among several by filtering on windows and then comparing distances to their
 * points. Both nearestTarget versions share nearestWhere and differ only in the window test and
 * the point measured from. reachedTarget tries the boxes as laid out first and falls back to grown
 * windows.
 */
#include "common/nearest_target.h"

#include "common/child_reach.h"

namespace pc::game {

namespace {

Vec2 middle(const Rect& r) { return Vec2(r.midX(), r.midY()); }

template <class Holds>
int nearestWhere(const std::vector<Target>& targets, Vec2 from, Holds holds) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!holds(targets[i].window)) continue;
        const float d = targets[i].point.distance(from);
        // The strict comparison keeps the earlier target on a tie: distances 12, 8, 8 give index
        // 1.
        if (best < 0 || d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

}  // namespace

int nearestTarget(const std::vector<Target>& targets, Vec2 p) {
    return nearestWhere(targets, p, [p](const Rect& w) { return w.containsPoint(p); });
}

int nearestTarget(const std::vector<Target>& targets, const Rect& touch) {
    return nearestWhere(targets, middle(touch), [&touch](const Rect& w) { return touch.intersectsRect(w); });
}

int reachedTarget(const Rect& touch, const std::vector<ChildTarget>& targets) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].counts && touch.intersectsRect(targets[i].box)) return static_cast<int>(i);
    // Done targets keep their place in the list but take nothing: an empty
    // window far away.
    std::vector<Target> grown;
    // One entry per target, done or not, so an index into `grown` is also an index into `targets`.
    grown.reserve(targets.size());
    for (const ChildTarget& t : targets)
        grown.push_back(t.counts ? Target{childWindow(t.box), middle(t.box)} : Target{Rect(1e9f, 1e9f, 0, 0), Vec2(1e9f, 1e9f)});
    const int i = nearestTarget(grown, touch);
    return i >= 0 && targets[i].counts ? i : -1;
}

}  // namespace pc::game
