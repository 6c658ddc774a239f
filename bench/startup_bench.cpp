// Start-up and headless speed of the whole program on the generated pack.
//
// Goals:
//   - StartupToFirstDrawnFrame: from nothing to the first frame drawn on the
//     offscreen GL window (platform, start-up sequence, first scene, one
//     frame), under 300 ms.
//   - HeadlessMinuteOfPlay: 3600 frames (a minute of virtual time) from the
//     first screen on, at least 20x faster than real time: under 3 s; the
//     "x_real_time" counter is the speed-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "tools/puppycare/program.h"

namespace {

pc::cli::Options headless(long frames) {
    pc::cli::Options o;
    o.headless = true;
    o.assets = PC_BENCH_ASSETS;
    o.dataDir = (std::filesystem::temp_directory_path() / ("puppycare-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(o.dataDir);
    o.frames = frames;
    return o;
}

void StartupToFirstDrawnFrame(benchmark::State& state) {
    pc::cli::Options o = headless(1);
    for (auto _ : state) {
        auto program = std::make_unique<pc::cli::Program>(o, 1);
        if (!program->start()) {
            state.SkipWithError("no offscreen window");
            break;
        }
        program->frames(1);
        // Headless runs draw only on demand: draw it, and wait for the pixels.
        if (!program->drawNow()) {
            state.SkipWithError("nothing drawn (no GL)");
            break;
        }
        benchmark::DoNotOptimize(program->stage().renderer()->readPixel(0, 0));
        state.PauseTiming();  // tearing down is not start-up
        program.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void HeadlessMinuteOfPlay(benchmark::State& state) {
    constexpr long kFrames = 3600;
    pc::cli::Options o = headless(kFrames);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            pc::cli::Program program(o, 1);
            benchmark::DoNotOptimize(program.run({}, ""));
        }  // tearing down (and the GL work still queued) counts too
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = (kFrames / 60.0) / perRun;
    std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(HeadlessMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
