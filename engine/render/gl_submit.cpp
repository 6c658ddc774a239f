// Submission: sorts each group by global z, merges runs of equal draw state
// into one draw call, and carries out clip, colour-mask and clear steps.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_queue.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace pc {
namespace {
constexpr size_t kMaxBatchVertices = 65535;  // 16-bit indices

bool isMarker(RenderCmd::Kind k) {
    return k != RenderCmd::Kind::Tris && k != RenderCmd::Kind::Custom && k != RenderCmd::Kind::Group;
}
}  // namespace

GLRenderer::Exec::Exec() {
    GLuint b[3] = {0, 0, 0};
    glGenBuffers(3, b);
    vbo_ = b[0];
    ibo_ = b[1];
    slotVbo_ = b[2];
}

GLRenderer::Exec::~Exec() {
    if (!GLContext::anyCurrent()) return;  // the buffers died with their context
    GLuint b[3] = {vbo_, ibo_, slotVbo_};
    glDeleteBuffers(3, b);
}

// Texture units a batch may spread over: the driver's, up to the shader's.
static int batchUnits() {
    if (!ProgramCache::shared().multiSprite()->ready()) return 1;
    GLint n = 1;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &n);
    return std::clamp(static_cast<int>(n), 1, shaders::kBatchUnits);
}

uint32_t GLRenderer::Exec::run(Queue& q, Size space) {
    space_ = space;
    float w = space.width > 0 ? space.width : 1, h = space.height > 0 ? space.height : 1;
    mvp_ = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    drawCalls_ = 0;
    prog_ = nullptr;
    units_ = batchUnits();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blendOn_ = true;
    runGroup(q, 0);
    flush();
    // Whatever the queue left open is closed, so the next surface starts clean.
    while (!clips_.empty()) clipEnd();
    inStencil_ = false;
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return drawCalls_;
}

void GLRenderer::Exec::runGroup(Queue& q, uint32_t g) {
    std::vector<RenderCmd> cmds = std::move(q.groups[g]);
    auto byZ = [](const RenderCmd& a, const RenderCmd& b) { return a.z < b.z; };
    // Steps like a clip begin act where they were queued, so a group that
    // holds them keeps its order.
    bool hasMarkers = std::any_of(cmds.begin(), cmds.end(), [](const RenderCmd& c) { return isMarker(c.kind); });
    if (!hasMarkers && !std::is_sorted(cmds.begin(), cmds.end(), byZ)) std::stable_sort(cmds.begin(), cmds.end(), byZ);
    for (const RenderCmd& c : cmds) {
        switch (c.kind) {
            case RenderCmd::Kind::Tris: add(q, c); break;
            case RenderCmd::Kind::Custom:
                flush();
                if (q.fns[c.ref]) q.fns[c.ref]();
                prog_ = nullptr;
                glEnable(GL_BLEND);
                blendOn_ = true;
                break;
            case RenderCmd::Kind::Group: runGroup(q, c.ref); break;
            case RenderCmd::Kind::ClipBegin: clipBegin(c.value.r > 0.5f, c.value.a); break;
            case RenderCmd::Kind::StencilEnd: stencilEnd(); break;
            case RenderCmd::Kind::ClipEnd: clipEnd(); break;
            case RenderCmd::Kind::ColorMask:
                flush();
                glColorMask(c.value.r > 0.5f, c.value.g > 0.5f, c.value.b > 0.5f, c.value.a > 0.5f);
                break;
            case RenderCmd::Kind::Clear: {
                flush();
                GLboolean mask[4];
                glGetBooleanv(GL_COLOR_WRITEMASK, mask);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClearColor(c.value.r, c.value.g, c.value.b, c.value.a);
                glClear(GL_COLOR_BUFFER_BIT);
                glColorMask(mask[0], mask[1], mask[2], mask[3]);
                break;
            }
        }
    }
}

void GLRenderer::Exec::append(const Queue& q, const RenderCmd& c, float slot) {
    auto base = static_cast<uint16_t>(bv_.size());
    bv_.insert(bv_.end(), q.verts.begin() + c.v0, q.verts.begin() + c.v0 + c.nv);
    bs_.insert(bs_.end(), c.nv, slot);
    for (uint32_t i = 0; i < c.nv; ++i) {
        const Color4B& k = q.verts[c.v0 + i].color;
        white_ = white_ && k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255;
        opaque_ = opaque_ && k.a == 255;
    }
    const uint16_t* src = q.indices.data() + c.i0;
    for (uint32_t i = 0; i < c.ni; ++i) bi_.push_back(static_cast<uint16_t>(base + src[i]));
}

void GLRenderer::Exec::add(const Queue& q, const RenderCmd& c) {
    // The common case: the same state as the draw before, already resolved.
    const DrawState& s = c.state;
    if (!bi_.empty() && s.texture == last_.texture && s.program == last_.program && s.state == last_.state &&
        s.blend == last_.blend && bv_.size() + c.nv <= kMaxBatchVertices) {
        append(q, c, lastSlot_);
        return;
    }
    ProgramCache& programs = ProgramCache::shared();
    Program* prog = c.state.program ? c.state.program : programs.sprite();
    ProgramState* state = c.state.state;
    if (inStencil_ && threshold_ < 1) {
        prog = programs.alphaTest();
        state = nullptr;
    }
    if (!prog->ready()) {
        // Logged when it failed to build; drawn the standard way instead.
        prog = programs.sprite();
        state = nullptr;
        if (!prog->ready()) return;
    }
    if (state && state->program() != prog) state = nullptr;
    uint32_t tex = c.state.texture->glName();
    if (!tex) return;
    uint64_t key = state ? state->batchKey() : 0;
    bool plain = prog == programs.sprite() && !state;
    bool same = !bi_.empty() && c.state.blend == blend_ && prog == prog_ && key == stateKey_ &&
                bv_.size() + c.nv <= kMaxBatchVertices;
    const int sizeClass = c.state.texture->sizeClass();
    int slot = same ? slotFor(tex, sizeClass, plain) : -1;
    if (slot >= 0) opaque_ = opaque_ && c.state.texture->opaque();
    if (slot < 0) {
        flush();
        texs_[0] = tex;
        ntex_ = 1;
        class_ = sizeClass;
        slot = 0;
        opaque_ = c.state.texture->opaque();
        plain_ = plain;
        blend_ = c.state.blend;
        prog_ = prog;
        state_ = state;
        stateKey_ = key;
    }
    // Only plain draws take the shortcut next time: stencil passes swap the program.
    last_ = inStencil_ ? DrawState{} : s;
    lastSlot_ = static_cast<float>(slot);
    append(q, c, lastSlot_);
}

int GLRenderer::Exec::slotFor(uint32_t tex, int sizeClass, bool plain) {
    for (int i = 0; i < ntex_; ++i)
        if (texs_[i] == tex) return i;
    if (!plain || !plain_ || ntex_ >= units_ || sizeClass != class_) return -1;
    texs_[ntex_] = tex;
    return ntex_++;
}

// One texture: unit 0 under the batch's own program. Several: the
// multi-texture sprite program with one unit each.
void GLRenderer::Exec::bindBatchTextures(Program* p) {
    static const char* const kNames[shaders::kBatchUnits] = {"u_tex0", "u_tex1", "u_tex2", "u_tex3",
                                                             "u_tex4", "u_tex5", "u_tex6", "u_tex7"};
    if (ntex_ <= 1) {
        glUniform1i(p->uniformLocation("u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texs_[0]);
        return;
    }
    // Units the batch does not use get a texture of its size class, so the
    // pipeline the driver picks depends on that class alone.
    GLuint spare = TextureCache::shared().whiteOfClass(class_)->glName();
    for (int i = units_ - 1; i >= 0; --i) {
        glUniform1i(p->uniformLocation(kNames[i]), i);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, i < ntex_ ? texs_[i] : spare);
    }
}

void GLRenderer::Exec::flush() {
    last_ = DrawState{};
    if (bi_.empty()) return;
    // Opaque pixels over anything give themselves: no need to read the target.
    setBlending(!(opaque_ && blend_ == BlendFunc::normal()));
    flushWith(batchProgram());
}

void GLRenderer::Exec::flushWith(Program* p) {
    const bool multi = ntex_ > 1;
    glUseProgram(p->glName());
    glUniformMatrix4fv(p->uniformLocation("u_mvp"), 1, GL_FALSE, mvp_.data());
    bindBatchTextures(p);
    if (p == ProgramCache::shared().alphaTest()) glUniform1f(p->uniformLocation("u_alphaThreshold"), threshold_);
    if (state_) {
        state_->runCallback();
        state_->apply();
    }
    glBlendFunc(blend_.src, blend_.dst);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bv_.size() * sizeof(Vertex)), bv_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bi_.size() * sizeof(uint16_t)), bi_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    if (multi) {
        glBindBuffer(GL_ARRAY_BUFFER, slotVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bs_.size() * sizeof(float)), bs_.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    } else {
        glDisableVertexAttribArray(3);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(bi_.size()), GL_UNSIGNED_SHORT, nullptr);
    if (multi) glActiveTexture(GL_TEXTURE0);
    ++drawCalls_;
    bv_.clear();
    bi_.clear();
    bs_.clear();
    ntex_ = 0;
    white_ = opaque_ = true;
}

// The cheapest program that draws the batch's pixels: the standard sprite
// without the vertex colour when every vertex is opaque white, over several
// texture units when the batch holds several textures.
Program* GLRenderer::Exec::batchProgram() {
    ProgramCache& programs = ProgramCache::shared();
    if (!plain_) return prog_;
    const bool multi = ntex_ > 1;
    Program* plainOne = white_ ? programs.plainSprite() : nullptr;
    Program* plainMany = white_ ? programs.plainMultiSprite() : nullptr;
    Program* p = multi ? (plainMany ? plainMany : programs.multiSprite()) : (plainOne ? plainOne : prog_);
    if (p->ready()) return p;
    return multi ? programs.multiSprite() : prog_;
}

void GLRenderer::Exec::setBlending(bool on) {
    if (on == blendOn_) return;
    if (on) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    blendOn_ = on;
}

// A quad over the whole surface, drawn at once (stencil layer resets).
void GLRenderer::Exec::fullQuad() {
    flush();
    Texture* white = TextureCache::shared().white().get();
    Program* prog = ProgramCache::shared().sprite();
    if (!prog->ready() || !white->glName()) return;
    float w = space_.width, h = space_.height;
    Vertex v[4];
    v[0].x = 0, v[0].y = 0;
    v[1].x = w, v[1].y = 0;
    v[2].x = 0, v[2].y = h;
    v[3].x = w, v[3].y = h;
    texs_[0] = white->glName();
    ntex_ = 1;
    class_ = 0;
    blend_ = BlendFunc::normal();
    prog_ = prog;
    plain_ = true;
    state_ = nullptr;
    stateKey_ = 0;
    bv_.assign(v, v + 4);
    bi_ = {0, 1, 2, 2, 1, 3};
    bs_.assign(4, 0.f);
    flush();
}

// One stencil bit per nesting level. A layer's bit is first reset over the
// whole surface (1 when inverted), then the stencil's pixels flip it; the
// clipped content draws where this bit and every outer one are set.
void GLRenderer::Exec::clipBegin(bool inverted, float threshold) {
    flush();
    if (depth_ >= 8) {
        if (!warnedDepth_) PC_LOGW("renderer: clipping nested deeper than 8 levels is drawn unclipped");
        warnedDepth_ = true;
        clips_.push_back({false});
        inStencil_ = false;
        return;
    }
    GLuint layer = 1u << depth_;
    clips_.push_back({true});
    ++depth_;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(layer);
    glStencilFunc(GL_NEVER, static_cast<GLint>(layer), layer);
    glStencilOp(inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    fullQuad();
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    inStencil_ = true;
    threshold_ = threshold;
}

void GLRenderer::Exec::stencilEnd() {
    flush();
    inStencil_ = false;
    if (clips_.empty() || !clips_.back().active) return;
    GLuint le = (1u << depth_) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(le), le);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::Exec::clipEnd() {
    flush();
    inStencil_ = false;
    if (clips_.empty()) return;
    bool active = clips_.back().active;
    clips_.pop_back();
    if (!active) return;
    --depth_;
    if (depth_ == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    GLuint le = (1u << depth_) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(le), le);
}

}  // namespace pc
