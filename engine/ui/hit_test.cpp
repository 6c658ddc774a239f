/*
 * Climbs the parent chain for visibility and clipping, and tests the rectangle in the node's own
 * coordinates.
 */
#include "engine/ui/hit_test.h"

#include "engine/scene/node.h"

namespace pc {

// The node itself counts too; null gives true.
bool isShownInTree(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool insideContent(const Node* n, Vec2 world) {
    Vec2 p = n->convertToNodeSpace(world);
    Size s = n->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool passesClipping(const Node* n, Vec2 world) {
    // Starts at the parent, so a clipping node does not cut its own hits.
    for (const Node* a = n->getParent(); a; a = a->getParent())
        if (auto* c = dynamic_cast<const HitClipper*>(a); c && !c->clipAccepts(world)) return false;
    return true;
}

}  // namespace pc
