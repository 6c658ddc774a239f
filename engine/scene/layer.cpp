/*
 * Sets up layers that fill the design space and pass opacity and colour on to their children;
 * LayerColor splits its RGBA value into node colour and opacity.
 */
#include "engine/scene/layer.h"

#include "engine/scene/stage.h"

namespace pc {

Ptr<Layer> Layer::create() { return createNode<Layer>(); }

Layer::Layer() {
    setContentSize(designSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Ptr<LayerColor> LayerColor::create(Color4B color) { return createNode<LayerColor>(color); }

LayerColor::LayerColor(Color4B color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

}  // namespace pc
