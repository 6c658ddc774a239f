// Skeleton animation per frame: 50 puppy-sized instances (40 bones, 60 slots)
// advanced by one frame and drawn through the GL renderer on an offscreen
// context. Goal: under 4 ms per frame (animate and draw), one core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/skeleton/skeleton_animation.h"

namespace pc {
namespace {

constexpr int kInstances = 50;
constexpr int kBones = 40;
constexpr int kSlots = 60;
constexpr float kFrame = 1.f / 60.f;

// "b12" and the like (built by appending: GCC 12 warns falsely on "b" + string).
std::string id(const char* prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

// A tree of 40 bones (a backbone with legs, ears and a tail hanging off it),
// 60 slots of 48 x 48 pictures and a looping 1.5 s animation that turns and
// moves every bone and fades one slot.
std::string puppyJson() {
    using nlohmann::json;
    json bones = json::array({{{"name", "b0"}}});
    for (int i = 1; i < kBones; ++i)
        bones.push_back({{"name", id("b", i)}, {"parent", id("b", (i - 1) / 2)},
                         {"x", 12 + i % 5}, {"y", 4 * (i % 3)}, {"rotation", 7 * i % 40}});
    json slots = json::array();
    for (int i = 0; i < kSlots; ++i) {
        std::string n = id("s", i % 50);  // some names shared, as on the puppy
        slots.push_back({{"name", n}, {"bone", id("b", i % kBones)}, {"attachment", "a"},
                         {"attachments", {{{"name", "a"}, {"region", id("r", i)}, {"x", 6},
                                           {"rotation", i % 30}, {"width", 48}, {"height", 48}}}}});
    }
    json timelines = json::object();
    for (int i = 0; i < kBones; ++i)
        timelines[id("b", i)] = {
            {"rotate", {{{"time", 0}, {"value", 0}}, {{"time", 0.75}, {"value", 10 + i}}, {{"time", 1.5}, {"value", 0}}}},
            {"translate", {{{"time", 0}}, {{"time", 0.5}, {"x", 2}, {"y", 3}, {"curve", "stepped"}}, {{"time", 1.5}}}}};
    json anim = {{"bones", timelines},
                 {"slots", {{"s3", {{"color", {{{"time", 0}, {"color", "ffffffff"}}, {{"time", 1.5}, {"color", "ffffff80"}}}}}}}}};
    return json{{"bones", bones}, {"slots", slots}, {"animations", {{"Normal", anim}}}}.dump();
}

std::string puppyAtlas() {
    std::string s = "page bench_puppy.png 512 512\n";
    char line[64];
    for (int i = 0; i < kSlots; ++i) {
        std::snprintf(line, sizeof line, "region r%d %d %d 48 48\n", i, i % 10 * 50, i / 10 * 50);
        s += line;
    }
    return s;
}

// Writes the files once into a temporary asset folder.
void writeAssets() {
    static bool done = false;
    if (done) return;
    done = true;
    auto dir = std::filesystem::temp_directory_path() / "pc_skeleton_bench";
    std::filesystem::create_directories(dir);
    Files::setAssetRoots({dir.string()});
    Files::writeAtomic((dir / "bench_puppy.json").string(), puppyJson());
    Files::writeAtomic((dir / "bench_puppy.atlas").string(), puppyAtlas());
    Image page;
    page.width = page.height = 512;
    page.rgba.assign(512 * 512 * 4, 200);
    std::string reason;
    saveImagePng((dir / "bench_puppy.png").string(), page, reason);
}

std::vector<Ptr<SkeletonAnimation>> makePuppies() {
    writeAssets();
    std::vector<Ptr<SkeletonAnimation>> out;
    for (int i = 0; i < kInstances; ++i) {
        auto sk = SkeletonAnimation::createWithFiles("bench_puppy.json", "bench_puppy.atlas");
        sk->setPosition(80.f + i % 7 * 100.f, 100.f + i / 7 * 120.f);
        sk->setScale(0.4f);
        sk->setAnimation(0, "Normal", true);
        sk->update(i * 0.03f);  // out of phase
        out.push_back(sk);
    }
    return out;
}

void BM_AnimateOnly(benchmark::State& state) {
    auto puppies = makePuppies();
    for (auto _ : state)
        for (auto& p : puppies) p->update(kFrame);
    state.SetLabel("50 skeletons, 40 bones, 60 slots");
}
BENCHMARK(BM_AnimateOnly)->Unit(benchmark::kMillisecond);

// The skeleton's own share of the draw: building and handing over the quads.
class CountingRenderer : public Renderer {
public:
    void beginFrame(Color4F) override {}
    void endFrame() override {}
    void drawTriangles(const DrawState&, const Vertex*, uint32_t nv, const uint16_t*, uint32_t, float) override {
        vertices += nv;
    }
    uint64_t vertices = 0;
};

void BM_AnimateAndBuildQuads(benchmark::State& state) {
    auto puppies = makePuppies();
    CountingRenderer r;
    for (auto _ : state)
        for (auto& p : puppies) {
            p->update(kFrame);
            p->draw(r, p->getNodeToParentTransform(), 0);
        }
    benchmark::DoNotOptimize(r.vertices);
}
BENCHMARK(BM_AnimateAndBuildQuads)->Unit(benchmark::kMillisecond);

// Frames on the offscreen context (Mesa's software rasteriser here, so the
// figure includes filling the pixels on the CPU). range(0) = instances
// drawn: 0 gives the cost of an empty frame for comparison.
void BM_AnimateAndDraw(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GLContext ctx;
    if (!ctx.create(768, 1024, false)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    GLRenderer renderer;
    renderer.setDesignSize({768, 1024});
    renderer.setViewportSize(768, 1024);
    auto puppies = makePuppies();
    puppies.resize(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 1});
        for (auto& p : puppies) {
            p->update(kFrame);
            p->draw(renderer, p->getNodeToParentTransform(), 0);
        }
        renderer.endFrame();
        glFinish();  // count the GPU's part of the frame too
    }
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.SetLabel(ctx.versionString());
}
BENCHMARK(BM_AnimateAndDraw)->Arg(0)->Arg(kInstances)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pc

BENCHMARK_MAIN();
