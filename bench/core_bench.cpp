// Engine core hot paths.
//   TouchDispatch/1000   a touch (began + ended) through 1,000 listeners; goal under 50 us.
//   ReplaceSceneCycle    build a busy scene, replace the running one, run a frame;
//                        100,000 cycles, leak-free (the sanitizer test runs a shorter version).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/scene/stage.h"
#include "tests/support/probes.h"

using namespace pc;

namespace {

// Every listener is asked (none claims but the back-most), the worst case
// for touch-began; touch-ended goes to the one claimer.
void TouchDispatch(benchmark::State& state) {
    Stage stage;
    Ptr<Scene> scene = Scene::create();
    stage.runWithScene(scene);
    const int n = static_cast<int>(state.range(0));
    int claimed = 0;
    for (int i = 0; i < n; ++i) {
        Ptr<Node> node = Node::create();
        node->setContentSize({40, 40});
        node->setPosition(static_cast<float>(i % 19) * 40, static_cast<float>(i / 19 % 25) * 40);
        scene->addChild(node, i % 7);
        auto l = TouchListener::create();
        const bool claims = i == 0;
        Node* raw = node.get();
        l->onTouchBegan = [raw, claims](Touch* t, Event*) {
            return raw->getBoundingBox().containsPoint(t->getLocation()) && claims;
        };
        l->onTouchEnded = [&claimed](Touch*, Event*) { ++claimed; };
        stage.events().addTouchListener(l, raw);
    }
    for (auto _ : state) {
        stage.events().dispatchTouch(scene.get(), TouchPhase::Began, 0, {10, 10}, {10, 1014});
        stage.events().dispatchTouch(scene.get(), TouchPhase::Ended, 0, {10, 10}, {10, 1014});
    }
    benchmark::DoNotOptimize(claimed);
    if (claimed != static_cast<int>(state.iterations())) state.SkipWithError("the claimer missed touches");
}
BENCHMARK(TouchDispatch)->Arg(1000)->Unit(benchmark::kMicrosecond);

void ReplaceSceneCycle(benchmark::State& state) {
    auto live = std::make_shared<int>(0);
    {
        Stage stage;
        stage.runWithScene(test::buildBusyScene(stage, live));
        for (auto _ : state) {
            stage.replaceScene(test::buildBusyScene(stage, live));
            stage.step(static_cast<float>(kFrameSeconds));
        }
        if (*live != 4) state.SkipWithError("replaced scenes were not released");
    }
    if (*live != 0) state.SkipWithError("the stage did not release its scene");
}
BENCHMARK(ReplaceSceneCycle)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
