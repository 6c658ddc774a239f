#include "common/nearest_target.h"

namespace pc::game {

int nearestTarget(const std::vector<Target>& targets, Vec2 p) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!targets[i].window.containsPoint(p)) continue;
        const float d = targets[i].point.distance(p);
        if (best < 0 || d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

}  // namespace pc::game
