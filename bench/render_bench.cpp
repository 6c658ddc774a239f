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

#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {

constexpr int kTargetW = 768, kTargetH = 1024;
constexpr int kAtlas = 256, kCell = 64;  // a 4 x 4 atlas of 64 x 64 pictures

// Straight-alpha atlas: each cell a soft-edged disc of its own colour.
Image makeAtlas() {
    Image img;
    img.width = img.height = kAtlas;
    img.rgba.resize(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            int cell = (y / kCell) * 4 + x / kCell;
            float dx = x % kCell - 31.5f, dy = y % kCell - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<uint8_t>(60 + cell * 12);
            p[1] = static_cast<uint8_t>(255 - cell * 10);
            p[2] = static_cast<uint8_t>(cell * 16);
            p[3] = static_cast<uint8_t>(std::clamp((32 - d) * 16.f, 0.f, 200.f));
        }
    return img;
}

struct Placement {
    int cell;
    float x, y, angle;
};

// Rates of the last run of each renderer, by drawn sprite size.
std::map<int, double> g_ours, g_sdl;

std::vector<Placement> placements(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, kTargetW), py(0, kTargetH), ang(0, 360);
    std::vector<Placement> out(n);
    for (auto& p : out) p = {static_cast<int>(rng() % 16), px(rng), py(rng), ang(rng)};
    return out;
}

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
        stage->setRenderer(renderer.get());
        Image img = makeAtlas();
        premultiply(img);
        atlas = Texture::createFromImage(std::move(img), "atlas");
    }
};

World& world() {
    static World w;
    return w;
}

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
        Rect r(static_cast<float>((p.cell % 4) * kCell), static_cast<float>((p.cell / 4) * kCell), kCell, kCell);
        Ptr<Sprite> s = Sprite::createWithSpriteFrame(SpriteFrame::create(w.atlas, r));
        s->setPosition(p.x, p.y);
        s->setRotation(p.angle);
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
        benchmark::DoNotOptimize(rt->readPixel(0, 0));  // waits for the GPU
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_ours[static_cast<int>(size)] = n * static_cast<double>(state.iterations()) / secs;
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
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
        if (win) SDL_DestroyWindow(win);
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) state.SetLabel(info.name);
    Image img = makeAtlas();  // straight alpha, as that renderer blends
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
            SDL_FRect dst{p.x - size / 2, (kTargetH - p.y) - size / 2, size, size};
            SDL_RenderCopyExF(r, tex, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_Rect one{0, 0, 1, 1};
        uint32_t px = 0;
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4);  // waits for the GPU
        benchmark::DoNotOptimize(px);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_sdl[static_cast<int>(size)] = n * static_cast<double>(state.iterations()) / secs;
    state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    w.context.makeCurrent();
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
    state.counters["draw_calls"] = w.renderer->lastDrawCalls();
    std::printf("draw calls per frame, 2000 sprites / 4 textures (%s): %u\n",
                interleaved ? "interleaved in one parent" : "one layer per texture", w.renderer->lastDrawCalls());
}

}  // namespace

// {sprites, drawn size in pixels}: 64 px is fill-bound on a software
// rasteriser, 16 px shows the per-sprite cost.
BENCHMARK(BM_OurRenderer)->Args({10000, 64})->Args({10000, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRenderer)->Args({10000, 64})->Args({10000, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCallsFor2000Sprites)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [size, ours] : g_ours)
        if (g_sdl.count(size) && g_sdl[size] > 0)
            std::printf("sprites per second at N = 10000, %d px: ours %.0f, SDL renderer %.0f, ratio %.2fx\n", size,
                        ours, g_sdl[size], ours / g_sdl[size]);
    benchmark::Shutdown();
    return 0;
}
