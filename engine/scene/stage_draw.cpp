#include "engine/render/renderer.h"
#include "engine/scene/stage.h"

namespace pc {

void Stage::draw() {
    if (!renderer_) return;
    renderer_->beginFrame(Color4F{0, 0, 0, 1});
    const Affine identity;
    if (transition_.active) {
        if (transition_.outgoing) transition_.outgoing->visit(*renderer_, identity, 0);
        if (transition_.incoming) transition_.incoming->visit(*renderer_, identity, 0);
    } else if (Scene* s = getRunningScene()) {
        s->visit(*renderer_, identity, 0);
    }
    renderer_->endFrame();
    if (onAfterDraw) onAfterDraw();
}

}  // namespace pc
