// Hit testing shared by the widgets: a point (world = design space) hits a
// node when it lies in the node's content rectangle, edges included, the node
// and all its ancestors are visible, and no clipping ancestor (a scroll view)
// cuts the point away.
#pragma once

#include "engine/core/math.h"

namespace pc {

class Node;

// Implemented by nodes that clip their children's hit tests.
class HitClipper {
public:
    virtual ~HitClipper() = default;
    virtual bool clipAccepts(Vec2 world) const = 0;
};

bool isShownInTree(const Node* n);
bool insideContent(const Node* n, Vec2 world);
// Every clipping ancestor of n accepts the point.
bool passesClipping(const Node* n, Vec2 world);
inline bool hitsNode(const Node* n, Vec2 world) {
    return isShownInTree(n) && insideContent(n, world) && passesClipping(n, world);
}

}  // namespace pc
