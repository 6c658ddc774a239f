/*
 * Grows touch windows about their centres and carries picture points into another node's space by
 * way of world space.
 */
#include "common/child_reach.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace pc::game {

Rect childWindow(const Rect& window) {
    // Each side is raised on its own: 40 x 120 becomes 90 x 120.
    const float w = std::max(window.size.width, kChildTarget);
    const float h = std::max(window.size.height, kChildTarget);
    const Vec2 c(window.origin.x + window.size.width / 2, window.origin.y + window.size.height / 2);
    return Rect(c.x - w / 2, c.y - h / 2, w, h);
}

Rect childWindow(Vec2 point) { return childWindow(Rect(point.x, point.y, 0, 0)); }

Vec2 pictureToSpace(const Node* space, const Node* picture, Vec2 inPicture) {
    const Vec2 world = picture->convertToWorldSpace(inPicture);
    return space ? space->convertToNodeSpace(world) : world;
}

}  // namespace pc::game
