// The child's floor: windows grown about their centre, and a tool's working
// part found where its picture is drawn, through scale, rotation and parents.
#include "common/child_reach.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"

namespace {

using pc::Rect;
using pc::Vec2;
using pc::game::childWindow;
using pc::game::kChildTarget;

struct WindowCase {
    const char* what;
    Rect in;
    Rect out;
};

TEST(ChildReach, WindowsGrowAboutTheirCentreToTheChildsFloor) {
    const WindowCase cases[] = {
        {"a 1 x 1 probe", Rect(100, 200, 1, 1), Rect(100.5f - 45, 200.5f - 45, 90, 90)},
        {"a +-10 square", Rect(40, 50, 20, 20), Rect(5, 15, 90, 90)},
        {"wide but short", Rect(0, 0, 400, 30), Rect(0, -30, 400, 90)},
        {"large enough already", Rect(10, 20, 120, 95), Rect(10, 20, 120, 95)},
    };
    for (const auto& c : cases) {
        const Rect r = childWindow(c.in);
        EXPECT_FLOAT_EQ(r.origin.x, c.out.origin.x) << c.what;
        EXPECT_FLOAT_EQ(r.origin.y, c.out.origin.y) << c.what;
        EXPECT_FLOAT_EQ(r.size.width, c.out.size.width) << c.what;
        EXPECT_FLOAT_EQ(r.size.height, c.out.size.height) << c.what;
    }
    const Rect p = childWindow(Vec2(300, 400));
    EXPECT_TRUE(p.containsPoint(Vec2(300 - kChildTarget / 2, 400 + kChildTarget / 2)));
    EXPECT_FALSE(p.containsPoint(Vec2(300 + kChildTarget / 2 + 1, 400)));
}

TEST(ChildReach, AToolsWorkingPartIsFoundWhereItsPictureIsDrawn) {
    auto space = pc::Node::create();
    space->setPosition(Vec2(50, 60));
    auto holder = pc::Node::create();
    holder->setPosition(Vec2(100, 100));
    holder->setScale(2);
    space->addChild(holder);
    auto tool = pc::Sprite::create();
    tool->setContentSize(pc::Size(40, 100));
    tool->setAnchorPoint(Vec2(0.5f, 0.5f));
    tool->setPosition(Vec2(10, 20));
    holder->addChild(tool);

    // The tip at the picture's top-left corner: 20 left and 50 up of its
    // middle, doubled by the holder's scale.
    Vec2 tip = pc::game::pictureToSpace(space.get(), tool.get(), Vec2(0, 100));
    EXPECT_NEAR(tip.x, 100 + 2 * (10 - 20), 1e-3);
    EXPECT_NEAR(tip.y, 100 + 2 * (20 + 50), 1e-3);

    // Turned a quarter clockwise, the top-left corner comes round to the
    // top-right of where the middle is.
    tool->setRotation(90);
    tip = pc::game::pictureToSpace(space.get(), tool.get(), Vec2(0, 100));
    EXPECT_NEAR(tip.x, 100 + 2 * (10 + 50), 1e-3);
    EXPECT_NEAR(tip.y, 100 + 2 * (20 + 20), 1e-3);

    // Without a space the point is the stage's.
    Vec2 world = pc::game::pictureToSpace(nullptr, tool.get(), Vec2(0, 100));
    EXPECT_NEAR(world.x, tip.x + 50, 1e-3);
    EXPECT_NEAR(world.y, tip.y + 60, 1e-3);
}

}  // namespace
