// Layer: a full-screen container. Content size = the design size, anchor
// (0.5, 0.5) as its scale and rotation pivot; the anchor is ignored for
// positioning, so a layer at (0, 0) covers the design space. Opacity and
// colour cascade to its children.
#pragma once

#include "engine/scene/node.h"

namespace pc {

class Layer : public Node {
public:
    static Ptr<Layer> create();
    Layer();
    std::string typeName() const override { return "Layer"; }
    // Screens override this with their class name (dump, expect-scene).
    virtual std::string className() const { return "Layer"; }
};

// A layer filled with one colour (drawn as a quad).
class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(Color4B color);
    explicit LayerColor(Color4B color);
    std::string typeName() const override { return "LayerColor"; }
    std::string className() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& transform, uint32_t flags) override;
};

}  // namespace pc
