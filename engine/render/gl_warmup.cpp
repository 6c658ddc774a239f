// Warm-up: a driver builds the pipeline for a program the first time it is
// drawn with a given blending and stencil test; on a software rasteriser that
// costs tens of milliseconds, which would land in the first frame of whichever
// screen first needs it. So the renderer draws one transparent pixel with
// each setting it will use, a few a frame while the splash plays, where the
// stall costs nothing a child sees.
#include <chrono>

#include "engine/render/gl.h"
#include "engine/render/gl_queue.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace pc {
namespace {

struct WarmSetting {
    enum Prog { Sprite, Plain, Multi, PlainMulti, AlphaTest } prog;
    int sizeClass;
    bool blend;
    BlendFunc func;
    bool stencil;
};

// What the batches use: the four sprite programs for each texture size
// class, with blending (normal, additive) and without (opaque pictures),
// inside and outside a clip, and the alpha-tested stencil pass. The most
// used come first.
std::vector<WarmSetting> settings() {
    std::vector<WarmSetting> out;
    for (bool stencil : {false, true})
        for (auto p : {WarmSetting::Plain, WarmSetting::Sprite, WarmSetting::PlainMulti, WarmSetting::Multi})
            for (int c = 0; c < Texture::kSizeClasses; ++c) {
                out.push_back({p, c, true, BlendFunc::normal(), stencil});
                out.push_back({p, c, false, BlendFunc::normal(), stencil});
                out.push_back({p, c, true, BlendFunc::additive(), stencil});
            }
    for (int c = 0; c < Texture::kSizeClasses; ++c)
        out.push_back({WarmSetting::AlphaTest, c, true, BlendFunc::normal(), true});
    return out;
}

}  // namespace

bool GLRenderer::warmUp(double budgetSeconds) {
    static const std::vector<WarmSetting> kSettings = settings();
    if (warmed_ >= kSettings.size()) return true;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    ProgramCache& programs = ProgramCache::shared();
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glViewport(0, 0, viewW_, viewH_);
    do {
        const WarmSetting& w = kSettings[warmed_++];
        Program* p = nullptr;
        switch (w.prog) {
            case WarmSetting::Sprite: p = programs.sprite(); break;
            case WarmSetting::Plain: p = programs.plainSprite(); break;
            case WarmSetting::Multi: p = programs.multiSprite(); break;
            case WarmSetting::PlainMulti: p = programs.plainMultiSprite(); break;
            case WarmSetting::AlphaTest: p = programs.alphaTest(); break;
        }
        bool multi = w.prog == WarmSetting::Multi || w.prog == WarmSetting::PlainMulti;
        if (p && p->ready()) exec_->warm(p, multi ? 2 : 1, w.sizeClass, w.blend, w.func, w.stencil);
    } while (warmed_ < kSettings.size() &&
             std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds);
    return warmed_ >= kSettings.size();
}

void GLRenderer::Exec::warm(Program* program, int textures, int sizeClass, bool blend, BlendFunc func,
                            bool stencil) {
    flush();
    GLuint white = TextureCache::shared().whiteOfClass(sizeClass)->glName();
    if (!white) return;
    mvp_ = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    // One pixel-sized quad in the corner, fully transparent.
    Vertex v[4];
    const float d = 0.002f;
    v[0].x = -1, v[0].y = -1;
    v[1].x = -1 + d, v[1].y = -1;
    v[2].x = -1, v[2].y = -1 + d;
    v[3].x = -1 + d, v[3].y = -1 + d;
    for (Vertex& x : v) x.color = {0, 0, 0, 0};
    for (int i = 0; i < textures; ++i) texs_[i] = white;
    ntex_ = textures;
    class_ = sizeClass;
    prog_ = program;
    plain_ = false;  // draw with exactly this program
    state_ = nullptr;
    stateKey_ = 0;
    blend_ = func;
    bv_.assign(v, v + 4);
    bi_ = {0, 1, 2, 2, 1, 3};
    bs_.assign(4, 0.f);
    white_ = opaque_ = false;
    if (program == ProgramCache::shared().alphaTest()) threshold_ = 0.5f;
    if (stencil) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 1);
        glStencilMask(0);
    }
    blendOn_ = !blend;  // make setBlending() act
    glEnable(GL_BLEND);
    setBlending(blend);
    flushWith(program);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    blendOn_ = true;
    threshold_ = 1;
}

}  // namespace pc
