// Frame time of the house while the child colours it: the whole
// House_Making scene (its nine hue-rotating wall and roof pieces shown, each
// drawn with its own uniform callback) stepped and drawn on the offscreen GL
// context, the hue slider's value changing every frame as a dragging finger
// would change it; and the same without drawing, for the scene's own cost.
// Goal: p99 frame under 4 ms on one core (taskset -c 0).
// Reports mean, p50, p99 and worst frame in ms (SDL's offscreen driver is
// chosen unless SDL_VIDEODRIVER says otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "activities/house/house_making.h"
#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/slider.h"

using namespace pc;

namespace {

constexpr int kWindowW = 576, kWindowH = 768;
constexpr float kHueMax = 6.2f;
constexpr int kSweep = 120;  // frames from one end of the slider to the other

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// range(0): 1 = drawn on the offscreen GL context, 0 = logic only.
void BM_HouseColouring(benchmark::State& state) {
    const bool drawing = state.range(0) != 0;
    Files::setAssetRoots({PC_BENCH_ASSETS});
    auto dir = std::filesystem::temp_directory_path() / "pc_house_bench";
    std::filesystem::create_directories(dir);
    Files::setDataDir(dir.string());
    pc::game::resetGlobals();
    Stage stage;
    stage.view().setFrameSize(Size(kWindowW, kWindowH));
    AudioEngine audio(AudioOutput::Silent);
    KeyValueStore store((dir / "store.json").string());
    ServiceBridge bridge;
    HeadlessPlatform platform(stage);
    if (drawing && !platform.openOffscreen(kWindowW, kWindowH)) {
        state.SkipWithError("no offscreen GL (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    stage.runWithScene(House_Making::createScene());
    platform.runFrames(static_cast<uint64_t>(framesFor(1.8)));
    auto* view = dynamic_cast<House_Making*>(stage.getRunningScene()->getChildren().front().get());
    if (!view) {
        state.SkipWithError("the house did not start");
        return;
    }
    // Straight to the colouring: the slider on screen, the coloured house shown.
    view->Hue_Slider->setPosition(Vec2(700, 710));
    view->valueChangedCallback(view->Hue_Slider);

    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame % (2 * kSweep)) / kSweep;  // 0..2
        view->Hue_Slider->setValue(kHueMax * (t <= 1 ? t : 2 - t));
        view->valueChangedCallback(view->Hue_Slider);
        auto t0 = std::chrono::steady_clock::now();
        platform.runFrames(1);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++frame;
    }
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["worst_ms"] = percentile(ms, 1.0);
    state.counters["hue"] = hair_value;
}
BENCHMARK(BM_HouseColouring)->Arg(1)->Arg(0)->ArgNames({"drawing"})->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
