// The icon advert on the title, the hub and the loading screen: where its
// frame goes, what is remembered and what the ad side is told.
#include <functional>

#include "common/ad_bridge.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "screens/loading_ad.h"
#include "screens/main_screen.h"
#include "tests/game/navigation/nav_fixture.h"

namespace pc::test {
namespace {

// `make` builds the scene afresh for each harness, and `frame` finds the advert frame in it, so it
// can be called only once that scene is running. The advert is placed 11 units above the frame's
// own position, as in 84 + 11 = 95 on the title.
struct IconCase {
    const char* screen;
    std::function<Ptr<Scene>()> make;
    std::function<Node*(Harness&)> frame;
    Vec2 framePos;
    Vec2 ad;
};

const IconCase kCases[] = {
    {"MainScreen",
     [] { return MainScreen::createScene(); },
     [](Harness& h) -> Node* { return h.findByType<MainScreen>()->iconAdFrame; },
     {92, 84},
     {92, 95}},
    {"LevelScreen",
     [] { return LevelScreen::createScene(); },
     [](Harness& h) -> Node* { return h.findByType<LevelScreen>()->iconAdFrame; },
     {409, 919},
     {409, 930}},
    {"Loading_AD",
     [] { return Loading_AD::createScene(); },
     [](Harness& h) -> Node* { return h.findByType<Loading_AD>()->iconAdFrame; },
     {638, 93},
     {638, 104}},
};

class IconAd : public NavTest {};

TEST_F(IconAd, ALoadedIconShowsInItsPulsingFrame) {
    // Has to be set before the scene is made, since the place of the frame is checked right after
    // entry.
    iconReady = true;
    for (const IconCase& c : kCases) {
        SCOPED_TRACE(c.screen);
        Harness fresh;
        bridge.clearCalls();
        fresh.run(c.make());
        Node* frame = c.frame(fresh);
        EXPECT_EQ(frame->getPosition(), c.framePos);
        EXPECT_EQ(frame->getLocalZOrder(), 5010);
        EXPECT_EQ(StoreiconadX, c.ad.x);
        EXPECT_EQ(StoreiconadY, c.ad.y);
        auto shown = calls("showIconAd");
        ASSERT_EQ(shown.size(), 1u);
        Size fs = fresh.stage().view().getFrameSize(), ds = fresh.stage().view().getDesignSize();
        // The stored place is in design units, while the ad side is given a rectangle worked out
        // from both the frame size and the design size of the view.
        auto r = pc::game::iconRect(c.ad.x, c.ad.y, 100, 100, fs.width, fs.height, ds.width, ds.height);
        EXPECT_EQ(shown[0].args, (std::vector<BridgeValue>{r.left, r.top, r.width, r.height}));
        fresh.advance(0.5);
        // One pulse lasts a second: up to 1.05 in the first half, back to 1.0 in the second.
        EXPECT_NEAR(frame->getScale(), 1.05, 1e-4);
        fresh.advance(0.5);
        EXPECT_NEAR(frame->getScale(), 1.0, 1e-4);
    }
}

// Relies on iconReady being off when the test starts. The ad side is still called once, with an
// empty rectangle.
TEST_F(IconAd, WithoutAnIconTheFrameStaysAwayAndThePlaceIsKept) {
    for (const IconCase& c : kCases) {
        SCOPED_TRACE(c.screen);
        Harness fresh;
        bridge.clearCalls();
        // Marker values, which show that the stored place is left alone when there is no icon.
        StoreiconadX = 11;
        StoreiconadY = 12;
        fresh.run(c.make());
        EXPECT_EQ(c.frame(fresh)->getPosition(), Vec2(7200, 8400));
        EXPECT_EQ(StoreiconadX, 11);
        EXPECT_EQ(StoreiconadY, 12);
        auto shown = calls("showIconAd");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].args, (std::vector<BridgeValue>{0, 0, 0, 0}));
    }
}

}  // namespace
}  // namespace pc::test
