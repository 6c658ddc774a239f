// Cost of a tool change on the colouring canvas: the frame in which the
// finger lifts off a tool button, which photographs the canvas (the whole
// layer into a window-sized target), cuts it to the picture's shape (a
// picture-sized target), pads it back to the window (a third target) and
// saves all three as PNG files in the data folder. Also the photograph
// alone (click_photo) and a frame of plain painting for comparison.
// Goal: a tool change under 16 ms.
// Reports mean, p50, p99 and worst in ms (SDL's offscreen driver is chosen
// unless SDL_VIDEODRIVER says otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "activities/coloring/color_view.h"
#include "activities/coloring/pixel_collision.h"
#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/service_bridge.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"

using namespace pc;

namespace {

constexpr int kWindowW = 576, kWindowH = 768;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

Vec2 centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void report(benchmark::State& state, const std::vector<double>& ms) {
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["worst_ms"] = percentile(ms, 1.0);
}

// range(0): 0 = the tool-change frame, 1 = click_photo alone, 2 = a frame of
// painting with the thick brush.
void BM_ColoringToolChange(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    Files::setAssetRoots({PC_BENCH_ASSETS});
    auto dir = std::filesystem::temp_directory_path() / "pc_coloring_bench";
    std::filesystem::create_directories(dir);
    Files::setDataDir(dir.string());
    pc::game::resetGlobals();
    {
        Stage stage;
        stage.view().setFrameSize(Size(kWindowW, kWindowH));
        AudioEngine audio(AudioOutput::Silent);
        KeyValueStore store((dir / "store.json").string());
        ServiceBridge bridge;
        HeadlessPlatform platform(stage);
        if (!platform.openOffscreen(kWindowW, kWindowH)) {
            state.SkipWithError("no offscreen GL (set SDL_VIDEODRIVER=offscreen)");
            return;
        }
        isSelectedLevel = 1;
        stage.runWithScene(ColorView::createScene());
        platform.runFrames(static_cast<uint64_t>(framesFor(1.1)));  // input on
        auto* view = dynamic_cast<ColorView*>(stage.getRunningScene()->getChildren().front().get());
        if (!view) {
            state.SkipWithError("the canvas did not start");
            return;
        }
        std::vector<double> ms;
        int tool = 1;
        Vec2 paint(200, 700);
        for (auto _ : state) {
            if (what == 0) {
                tool = tool == 2 ? 3 : 2;  // thin and thick brushes in turn
                const Vec2 at = centre(view->Panal_Thumb[static_cast<size_t>(tool)]);
                stage.queueTouch(TouchPhase::Began, 0, at);
                platform.runFrames(1);
                stage.queueTouch(TouchPhase::Ended, 0, at);
            } else if (what == 2) {
                stage.queueTouch(paint.x == 200 ? TouchPhase::Began : TouchPhase::Moved, 0, paint);
                paint.x = paint.x >= 600 ? 200 : paint.x + 8;
            }
            // Frames the driver still owes are not the tool change's cost.
            if (Renderer* r = stage.renderer()) r->finish();
            auto t0 = std::chrono::steady_clock::now();
            if (what == 1)
                view->click_photo();
            else
                platform.runFrames(1);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (what == 0) platform.runFrames(static_cast<uint64_t>(framesFor(0.15)));  // the follow-ups
        }
        report(state, ms);
    }
    PixelCollision::destroyInstance();
}
BENCHMARK(BM_ColoringToolChange)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("what")
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
