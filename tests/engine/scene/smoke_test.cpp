/*
 * Runs a scene with one layer for a single step and checks that it is the running scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/stage.h"

using namespace pc;

TEST(Smoke, StageRunsAScene) {
    Stage stage;
    auto scene = Scene::create();
    scene->addChild(Layer::create());
    stage.runWithScene(scene);
    stage.step(1.f / 60);
    EXPECT_EQ(stage.getRunningScene(), scene.get());
}
