// The view: window pixels (origin top-left), GL pixels (origin bottom-left)
// and design units (origin bottom-left), the design stretched to the window.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace pc;
using namespace pc::test;

namespace {

// One point written in three spaces, for a window of size frame. The design size stays 768 x 1024
// throughout.
struct ViewCase {
    const char* what;
    Size frame;
    Vec2 window, gl, design;
};

TEST(View, ConvertsBetweenWindowGlAndDesign) {
    // For the 576 x 768 window the scale is 4/3: x 57.6 becomes 76.8, while y 76.8 flips to 768 -
    // 76.8 = 691.2 and then scales to 921.6. The uneven window scales x by 1 and y by 2.
    const ViewCase cases[] = {
        {"same size: top-left", {768, 1024}, {0, 0}, {0, 1024}, {0, 1024}},
        {"same size: bottom-right", {768, 1024}, {768, 1024}, {768, 0}, {768, 0}},
        {"default window: centre", {576, 768}, {288, 384}, {288, 384}, {384, 512}},
        {"default window: top-left", {576, 768}, {0, 0}, {0, 768}, {0, 1024}},
        {"default window: a point", {576, 768}, {57.6f, 76.8f}, {57.6f, 691.2f}, {76.8f, 921.6f}},
        {"stretched unevenly", {768, 512}, {100, 0}, {100, 512}, {100, 1024}},
    };
    for (const auto& c : cases) {
        View v;
        v.setFrameSize(c.frame);
        const Vec2 d = v.windowToDesign(c.window);
        EXPECT_NEAR(d.x, c.design.x, 1e-3) << c.what;
        EXPECT_NEAR(d.y, c.design.y, 1e-3) << c.what;
        // Each direction is held against the table instead of a round trip, where two opposite
        // errors could cancel out.
        const Vec2 w = v.designToWindow(c.design);
        EXPECT_NEAR(w.x, c.window.x, 1e-3) << c.what;
        EXPECT_NEAR(w.y, c.window.y, 1e-3) << c.what;
        const Vec2 g = v.designToGl(c.design);
        EXPECT_NEAR(g.x, c.gl.x, 1e-3) << c.what;
        EXPECT_NEAR(g.y, c.gl.y, 1e-3) << c.what;
        const Vec2 back = v.glToDesign(c.gl);
        EXPECT_NEAR(back.x, c.design.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.design.y, 1e-3) << c.what;
    }
}

TEST(View, ContentScaleFactorIsKept) {
    View v;
    EXPECT_FLOAT_EQ(v.getContentScaleFactor(), 1);
    v.setContentScaleFactor(2);
    EXPECT_FLOAT_EQ(v.getContentScaleFactor(), 2);
}

TEST(View, TouchInWindowPixelsArrivesInBothSpaces) {
    Harness h;
    h.stage().view().setFrameSize({576, 768});
    Ptr<Scene> scene = Scene::create();
    h.run(scene);
    Vec2 design, window;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        design = t->getLocation();
        window = t->getLocationInView();
        // Returning false declines the touch; the began event alone carries both locations.
        return false;
    };
    h.stage().events().addTouchListener(l, scene.get());
    // The touch is only queued here and reaches the listener during the next frame. Its design
    // position is 144 * 4/3 = 192 across and (768 - 192) * 4/3 = 768 up.
    h.stage().queueTouchWindow(TouchPhase::Began, 0, {144, 192});
    h.frames(1);
    EXPECT_EQ(design, Vec2(192, 768));
    EXPECT_EQ(window, Vec2(144, 192));
}

}  // namespace
