// Sprite throughput of our renderer against SDL2's own 2D renderer, on the
// offscreen GL driver, in one process and one run: N rotated, alpha-blended
// sprites from one atlas into a 768 x 1024 target, same frames, positions
// and angles for both. Also the draw calls of a 2,000-sprite scene built
// from 4 textures. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <map>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {

// Every benchmark draws into a surface of this size, and the floor's clip-space conversion divides
// by it, so the rates compare only while they all share these two numbers.
constexpr int kTargetW = 768, kTargetH = 1024;
// Other code writes the grid as a literal 4 columns and 16 cells, so kAtlas / kCell has to stay 4
// unless those literals change too.
constexpr int kAtlas = 256, kCell = 64;  // a 4 x 4 atlas of 64 x 64 pictures

// Straight-alpha atlas: each cell a soft-edged disc of its own colour.
Image makeAtlas() {
    Image img;
    img.width = img.height = kAtlas;
    img.rgba.resize(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            int cell = (y / kCell) * 4 + x / kCell;
            // 31.5 is the middle of a 64-pixel cell, between pixels 31 and 32, which keeps the
            // disc symmetric.
            float dx = x % kCell - 31.5f, dy = y % kCell - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = img.pixel(x, y);
            // The factors keep all 16 cells within a byte: cell 15 gives 240, 105 and 240.
            p[0] = static_cast<uint8_t>(60 + cell * 12);
            p[1] = static_cast<uint8_t>(255 - cell * 10);
            p[2] = static_cast<uint8_t>(cell * 16);
            // Alpha is 200 up to 19.5 pixels from the centre, (32 - 19.5) * 16, then falls to 0 at
            // 32. The clamp matters in the corners, where d is about 44.5 and the product is
            // negative, which a cast to uint8_t cannot represent. Since even the middle stays
            // translucent, overlapping sprites really blend.
            p[3] = static_cast<uint8_t>(std::clamp((32 - d) * 16.f, 0.f, 200.f));
        }
    return img;
}

struct Placement {
    int cell;
    float x, y, angle;
};

// Rates of the last run of each renderer, by drawn sprite size.
std::map<int, double> g_ours, g_sdl, g_floor;

// The fixed seed makes every call with the same n return the same list, which is how the separate
// benchmarks get identical cells, positions and angles. The braces evaluate left to right, so the
// order of the random draws is fixed as well.
std::vector<Placement> placements(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, kTargetW), py(0, kTargetH), ang(0, 360);
    std::vector<Placement> out(n);
    for (auto& p : out) p = {static_cast<int>(rng() % 16), px(rng), py(rng), ang(rng)};
    return out;
}

// Members are destroyed in reverse order: the atlas, the stage and the renderer go before the
// context they were created under. Keep the context first. When ok is false the pointers stay
// null, so callers test ok before using anything else.
struct World {
    GLContext context;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<Stage> stage;
    Ptr<Texture> atlas;
    bool ok = false;

    World() {
        ok = context.create(kTargetW, kTargetH, false);
        if (!ok) return;
        renderer = std::make_unique<GLRenderer>();
        stage = std::make_unique<Stage>();
        // The stage gets a plain pointer; World keeps ownership, and the renderer outlives the
        // stage by member order.
        stage->setRenderer(renderer.get());
        Image img = makeAtlas();
        // Colours are multiplied by alpha before the upload, to match the GL_ONE,
        // GL_ONE_MINUS_SRC_ALPHA blending that the floor uses on this same texture.
        premultiply(img);
        atlas = Texture::createFromImage(std::move(img), "atlas");
    }
};

World& world() {
    // Built by the first benchmark that asks and then shared by the rest until the program exits;
    // a failed context is not tried again.
    static World w;
    return w;
}

// The node tree is built once, before the clock starts, so an iteration measures only traversing
// and drawing it, plus the wait for the result.
void BM_OurRenderer(benchmark::State& state) {
    World& w = world();
    if (!w.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    w.context.makeCurrent();
    const int n = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    Ptr<Node> root = Node::create();
    for (const Placement& p : placements(n)) {
        // Cell 6 is column 2, row 1, so its rectangle starts at (128, 64).
        Rect r(static_cast<float>((p.cell % 4) * kCell), static_cast<float>((p.cell / 4) * kCell), kCell, kCell);
        Ptr<Sprite> s = Sprite::createWithSpriteFrame(SpriteFrame::create(w.atlas, r));
        s->setPosition(p.x, p.y);
        s->setRotation(p.angle);
        // A drawn size of 64 gives scale 1 and a size of 16 gives 0.25; the source cell is 64
        // pixels either way.
        s->setScale(size / kCell);
        root->addChild(s);
    }
    Ptr<RenderTarget> rt = RenderTarget::create(kTargetW, kTargetH);
    state.SetLabel(w.context.versionString());
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(root.get());
        rt->end();
        // Without this read an iteration could end with draws still queued, and the time would
        // cover little more than submitting them.
        benchmark::DoNotOptimize(rt->readPixel(0, 0));  // waits for the GPU
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The library may call this function several times while it looks for a suitable iteration
    // count; each call overwrites the entry, so the longest, final run is what main prints.
    g_ours[static_cast<int>(size)] = n * static_cast<double>(state.iterations()) / secs;
    // This counter kind multiplies n by the iterations and divides by the elapsed time, giving
    // sprites per second from a per-frame count.
    state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SdlRenderer(benchmark::State& state) {
    World& w = world();
    if (!w.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, kTargetW, kTargetH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // A failed window also leaves r null, so the one test below covers both failures, and only a
    // window that exists is destroyed.
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
        if (win) SDL_DestroyWindow(win);
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) state.SetLabel(info.name);
    Image img = makeAtlas();  // straight alpha, as that renderer blends
    // The surface borrows img's pixels without copying them, so img must outlive it. The texture
    // made from it has its own copy, which is why the surface can be freed at once. The pitch is
    // 256 * 4 = 1024 bytes a row.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), kAtlas, kAtlas, 32, kAtlas * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    SDL_FreeSurface(surf);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // ours filters linearly too
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kTargetW, kTargetH);
    std::vector<Placement> ps = placements(n);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        for (const Placement& p : ps) {
            SDL_Rect src{(p.cell % 4) * kCell, (p.cell / 4) * kCell, kCell, kCell};
            // SDL places a rectangle by its top left corner with y growing downwards, while
            // placements hold centres with y growing upwards. With p.y = 1000 and size 64 the
            // centre lands at 24 and the top at -8. The angle needs no sign change, because SDL
            // also turns clockwise, and the null centre means the middle of dst.
            SDL_FRect dst{p.x - size / 2, (kTargetH - p.y) - size / 2, size, size};
            SDL_RenderCopyExF(r, tex, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_Rect one{0, 0, 1, 1};
        uint32_t px = 0;
        // SDL may batch copies, so this also flushes them; nothing is presented in the loop. The
        // pitch of 4 bytes is exactly the one pixel that px holds.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4);  // waits for the GPU
        benchmark::DoNotOptimize(px);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_sdl[static_cast<int>(size)] = n * static_cast<double>(state.iterations()) / secs;
    state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    // Textures go before the renderer that made them, and the renderer before its window.
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    // Creating the SDL renderer switched the current GL context, so World's is restored for
    // whatever runs next.
    w.context.makeCurrent();
}

// The floor: the same quads transformed once on the CPU, kept in a static
// buffer and drawn in one call with the simplest textured shader into the
// same size of surface. No renderer can hand the driver less work, so ours
// as a fraction of this is how close we come to what the driver can do.
GLuint compileFloorProgram() {
    // Positions arrive already in clip space, so the vertex stage has no matrix to apply.
    const char* vs = "attribute vec2 a_position; attribute vec2 a_texCoord; varying mediump vec2 v_uv;\n"
                     "void main() { gl_Position = vec4(a_position, 0.0, 1.0); v_uv = a_texCoord; }\n";
    const char* fs = "precision mediump float; varying mediump vec2 v_uv; uniform sampler2D u_texture;\n"
                     "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
    auto shader = [](GLenum kind, const char* src) {
        GLuint sh = glCreateShader(kind);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        return sh;
    };
    GLuint p = glCreateProgram();
    glAttachShader(p, shader(GL_VERTEX_SHADER, vs));
    glAttachShader(p, shader(GL_FRAGMENT_SHADER, fs));
    // Locations take effect only at link time, so both are bound before it; 0 and 1 are the
    // numbers the draw code passes to glVertexAttribPointer.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_texCoord");
    glLinkProgram(p);
    return p;
}

void BM_Floor(benchmark::State& state) {
    World& w = world();
    if (!w.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    w.context.makeCurrent();
    const int n = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    // One interleaved vertex of 16 bytes: the position at offset 0, the texture coordinates at
    // offset 8. The attribute pointers below depend on this layout.
    struct V {
        float x, y, u, v;
    };
    std::vector<V> verts;
    std::vector<uint16_t> idx;
    std::vector<uint32_t> idx32;
    for (const Placement& p : placements(n)) {
        // Cell 6 gives u from 0.5 to 0.75 and v from 0.25 to 0.5.
        float u0 = static_cast<float>((p.cell % 4) * kCell) / kAtlas, v0 = static_cast<float>((p.cell / 4) * kCell) / kAtlas;
        float u1 = u0 + static_cast<float>(kCell) / kAtlas, v1 = v0 + static_cast<float>(kCell) / kAtlas;
        // Placement angles are clockwise degrees, but the rotation below is counter-clockwise in a
        // y-up space, hence the minus sign.
        float a = -p.angle * 3.14159265f / 180, c = std::cos(a), s = std::sin(a), h = size / 2;
        // Bottom left, bottom right, top left, top right. The bottom corners take v1 because image
        // rows run downwards while y runs up.
        const float corner[4][4] = {{-h, -h, u0, v1}, {h, -h, u1, v1}, {-h, h, u0, v0}, {h, h, u1, v0}};
        auto base = static_cast<uint32_t>(verts.size());
        for (const auto& k : corner) {
            float x = p.x + k[0] * c - k[1] * s, y = p.y + k[0] * s + k[1] * c;
            // Maps target pixels to clip space: x = 0 becomes -1, 384 becomes 0 and 768 becomes 1.
            verts.push_back({x / kTargetW * 2 - 1, y / kTargetH * 2 - 1, k[2], k[3]});
        }
        // Two triangles share the diagonal between corners 1 and 2.
        for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) idx32.push_back(base + i);
    }
    GLuint prog = compileFloorProgram();
    GLuint bufs[2];
    glGenBuffers(2, bufs);
    glBindBuffer(GL_ARRAY_BUFFER, bufs[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V)), verts.data(), GL_STATIC_DRAW);
    // 10,000 quads need 40,000 vertices: more than 16-bit indices reach, so
    // draw in runs of 16,000 vertices (three calls for the whole set).
    constexpr uint32_t kRun = 16000;
    // Indices become relative to their run: 16003 turns into 3. This works because kRun is a
    // multiple of 4, so no quad straddles two runs.
    for (uint32_t i : idx32) idx.push_back(static_cast<uint16_t>(i % kRun));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufs[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint16_t)), idx.data(),
                 GL_STATIC_DRAW);
    Ptr<RenderTarget> rt = RenderTarget::create(kTargetW, kTargetH);
    GLuint tex = w.atlas->glName();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rt->beginWithClear(0, 0, 0, 0);
        // Run in the target's draw order, with its framebuffer bound.
        w.renderer->drawCustom(
            [&] {
                // All the state the draw needs is set again each frame rather than assumed to
                // survive the renderer's own work.
                glUseProgram(prog);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, tex);
                glUniform1i(glGetUniformLocation(prog, "u_texture"), 0);
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // glVertexAttribPointer records the array buffer bound when it is called, so this
                // binding has to come before the loop.
                glBindBuffer(GL_ARRAY_BUFFER, bufs[0]);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufs[1]);
                glEnableVertexAttribArray(0);
                glEnableVertexAttribArray(1);
                // The shader reads only attributes 0 and 1, so an array left enabled at 2 must not
                // be fetched.
                glDisableVertexAttribArray(2);
                for (uint32_t first = 0; first < verts.size(); first += kRun) {
                    // Moving the attribute pointers to the run's first vertex undoes the modulo on
                    // the indices. For the third run first is 32,000: the vertices start at byte
                    // 512,000, 2,000 quads remain, and their indices start at 48,000, or byte
                    // 96,000.
                    auto off = static_cast<uintptr_t>(first) * sizeof(V);
                    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(off));
                    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                                          reinterpret_cast<void*>(off + 2 * sizeof(float)));
                    uint32_t quads = std::min<uint32_t>(kRun, static_cast<uint32_t>(verts.size()) - first) / 4;
                    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(first / 4 * 6) * sizeof(uint16_t)));
                }
            },
            0);
        rt->end();
        benchmark::DoNotOptimize(rt->readPixel(0, 0));  // waits for the GPU
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_floor[static_cast<int>(size)] = n * static_cast<double>(state.iterations()) / secs;
    state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    glDeleteBuffers(2, bufs);
    glDeleteProgram(prog);
}

// 2,000 sprites from 4 textures, each texture's sprites under one layer
// node as a screen builds them; and the same sprites fully interleaved,
// where scene order forbids merging.
void BM_DrawCallsFor2000Sprites(benchmark::State& state) {
    World& w = world();
    if (!w.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    w.context.makeCurrent();
    const bool interleaved = state.range(0) != 0;
    std::vector<Ptr<Texture>> textures;
    for (int i = 0; i < 4; ++i) {
        Image img = makeAtlas();
        premultiply(img);
        // Four separate textures with equal pixels: what counts here is the change of texture, not
        // the picture.
        textures.push_back(Texture::createFromImage(std::move(img)));
    }
    Ptr<Scene> scene = Scene::create();
    std::vector<Ptr<Node>> layers;
    for (int i = 0; i < 4; ++i) {
        layers.push_back(Node::create());
        scene->addChild(layers.back());
    }
    std::vector<Placement> ps = placements(2000);
    for (size_t i = 0; i < ps.size(); ++i) {
        // Layered, sprites 0 to 499 use texture 0 and 1,500 to 1,999 use texture 3. Interleaved,
        // neighbours always differ in texture, and all of them go under the first layer while the
        // other three stay empty.
        int t = static_cast<int>(interleaved ? i % 4 : i / 500);
        Ptr<Sprite> s = Sprite::createWithTexture(textures[t]);
        s->setTextureRect(Rect(0, 0, kCell, kCell));
        s->setPosition(ps[i].x, ps[i].y);
        s->setRotation(ps[i].angle);
        (interleaved ? layers[0] : layers[t])->addChild(s);
    }
    for (auto _ : state) {
        w.renderer->beginFrame(Color4F{0, 0, 0, 1});
        scene->visit(*w.renderer, Affine::identity(), 0);
        w.renderer->endFrame();
        benchmark::DoNotOptimize(w.renderer->readPixel(0, 0));
    }
    // The scene does not change between frames, so the last frame's count stands for each of them.
    state.counters["draw_calls"] = w.renderer->lastDrawCalls();
    std::printf("draw calls per frame, 2000 sprites / 4 textures (%s): %u\n",
                interleaved ? "interleaved in one parent" : "one layer per texture", w.renderer->lastDrawCalls());
}

}  // namespace

// {sprites, drawn size in pixels}: 64 px is fill-bound on a software
// rasteriser, 16 px shows the per-sprite cost.
BENCHMARK(BM_OurRenderer)->Args({10000, 64})->Args({10000, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
// Sizes must match across the three benchmarks, since main pairs their rates by size. Real time is
// used so that waiting on the driver counts, not just this thread's CPU time.
BENCHMARK(BM_SdlRenderer)->Args({10000, 64})->Args({10000, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Args({10000, 64})->Args({10000, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
// The draw count is the result here, not the time, so three frames are enough; a fixed number also
// avoids trial runs that would repeat the printed line.
BENCHMARK(BM_DrawCallsFor2000Sprites)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [size, ours] : g_ours) {
        // A command-line filter can leave a benchmark out, so a ratio is printed only when both
        // rates exist. Testing count first also keeps operator[] from inserting an empty entry.
        if (g_sdl.count(size) && g_sdl[size] > 0)
            std::printf("sprites per second at N = 10000, %d px: ours %.0f, SDL renderer %.0f, ratio %.2fx\n", size,
                        ours, g_sdl[size], ours / g_sdl[size]);
        if (g_floor.count(size) && g_floor[size] > 0)
            std::printf("sprites per second at N = 10000, %d px: ours %.0f, floor %.0f, floor ratio %.2fx\n", size,
                        ours, g_floor[size], ours / g_floor[size]);
    }
    benchmark::Shutdown();
    return 0;
}
