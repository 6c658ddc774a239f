/*
 * Touches a Slider running from 0 to 6.2 and compares its value, and the values its callback
 * reports, with the finger's place along the track. The fixture records a value for each callback,
 * so a test can tell a silent change from a reported one. On the 200 unit track the expected value
 * is (x - 284) / 200 * 6.2.
 */
#include "engine/ui/slider.h"

#include "engine/scene/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace pc;

namespace {

struct SliderTest : test::UiTest {
    Slider* slider = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        UiTest::SetUp();
        auto s = Slider::create("track.png", "bar.png", "thumb.png");
        s->setMaximumValue(6.2f);
        s->setMinimumValue(0);
        s->setValue(1.2f);
        s->setPosition(384, 512);  // track (284..484, 502..522)
        // The node passed in is the slider itself, which makes the cast valid.
        s->setValueChangedCallback([this](Node* n) { changes.push_back(static_cast<Slider*>(n)->getValue()); });
        scene_->addChild(s);
        slider = s.get();
    }
};

TEST_F(SliderTest, SetValueClampsAndStaysQuiet) {
    // Inside the range, below it, above it and exactly on its upper end.
    const std::pair<float, float> cases[] = {{3.1f, 3.1f}, {-1, 0}, {10, 6.2f}, {6.2f, 6.2f}};
    for (auto [in, out] : cases) {
        slider->setValue(in);
        EXPECT_FLOAT_EQ(slider->getValue(), out) << in;
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ATouchTakesTheValueToTheFinger) {
    const std::pair<float, float> cases[] = {
        {284, 0}, {484, 6.2f}, {384, 3.1f}, {334, 1.55f}, {322, 1.178f},  // the last on the thumb
    };
    for (auto [x, value] : cases) {
        // Puts the thumb back near x 322.7 (1.2 / 6.2 of the track), where the last case needs it.
        slider->setValue(1.2f);
        changes.clear();
        h.tap(x, 512);
        EXPECT_NEAR(slider->getValue(), value, 1e-4) << x;
        ASSERT_EQ(changes.size(), 1u) << x;
        EXPECT_NEAR(changes[0], value, 1e-4) << x;
    }
}

TEST_F(SliderTest, FollowsTheFingerAndCallsBackOnEachChange) {
    h.press(384, 512);
    h.move(434, 540);  // off the track sideways: still following
    h.move(434, 540);  // no change, no call
    h.move(900, 512);
    h.release(900, 512);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 3.1f, 1e-4);
    EXPECT_NEAR(changes[1], 4.65f, 1e-4);
    EXPECT_NEAR(changes[2], 6.2f, 1e-4);
    // The thumb sits at the value's place along the track.
    EXPECT_NEAR(slider->getThumb()->getPositionX(), 200, 1e-3);
}

TEST_F(SliderTest, MissesAndDisabledTouchesChangeNothing) {
    // Above the track, which ends at y 522. The second tap is on the track, but the slider is
    // disabled by then.
    h.tap(384, 600);
    slider->setEnabled(false);
    h.tap(384, 512);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.2f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, WorksWhenRotatedToStandUpright) {
    // Turned a quarter clockwise the minimum end points up: (384, 612) is
    // the minimum, (384, 412) the maximum.
    slider->setRotation(90);
    // The value now grows downwards: y 562 is 50 of 200 from the minimum end, so 6.2 / 4 = 1.55.
    const std::pair<float, float> cases[] = {{612, 0}, {412, 6.2f}, {562, 1.55f}, {512, 3.1f}};
    for (auto [y, value] : cases) {
        h.tap(384, y);
        EXPECT_NEAR(slider->getValue(), value, 1e-3) << y;
    }
    changes.clear();
    h.tap(484, 512);  // where the unturned track would be
    EXPECT_TRUE(changes.empty());
}

}  // namespace
