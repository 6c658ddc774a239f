// ClippingNode: draws its children only where its stencil draws (or, when
// inverted, only where it does not).
//
// The stencil is any node subtree. It is not a child: it may also be drawn
// elsewhere in the scene, and is drawn here with the clipping node's
// transform times its own. Without an alpha threshold (the default, 1) every
// pixel the stencil covers counts; with one below 1, only stencil pixels
// whose alpha is above it. Clipping nodes nest (up to 8 levels, one stencil
// bit each). A stencil without a parent is entered and left with the
// clipping node, so its actions run.
#pragma once

#include "engine/scene/node.h"

namespace pc {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create();
    static Ptr<ClippingNode> create(const Ptr<Node>& stencil);

    void setStencil(const Ptr<Node>& stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    std::string typeName() const override { return "ClippingNode"; }
    void visit(Renderer& r, const Affine& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    bool ownsStencilLife() const;

    Ptr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace pc
