// LayerColor's quad: its content rectangle in its colour and displayed
// opacity, premultiplied, from the shared white texture.
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"

namespace pc {

void LayerColor::draw(Renderer& r, const Affine& transform, uint32_t) {
    if (r.isNull()) return;
    Size s = getContentSize();
    Color4B c = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        v[i] = Vertex{p.x, p.y, c, 0.5f, 0.5f};
    }
    DrawState state{TextureCache::shared().white().get(), BlendFunc::normal(), nullptr, nullptr};
    r.drawQuad(state, v, getGlobalZOrder());
}

}  // namespace pc
