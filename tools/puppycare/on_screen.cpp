/*
 * Clips the boxes of a visible subtree to the screen, and tests one node by walking up its
 * parents.
 */
#include "tools/puppycare/on_screen.h"

#include "engine/scene/node.h"

namespace pc::cli {

void collectBoxes(Node* n, std::vector<Rect>& out) {
    if (!n->isVisible()) return;
    Rect b = n->getWorldBoundingBox();
    float x0 = std::max(b.minX(), 0.f), y0 = std::max(b.minY(), 0.f);
    float x1 = std::min(b.maxX(), kScreen.maxX()), y1 = std::min(b.maxY(), kScreen.maxY());
    // A box just touching the edge has no width or height left and is dropped.
    if (x1 > x0 && y1 > y0) out.emplace_back(x0, y0, x1 - x0, y1 - y0);
    for (const auto& c : n->getChildren()) collectBoxes(c.get(), out);
}

bool shownOnScreen(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace pc::cli
