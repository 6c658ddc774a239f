#include "engine/scene/layer.h"

namespace pc {

// Drawn by the batching renderer once it exists; logic-only runs draw nothing.
void LayerColor::draw(Renderer&, const Affine&, uint32_t) {}

}  // namespace pc
