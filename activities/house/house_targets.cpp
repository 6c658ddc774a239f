/*
 * Lets several nodes compete for one touch: each becomes a Target, and Candidates turns the
 * nearest into its item number, or -1 if none is found. Its two vectors grow together, so one
 * index serves both.
 */
#include "activities/house/house_targets.h"

#include "common/child_reach.h"
#include "engine/scene/node.h"

namespace pc::game::house {

bool shown(const Node* n) {
    const Rect b = n->getBoundingBox();
    return n->isVisible() && b.size.width > 0 && b.size.height > 0;
}

Target targetOf(const Node* n) {
    const Rect b = n->getBoundingBox();
    return {childWindow(b), Vec2(b.midX(), b.midY())};
}

Target targetAt(Vec2 point) { return {childWindow(point), point}; }

void Candidates::add(int item, const Target& t) {
    targets_.push_back(t);
    items_.push_back(item);
}

int Candidates::at(Vec2 p) const {
    const int i = nearestTarget(targets_, p);
    return i < 0 ? -1 : items_[static_cast<size_t>(i)];
}

}  // namespace pc::game::house
