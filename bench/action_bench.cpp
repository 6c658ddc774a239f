// One frame of the action library under load: 10,000 nodes in a running
// scene, each running an endless sequence of a move, a scale, a fade, a delay
// and a call-back.
#include <benchmark/benchmark.h>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace {

constexpr int kNodes = 10000;

void StepTenThousandSequences(benchmark::State& state) {
    pc::Stage stage;
    auto scene = pc::Scene::create();
    stage.runWithScene(scene);
    long calls = 0;
    for (int i = 0; i < kNodes; ++i) {
        auto n = pc::Node::create();
        scene->addChild(n);
        // Different lengths so nodes sit at different points of their cycle.
        float d = 0.1f + 0.01f * static_cast<float>(i % 17);
        n->runAction(pc::RepeatForever::create(pc::Sequence::create(
            {pc::MoveBy::create(d, {10, 5}), pc::ScaleTo::create(d, 1.5f), pc::FadeTo::create(d, 100),
             pc::DelayTime::create(d), pc::CallFunc::create([&calls] { ++calls; })})));
    }
    const auto dt = static_cast<float>(pc::kFrameSeconds);
    stage.step(dt);
    for (auto _ : state) stage.step(dt);
    state.counters["calls_per_frame"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["actions"] = static_cast<double>(stage.actions().totalRunningActions());
}
BENCHMARK(StepTenThousandSequences)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
