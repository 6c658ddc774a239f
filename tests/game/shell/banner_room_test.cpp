// The banner-room adjustment: a layer shrinks once, as soon as the banner's
// height is known, and a layer the scene scaled itself is never touched.
#include "app/design_space.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

// Exercises viewScale() and GetBannerHeight() against a bridge whose banner height each test sets.
// start() puts a layer on the stage and hands it to viewScale(), which asks for the height at once
// and then every second until it can shrink the layer. The tests move virtual time past those
// moments and read the layer's scale, the number of queries and the music.
class BannerRoomTest : public ShellTest {
protected:
    Layer* start(float scaleY = 1.0f) {
        // The banner's height is divided by this global, so 768 makes a height of 100 give 1 -
        // 100/768, about 0.87.
        Device_Resosultion_Height = 768;
        auto scene = Scene::create();
        auto layer = Layer::create();
        // The scale has to be in place before viewScale(), which leaves a layer already at 0.8
        // alone and does not even query the height for it.
        layer->setScaleY(scaleY);
        Layer* raw = layer.get();
        scene->addChild(layer);
        h.run(scene);
        viewScale(raw);
        return raw;
    }
};

TEST_F(BannerRoomTest, HeightAnswersAndTheScaleTheyGive) {
    struct Case {
        const char* answer;
        float scaleY;
    };
    const Case cases[] = {{"100", 1.0f - 100.0f / 768.0f}, {"0", 1.0f}, {"abc", 1.0f}, {"", 1.0f}, {"12px", 1.0f}};
    Device_Resosultion_Height = 768;
    for (const Case& c : cases) {
        answer("bannerHeight", c.answer);
        auto layer = Layer::create();
        GetBannerHeight(layer.get());
        EXPECT_FLOAT_EQ(layer->getScaleY(), c.scaleY) << c.answer;
        EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
    }
}

TEST_F(BannerRoomTest, ShrinksWithinOneSecondOfTheHeightBecomingKnownAndOnlyOnce) {
    std::string height = "0";
    bridge->registerMethod(Quorra::kClass, "bannerHeight", "()Ljava/lang/String;",
                           [&height](const std::vector<BridgeValue>&) { return BridgeValue(height); });
    Layer* layer = start();
    // Stopping between two queries, which fall at 0, 1, 2 and 3 s, keeps the count clear; the new
    // height is then picked up at 4 s.
    h.advance(3.5);
    EXPECT_EQ(layer->getScaleY(), 1.0f) << "no banner yet";
    // One call at once, then one a second.
    EXPECT_EQ(callsOf("bannerHeight"), 4u);

    height = "100";
    h.advance(1.0);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f - 100.0f / 768.0f);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.0f)) << "the bottom edge stays put";
    size_t calls = callsOf("bannerHeight");

    height = "300";
    h.advance(5.0);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f - 100.0f / 768.0f) << "shrunk once, never again";
    EXPECT_EQ(callsOf("bannerHeight"), calls);
}

TEST_F(BannerRoomTest, ALayerTheSceneScaledItselfIsNeverAdjusted) {
    answer("bannerHeight", "100");
    Layer* layer = start(0.8f);
    h.advance(3.0);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.8f);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(callsOf("bannerHeight"), 0u);
}

TEST_F(BannerRoomTest, BringsStoppedMusicBackWithinASecond) {
    answer("bannerHeight", "0");
    start();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    h.advance(1.0);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(rec().music().file, "MM_Bg.mp3");
    EXPECT_TRUE(rec().music().loop);
}

TEST_F(BannerRoomTest, DesignFactorsAreOneAtTheDesignSize) {
    start();
    EXPECT_FLOAT_EQ(POSX(), 1.0f);
    EXPECT_FLOAT_EQ(POSY(), 1.0f);
    // The sides swapped still count as the design size; a fixed 768 x 1024 base would give 1.33
    // and 0.75 here.
    h.stage().view().setDesignSize(Size(1024, 768));
    EXPECT_FLOAT_EQ(POSX(), 1.0f);
    EXPECT_FLOAT_EQ(POSY(), 1.0f);
    h.stage().view().setDesignSize(Size(384, 512));
    EXPECT_FLOAT_EQ(POSX(), 0.5f);
    EXPECT_FLOAT_EQ(POSY(), 0.5f);
}

}  // namespace
}  // namespace pc::test
