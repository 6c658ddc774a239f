/*
 * Carries a node's position through world space into a layer's space; the node must have a parent.
 */
#include "common/layer_space.h"

#include "engine/scene/node.h"

namespace pc::game {

Vec2 inLayer(const Node* layer, const Node* node) {
    return layer->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace pc::game
