// Internal to the GL renderer: the queued commands of one surface and the
// submission engine that batches them. Not for use outside engine/render.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/gl_renderer.h"
#include "engine/render/program.h"

namespace pc {

struct RenderCmd {
    enum class Kind : uint8_t { Tris, Custom, Group, ClipBegin, StencilEnd, ClipEnd, ColorMask, Clear };
    Kind kind = Kind::Tris;
    float z = 0;
    DrawState state;
    uint32_t v0 = 0, nv = 0, i0 = 0, ni = 0;
    uint32_t ref = 0;     // custom function or group index
    Color4F value;        // clear colour; colour mask (0/1); clip: r = inverted, a = threshold
};

struct GLRenderer::Queue {
    std::vector<std::vector<RenderCmd>> groups{1};  // [0] is the root
    std::vector<uint32_t> open{0};                  // groups being filled
    std::vector<Vertex> verts;
    std::vector<uint16_t> indices;
    std::vector<std::function<void()>> fns;
    bool isTarget = false;
    TargetSurface surface;

    std::vector<RenderCmd>& current() { return groups[open.back()]; }
    void reset() {
        groups.resize(1);
        groups[0].clear();
        open.assign(1, 0);
        verts.clear();
        indices.clear();
        fns.clear();
    }
};

struct GLRenderer::Exec {
    Exec();
    ~Exec();
    // Submits every command of q to the bound surface whose design extent
    // is `space`; returns the number of draw calls.
    uint32_t run(Queue& q, Size space);
    // Draws one transparent pixel with this program, blending and stencil
    // test, so the driver builds that pipeline now rather than mid-game.
    void warm(Program* program, int textures, int sizeClass, bool blend, BlendFunc func, bool stencil);

private:
    void runGroup(Queue& q, uint32_t g);
    void add(const Queue& q, const RenderCmd& c);
    void append(const Queue& q, const RenderCmd& c, float slot);
    // The batch's texture unit for `tex`, taking a free one when the batch
    // may hold several; -1 when it must start a new batch.
    int slotFor(uint32_t tex, int sizeClass, bool plain);
    void flush();
    // Draws the batch with this program (blending already set) and empties it.
    void flushWith(Program* p);
    void bindBatchTextures(Program* p);
    Program* batchProgram();
    void setBlending(bool on);
    void fullQuad();
    void clipBegin(bool inverted, float threshold);
    void stencilEnd();
    void clipEnd();

    struct Clip {
        bool active;
    };
    uint32_t vbo_ = 0, ibo_ = 0, slotVbo_ = 0;
    std::vector<Vertex> bv_;
    std::vector<uint16_t> bi_;
    std::vector<float> bs_;  // per vertex: its texture's unit in the batch
    // Textures of the batch by unit; a batch of the standard program with no
    // state of its own may hold up to units_, any other just one.
    uint32_t texs_[8] = {};
    int ntex_ = 0;
    int units_ = 1;
    int class_ = 0;  // the size class every texture of the batch shares
    bool plain_ = false;
    bool white_ = true;    // every vertex opaque white: the colour can be skipped
    bool opaque_ = true;   // every vertex and texture opaque: blending can be off
    bool blendOn_ = true;
    float lastSlot_ = 0;
    BlendFunc blend_;
    Program* prog_ = nullptr;
    ProgramState* state_ = nullptr;
    uint64_t stateKey_ = 0;
    DrawState last_;  // the state of the last draw added, when it may be merged blindly
    Mat4f mvp_{};
    Size space_;
    std::vector<Clip> clips_;
    int depth_ = 0;            // active stencil layers
    bool inStencil_ = false;
    float threshold_ = 1;
    uint32_t drawCalls_ = 0;
    bool warnedDepth_ = false;
};

}  // namespace pc
