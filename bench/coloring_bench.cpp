// The colouring canvas at frame speed, on the main thread: a fill tap on the
// picture with the most regions (picture 1), and a tool change (the
// photograph of the canvas, its cut to the card, the base picture's swap,
// the read-backs for the snapshot files and the painting a frame later, the
// drawing-order follow-ups), each after a child's stroke or fill, through
// all four tools in turn. The PNG encoding and writing run on the stage's
// writer thread and are not charged here, but they run meanwhile.
//
// A fill tap is charged the frames its finger goes down and up in; a tool
// change the worst of the frames from the lift until its follow-ups are
// done (0.2 s). Before each charged frame the driver finishes what earlier
// frames left it, so a frame pays only for its own work, waits included.
// Goals: fill tap p99 <= 4 ms, tool change p99 <= 16 ms (one frame).
//
// Prints the google-benchmark table (mean, p50, p99, worst per case) and, as
// its last two lines, "fill tap p99: X ms" and "tool change p99: X ms".
// SDL's offscreen driver is chosen unless SDL_VIDEODRIVER says otherwise;
// the software rasteriser keeps its default threads unless LP_NUM_THREADS
// says otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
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
#include "engine/scene/picture_opacity.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"

using namespace pc;

namespace {

constexpr int kWindowW = 576, kWindowH = 768;

std::map<std::string, double> g_p99;  // by case, for the closing lines

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void report(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["mean_ms"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["worst_ms"] = percentile(ms, 1.0);
    g_p99[name] = percentile(ms, 0.99);
}

Vec2 centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

// A point well inside a region's shape: the opaque pixel nearest the middle
// of its box that has opaque pixels a few steps around it.
Vec2 insideOf(Sprite* region) {
    PictureOpacity o;
    std::string reason;
    if (!PictureOpacity::load(region->resourceName(), o, reason)) return centre(region);
    Vec2 best = centre(region);
    float bestD = 1e9f;
    const Size c = region->getContentSize();
    for (int y = 6; y + 6 < o.height(); y += 2)
        for (int x = 6; x + 6 < o.width(); x += 2) {
            if (o.alphaAt(x, y) < 255 || o.alphaAt(x - 6, y) < 255 || o.alphaAt(x + 6, y) < 255 ||
                o.alphaAt(x, y - 6) < 255 || o.alphaAt(x, y + 6) < 255)
                continue;
            const Vec2 p = region->convertToWorldSpace({x + 0.5f, c.height - y - 0.5f});
            const float d = p.distance(centre(region));
            if (d < bestD) {
                bestD = d;
                best = p;
            }
        }
    return best;
}

// The canvas on picture 1 in a fresh data folder, input on.
struct Canvas {
    std::filesystem::path dir;
    Stage stage;
    AudioEngine audio{AudioOutput::Silent};
    KeyValueStore store;
    ServiceBridge bridge;
    HeadlessPlatform platform{stage};
    ColorView* view = nullptr;

    explicit Canvas(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / name), store(((dir / "store.json")).string()) {}

    bool open(benchmark::State& state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::setDataDir(dir.string());
        stage.view().setFrameSize(Size(kWindowW, kWindowH));
        if (!platform.openOffscreen(kWindowW, kWindowH)) {
            state.SkipWithError("no offscreen GL (set SDL_VIDEODRIVER=offscreen)");
            return false;
        }
        isSelectedLevel = 1;
        stage.runWithScene(ColorView::createScene());
        platform.runFrames(framesFor(1.1));  // input on
        view = dynamic_cast<ColorView*>(stage.getRunningScene()->getChildren().front().get());
        if (!view) state.SkipWithError("the canvas did not start");
        return view != nullptr;
    }

    // One frame, charged: what the driver still owes from earlier frames is
    // finished first.
    double frame() {
        if (Renderer* r = stage.renderer()) r->finish();
        const auto t0 = std::chrono::steady_clock::now();
        platform.runFrames(1);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

    void touch(TouchPhase phase, Vec2 at) { stage.queueTouch(phase, 0, at); }
};

void prepare() {
    Files::setAssetRoots({PC_BENCH_ASSETS});
    pc::game::resetGlobals();
}

void BM_ColoringFillTap(benchmark::State& state) {
    prepare();
    std::vector<double> ms;
    {
        Canvas c("pc_coloring_bench_fill");
        if (!c.open(state)) return;
        std::vector<Vec2> points;
        for (int k = 1; k <= c.view->Regions; ++k) points.push_back(insideOf(c.view->Region_Image[static_cast<size_t>(k)]));
        size_t next = 0;
        for (auto _ : state) {
            const Vec2 at = points[next++ % points.size()];
            c.touch(TouchPhase::Began, at);
            const double down = c.frame();
            c.touch(TouchPhase::Ended, at);
            const double up = c.frame();
            ms.push_back(std::max(down, up));
        }
        report(state, "fill tap", ms);
        c.stage.writer().flush();
    }
    PixelCollision::destroyInstance();
}
BENCHMARK(BM_ColoringFillTap)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ColoringToolChange(benchmark::State& state) {
    prepare();
    std::vector<double> ms;
    {
        Canvas c("pc_coloring_bench_tools");
        if (!c.open(state)) return;
        const Vec2 fillAt = insideOf(c.view->Region_Image[11]);
        int tool = 1;
        float y = 700;
        for (auto _ : state) {
            // What a child does with the tool in hand, not charged.
            if (tool == 1) {
                c.touch(TouchPhase::Began, fillAt);
                c.platform.runFrames(1);
                c.touch(TouchPhase::Ended, fillAt);
                c.platform.runFrames(1);
            } else {
                y = y >= 900 ? 500 : y + 20;
                c.touch(TouchPhase::Began, {200, y});
                c.platform.runFrames(1);
                for (int i = 1; i <= 12; ++i) {
                    c.touch(TouchPhase::Moved, {200.f + 30.f * static_cast<float>(i), y});
                    c.platform.runFrames(1);
                }
                c.touch(TouchPhase::Ended, {560, y});
                c.platform.runFrames(1);
            }
            tool = tool % ColorView::kTools + 1;
            const Vec2 at = centre(c.view->Panal_Thumb[static_cast<size_t>(tool)]);
            c.touch(TouchPhase::Began, at);
            c.platform.runFrames(1);
            c.touch(TouchPhase::Ended, at);
            double worst = 0;
            for (uint64_t f = 0; f < framesFor(0.2); ++f) worst = std::max(worst, c.frame());
            ms.push_back(worst);
        }
        report(state, "tool change", ms);
        c.stage.writer().flush();
    }
    PixelCollision::destroyInstance();
}
BENCHMARK(BM_ColoringToolChange)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : {"fill tap", "tool change"})
        if (g_p99.count(name)) std::printf("%s p99: %.2f ms\n", name, g_p99[name]);
    return 0;
}
