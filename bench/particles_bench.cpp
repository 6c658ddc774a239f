// Particle systems under load: one frame's simulation step and one frame's
// quad building for a full system of 10,000 particles (gravity and radial),
// and parsing a particle file. Goal: a full 10,000-particle step plus its
// quads well under 2 ms on one core, so a screen with several bursts keeps
// its 60 frames a second.
#include <benchmark/benchmark.h>

#include "engine/core/plist.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kParticles = pc::ParticleConfig::kMaxParticlesLimit;
constexpr float kFrame = 1.f / 60;

pc::ParticleConfig fullConfig(pc::EmitterMode mode) {
    pc::ParticleConfig c;
    c.mode = mode;
    c.maxParticles = kParticles;
    c.emissionRate = 1e6f;  // full on the first frame
    c.life = {1000, 0};
    c.angle = {90, 180};
    c.speed = {100, 50};
    c.gravity = {0, -50};
    c.radialAccel = {10, 5};
    c.tangentialAccel = {10, 5};
    c.startRadius = {100, 20};
    c.endRadius = {0, 0};
    c.rotatePerSecond = {90, 30};
    c.startSize = {16, 4};
    c.endSize = {4, 1};
    c.endSpin = {360, 90};
    return c;
}

void Step(benchmark::State& state) {
    pc::sharedRandom().seed(1);
    auto ps = pc::ParticleSystem::createWithConfig(fullConfig(static_cast<pc::EmitterMode>(state.range(0))));
    ps->update(kFrame);
    for (auto _ : state) ps->update(kFrame);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ps->getParticleCount()));
}
BENCHMARK(Step)->Arg(static_cast<int>(pc::EmitterMode::Gravity))->Arg(static_cast<int>(pc::EmitterMode::Radial))
    ->Unit(benchmark::kMicrosecond);

// A renderer that takes the queued triangles and drops them.
class DiscardRenderer : public pc::Renderer {
public:
    void beginFrame(pc::Color4F) override {}
    void endFrame() override {}
    void drawTriangles(const pc::DrawState&, const pc::Vertex* v, uint32_t, const uint16_t*, uint32_t,
                       float) override {
        benchmark::DoNotOptimize(v);
    }
};

void BuildQuads(benchmark::State& state) {
    pc::sharedRandom().seed(1);
    pc::ParticleConfig c = fullConfig(pc::EmitterMode::Gravity);
    auto ps = pc::ParticleSystem::createWithConfig(c);
    // Any texture will do: drawing is skipped without one.
    pc::Image img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    ps->setTexture(pc::Texture::createFromImage(img, "bench"));
    ps->update(kFrame);
    DiscardRenderer r;
    for (auto _ : state) ps->visit(r, pc::Affine::identity(), 0);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ps->getParticleCount()));
}
BENCHMARK(BuildQuads)->Unit(benchmark::kMicrosecond);

void ParseParticleFile(benchmark::State& state) {
    std::string xml = pc::writeParticleConfig(fullConfig(pc::EmitterMode::Gravity)).toXml();
    for (auto _ : state) {
        pc::PlistValue v = pc::PlistValue::parse(xml);
        pc::ParticleConfig c;
        std::string reason;
        benchmark::DoNotOptimize(pc::readParticleConfig(v, c, reason));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
}
BENCHMARK(ParseParticleFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
