// The frame's draw: the running scene, or during a transition both scenes.
// Cross-fade: the outgoing scene, then the incoming one over it at the
// transition's progress. Fade: the outgoing scene under a colour that
// thickens for the first half, then the incoming one under a colour that
// thins for the second. Opacities are applied by the renderer, so the
// nodes' own opacity (what the game and the dump see) is untouched.
#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/stage.h"

namespace pc {
namespace {

void drawVeil(Renderer& r, Size design, Color3B color, float alpha) {
    auto a = static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255 + 0.5f);
    if (a == 0) return;
    Color4B c = premultipliedColor(color, a);
    Vertex v[4] = {{0, 0, c, 0.5f, 0.5f},
                   {design.width, 0, c, 0.5f, 0.5f},
                   {0, design.height, c, 0.5f, 0.5f},
                   {design.width, design.height, c, 0.5f, 0.5f}};
    DrawState s{TextureCache::shared().white().get(), BlendFunc::normal(), nullptr, nullptr};
    // Above everything the scene queued, whatever its global z.
    r.drawQuad(s, v, 3.0e38f);
}

void drawScene(Renderer& r, Scene* s, float opacity) {
    if (!s || opacity <= 0) return;
    r.setOpacityScale(opacity);
    r.pushGroup(0);
    s->visit(r, Affine::identity(), 0);
    r.popGroup();
    r.setOpacityScale(1);
}

}  // namespace

namespace {
// GL time a frame may spend readying the driver and uploading preloaded
// pictures (each does at least one step a frame).
constexpr double kPreloadBudget = 0.004;
}  // namespace

void Stage::draw() {
    if (!renderer_) return;
    Renderer& r = *renderer_;
    if (!r.isNull()) {
        r.warmUp(kPreloadBudget);
        TextureCache::shared().stepPreload(kPreloadBudget);
    }
    r.setDesignSize(view_.getDesignSize());
    r.beginFrame(Color4F{0, 0, 0, 1});
    if (transition_.active) {
        float p = transition_.progress();
        Scene* out = transition_.outgoing.get();
        Scene* in = transition_.incoming.get();
        if (transition_.spec.kind == TransitionKind::Fade) {
            // Each half in its own group so the veil covers only its scene.
            Scene* shown = p < 0.5f ? out : in;
            float veil = p < 0.5f ? p * 2 : (1 - p) * 2;
            r.pushGroup(0);
            drawScene(r, shown, 1);
            drawVeil(r, view_.getDesignSize(), transition_.spec.color, veil);
            r.popGroup();
        } else {
            drawScene(r, out, 1);
            drawScene(r, in, p);
        }
    } else if (Scene* s = getRunningScene()) {
        s->visit(r, Affine::identity(), 0);
    }
    r.endFrame();
    if (onAfterDraw) onAfterDraw();
}

}  // namespace pc
