// Frame time of the dress-up while the child scrolls its category list:
// the whole scene (puppy, both panels, hint overlay, control panel) stepped
// and drawn on the offscreen GL context, one finger dragging the list up and
// down; the same standing still, and both without drawing.
// Goal: p99 frame under 4 ms on one core (taskset -c 0).
// Reports mean, p50, p99 and worst frame in ms (SDL's offscreen driver is
// chosen unless SDL_VIDEODRIVER says otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "activities/dressup/puppy_dresssup_view.h"
#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

using namespace pc;

namespace {

constexpr int kWindowW = 576, kWindowH = 768;
constexpr int kSwing = 40;    // frames per stroke of the finger
constexpr float kReach = 90;  // design units per stroke

// Press, swing up and down for two strokes, release, and again.
void moveFinger(Stage& stage, int frame, Vec2 start) {
    int phase = frame % (4 * kSwing);
    float t = static_cast<float>(phase % (2 * kSwing)) / kSwing;  // 0..2
    float dy = kReach * (t <= 1 ? t : 2 - t);
    TouchPhase p = phase == 0 ? TouchPhase::Began : phase == 4 * kSwing - 1 ? TouchPhase::Ended : TouchPhase::Moved;
    stage.queueTouch(p, 0, start + Vec2(0, phase == 0 ? 0 : dy));
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// range(0): 1 = a finger scrolls the category list, 0 = the scene stands still.
// range(1): 1 = drawn on the offscreen GL context, 0 = logic only (what the
// scene itself costs, without the software rasteriser).
void BM_DressUpCategories(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    const bool drawing = state.range(1) != 0;
    Files::setAssetRoots({PC_BENCH_ASSETS});
    auto dir = std::filesystem::temp_directory_path() / "pc_dressup_bench";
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
    stage.runWithScene(Puppy_Dresssup_View::createScene());
    platform.runFrames(static_cast<uint64_t>(framesFor(1.2)));  // the panel is in, input on
    auto* view = dynamic_cast<Puppy_Dresssup_View*>(stage.getRunningScene()->getChildren().front().get());
    if (!view) {
        state.SkipWithError("the dress-up did not start");
        return;
    }
    Rect b = view->categoryButton[3]->getWorldBoundingBox();
    const Vec2 start(b.midX(), b.midY());

    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (scrolling) moveFinger(stage, frame, start);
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
    state.counters["list_offset_y"] = view->categoryList->getContentOffset().y;
}
BENCHMARK(BM_DressUpCategories)
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->ArgNames({"scrolling", "drawing"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
