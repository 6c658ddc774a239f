// ClippingNode: its visit wraps stencil and children in clip steps; it carries a parentless stencil's life.
#include "engine/scene/clipping_node.h"

#include "engine/render/renderer.h"

namespace pc {

Ptr<ClippingNode> ClippingNode::create() { return createNode<ClippingNode>(); }

Ptr<ClippingNode> ClippingNode::create(const Ptr<Node>& stencil) {
    Ptr<ClippingNode> c = create();
    c->setStencil(stencil);
    return c;
}

bool ClippingNode::ownsStencilLife() const { return stencil_ && stencil_->getParent() == nullptr; }

void ClippingNode::setStencil(const Ptr<Node>& stencil) {
    if (stencil_ == stencil) return;
    if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (ownsStencilLife() && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLife() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencilLife()) stencil_->cleanup();
    Node::cleanup();
}

// The whole clip is one group at this node's global z, so what it clips
// cannot be sorted out of it.
void ClippingNode::visit(Renderer& r, const Affine& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // Nothing to clip with: an inverted clip shows everything, a plain
        // one shows nothing.
        if (inverted_) Node::visit(r, parentTransform, parentFlags);
        return;
    }
    Affine world = parentTransform * getNodeToParentTransform();
    r.pushGroup(getGlobalZOrder());
    r.beginClip(inverted_, alphaThreshold_);
    stencil_->visit(r, world, parentFlags);
    r.endStencil();
    Node::visit(r, parentTransform, parentFlags);
    r.endClip();
    r.popGroup();
}

}  // namespace pc
