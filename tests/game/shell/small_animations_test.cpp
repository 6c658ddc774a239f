// The breathing scale and the hit test that works through any depth.
#include <algorithm>

#include "common/small_animations.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

using SmallAnimationsTest = ShellTest;

TEST_F(SmallAnimationsTest, ScaleInOutPulsesBetweenScaleLessATenthAndScaleEveryFourTenths) {
    auto scene = Scene::create();
    auto node = Node::create();
    Node* n = node.get();
    scene->addChild(node);
    h.run(scene);
    Scale_In_Out(n, 1.0f);
    // Frame 12 = 0.2 s: the low point; frame 24 = 0.4 s: back up; and again.
    const std::pair<int, float> at[] = {{12, 0.9f}, {24, 1.0f}, {36, 0.9f}, {48, 1.0f}, {6, 0.95f}};
    int done = 0;
    for (auto [frame, scale] : at) {
        if (frame < done) frame += 48;
        h.frames(frame - done);
        done = frame;
        EXPECT_NEAR(n->getScale(), scale, 1e-4) << "frame " << frame;
    }
    float lo = 2, hi = 0;
    for (int i = 0; i < 120; ++i) {
        h.frames(1);
        lo = std::min(lo, n->getScale());
        hi = std::max(hi, n->getScale());
    }
    EXPECT_NEAR(lo, 0.9f, 1e-4);
    EXPECT_NEAR(hi, 1.0f, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "it never ends";
}

TEST_F(SmallAnimationsTest, ObjectTouchUsesTheScaledBoxForAChildAndTheUnscaledSizeBelowThat) {
    // A space with a 100 x 60 node at (300, 300), scale 2, once as a direct
    // child and once as a grandchild under a plain node at the origin.
    auto space = Node::create();
    auto child = Node::create();
    child->setContentSize(Size(100, 60));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(Vec2(300, 300));
    child->setScale(2);
    space->addChild(child);

    auto holder = Node::create();
    holder->setPosition(Vec2(0, 0));
    auto grandchild = Node::create();
    grandchild->setContentSize(Size(100, 60));
    grandchild->setAnchorPoint(Vec2(0.5f, 0.5f));
    grandchild->setPosition(Vec2(300, 300));
    grandchild->setScale(2);
    holder->addChild(grandchild);
    space->addChild(holder);

    struct Case {
        Vec2 point;
        bool child, grandchild;
    };
    const Case cases[] = {
        {{300, 300}, true, true},    // the centre
        {{350, 330}, true, true},    // the unscaled corner (edges count)
        {{351, 300}, true, false},   // just outside the unscaled size
        {{399, 359}, true, false},   // inside the scaled box only
        {{401, 300}, false, false},  // outside both
        {{250, 270}, true, true},    // the other unscaled corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Object_Touch(space.get(), child.get(), c.point), c.child) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Object_Touch(space.get(), grandchild.get(), c.point), c.grandchild)
            << c.point.x << "," << c.point.y;
    }
}

TEST_F(SmallAnimationsTest, ObjectTouchCarriesAGrandchildThroughItsParentsPlace) {
    auto space = Node::create();
    auto holder = Node::create();
    holder->setPosition(Vec2(100, 50));
    holder->setScale(3);  // moves the centre, not the tested size
    auto node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setPosition(Vec2(10, 10));
    holder->addChild(node);
    space->addChild(holder);
    // Centre: (100 + 3 * 10, 50 + 3 * 10) = (130, 80); size 40 x 20.
    EXPECT_TRUE(Object_Touch(space.get(), node.get(), Vec2(130, 80)));
    EXPECT_TRUE(Object_Touch(space.get(), node.get(), Vec2(150, 90)));
    EXPECT_FALSE(Object_Touch(space.get(), node.get(), Vec2(151, 80)));
    EXPECT_FALSE(Object_Touch(space.get(), node.get(), Vec2(130, 91)));
}

TEST_F(SmallAnimationsTest, PressPulseSwellsATenthAboveItsScaleAndClicksEachSwellWhenAsked) {
    struct Case {
        int times;
        bool sound;
    };
    for (const Case c : {Case{1, true}, Case{3, false}, Case{2, true}}) {
        auto scene = Scene::create();
        auto node = Node::create();
        Node* n = node.get();
        n->setScale(0);
        scene->addChild(node);
        h.run(scene);
        const size_t clicksBefore = effectsOf("button_press.mp3").size();
        // 0.5 s of delay, then swells of 0.2 s halves.
        Press_Pulse(0.5f, c.times, n, 0.2f, c.sound, 1.0f);
        h.frames(29);
        EXPECT_FLOAT_EQ(n->getScale(), 0) << "still waiting";
        int peaks = 0;
        float last = 0, top = 0;
        bool rising = true;
        for (int f = 0; f < 24 * c.times + 2; ++f) {
            h.frames(1);
            const float now = n->getScale();
            if (rising && now < last) ++peaks;
            rising = now >= last;
            top = std::max(top, now);
            last = now;
        }
        EXPECT_EQ(peaks, c.times);
        EXPECT_NEAR(top, 1.1f, 1e-4);
        EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(effectsOf("button_press.mp3").size() - clicksBefore, c.sound ? static_cast<size_t>(c.times) : 0u);
    }
}

}  // namespace
}  // namespace pc::test
