// A running scene with one node in it, stepped in frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace pc::test {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        node = addNode();
    }
    Node* addNode() {
        auto n = Node::create();
        h.scene()->addChild(n);
        return n.get();
    }
    // Frames stepped so far: an action run before frame 1 steps from frame 1.
    int frame() { return static_cast<int>(h.stage().frame()); }
    size_t running() const { return node->getNumberOfRunningActions(); }

    Harness h;
    Node* node = nullptr;
};

}  // namespace pc::test
