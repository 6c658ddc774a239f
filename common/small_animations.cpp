/*
 * Runs an endless pulse on a node and tests whether a point falls on one.
 */
#include "common/small_animations.h"

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/node.h"

using namespace pc;

namespace {
constexpr float kBreathHalf = 0.2f;
constexpr float kBreathDepth = 0.1f;
}  // namespace

void Scale_In_Out(Node* node, float scale) {
    if (!node) return;
    // With scale 1 the node goes to 0.9 and back to 1, one cycle each 0.4 s.
    node->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(kBreathHalf, scale - kBreathDepth),
        ScaleTo::create(kBreathHalf, scale),
    })));
}

bool Object_Touch(Node* space, Node* node, Vec2 point) {
    if (!space || !node) return false;
    Rect box;
    // A bounding box is given in the parent's coordinates, so it compares directly with the point
    // only here.
    if (node->getParent() == space) {
        box = node->getBoundingBox();
    } else {
        Node* parent = node->getParent();
        Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
        Vec2 c = space->convertToNodeSpace(world);
        Size s = node->getContentSize();
        // A 100 by 40 node centred at (200, 100) gives a box from (150, 80) to (250, 120).
        box = Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
    }
    return box.containsPoint(point);
}
