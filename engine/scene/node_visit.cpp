// Draw traversal: children of negative z, the node, then the rest, each
// subtree with its parent's transform. Global z is applied by the renderer,
// which sorts what was queued by global z, stably.
#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace pc {

void Node::visit(Renderer& r, const Affine& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    sortChildren();
    Affine world = parentTransform * getNodeToParentTransform();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(r, world, parentFlags);
    draw(r, world, parentFlags);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world, parentFlags);
}

void Node::draw(Renderer&, const Affine&, uint32_t) {}

// Hidden nodes are included: a listener's priority does not depend on
// whether its node is drawn this frame.
void Node::collectDrawOrderInto(std::vector<std::pair<float, Node*>>& out) {
    sortChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->collectDrawOrderInto(out);
    out.emplace_back(globalZ_, this);
    for (; i < children_.size(); ++i) children_[i]->collectDrawOrderInto(out);
}

void Node::collectDrawOrder(std::vector<Node*>& out) {
    // Touch dispatch calls this on every touch-began: reuse the buffer, and
    // sort only when some node is lifted by a global z.
    thread_local std::vector<std::pair<float, Node*>> tmp;
    tmp.clear();
    collectDrawOrderInto(tmp);
    bool lifted = std::any_of(tmp.begin(), tmp.end(), [&](const auto& p) { return p.first != tmp.front().first; });
    if (lifted)
        std::stable_sort(tmp.begin(), tmp.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(out.size() + tmp.size());
    for (auto& p : tmp) out.push_back(p.second);
}

}  // namespace pc
