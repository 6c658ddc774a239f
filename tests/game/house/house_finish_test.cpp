// After the hammer: painting only over the front wall, the hue slider
// re-tinting the house (top of the track = no turn), the name labels, the
// food packet poured into the bowl only, and the completion, exactly once.
#include <cmath>

#include "activities/house/sprite_with_hue.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "engine/scene/stage.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/slider.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

// Each reach helper starts where the one before it ends, so a test names the stage it needs and
// gets the waits with it. The waits matter, because a press made while a tool or panel is still
// moving in would miss it or be ignored.
class HouseFinishTest : public HouseTest {
protected:
    // playUntil(32) stops before its own painting branch, which runs only for a counter above 32,
    // so the wait for the paint tool is done here. With 33, as in reachColouring, playUntil waits,
    // paints and lets the slider come in by itself.
    void reachPainting() {
        start();
        playUntil(32);
        h->advance(0.3);
    }
    void reachColouring() {
        start();
        playUntil(33);
    }
    // One touch on the slider is what brings up Done, and 0.8 s covers its pop. Done then blocks
    // touches while the names slide in; 2.1 s outlasts that, so the next tap on a label is taken.
    void reachNaming() {
        reachColouring();
        slideHue(700);
        h->advance(0.8);
        tap(centre(v().First_Done));
        h->advance(2.1);
    }
    void reachFeeding() {
        reachNaming();
        name(2);
        h->advance(0.8);
        tap(centre(v().Second_Done));
        h->advance(1.7);  // the bowl in, the packet's pop ends 1.6 s after Done
    }
    // Needs the feeding stage with the packet at rest, since both points are read from where the
    // nodes stand at the moment of the call.
    void pour() {
        press(centre(v().Food_Packet));
        moveTo(centre(v().Bowl));
        letGo();
    }
    // Reads the hand through the shared pointer, so it can be called only while the scene is
    // alive.
    Vec2 handAt() const { return HM_Hand->hand->getPosition(); }
};

TEST_F(HouseFinishTest, TheBrushAwayFromTheFrontWallFliesHomeWithItsDropsStopped) {
    reachPainting();
    press(centre(v().Paint_Tool));
    ASSERT_TRUE(v().Dragging);
    EXPECT_EQ(v().Paint_Tool->resourceName(), "HM_Paint_Use.png");
    EXPECT_TRUE(v().Paint_Drops->isActive());
    // Over the right-hand wall, not the front one: nothing is painted.
    moveTo(centre(v().Wall_Outline[4]) + Vec2(200, -60));
    moveTo(centre(v().Wall_Outline[1]) + Vec2(55, -115));
    EXPECT_EQ(v().Counter(), 32);
    letGo();
    EXPECT_FALSE(v().Paint_Drops->isActive());
    h->advance(0.3);
    EXPECT_EQ(v().Drag_Image->getPosition(), House_Making::kToolHome);
    EXPECT_EQ(v().Paint_Tool->resourceName(), "HM_Paint_Thumb.png");
    EXPECT_EQ(v().Paint_Tool->getOpacity(), 255);
    // The hand points at the tool again only some time after the brush has landed, so the wait
    // comes to 0.8 s from the release.
    h->advance(0.5);
    EXPECT_EQ(handAt(), House_Making::kToolHome);
}

TEST_F(HouseFinishTest, PaintingTheFrontWallTurnsTheHouseGreyAndBringsTheSlider) {
    reachPainting();
    press(centre(v().Paint_Tool));
    moveTo(paintTouch());
    EXPECT_EQ(v().Counter(), 33);
    EXPECT_EQ(v().Wall_Outline[5]->getOpacity(), 254);
    EXPECT_EQ(v().Drag_Image->getPosition(), Vec2(310, 430));
    letGo();
    h->advance(1.25);
    EXPECT_EQ(v().Gray_Home->getOpacity(), 255);
    // The separate walls and roof pieces are moved out of the way once the single grey house is
    // fully opaque; otherwise both would be drawn.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(v().Wall_Outline[k]->getPosition(), pc::game::kFar) << k;
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(v().Roof_Piece[c]->getPosition(), pc::game::kFar) << c;
    const auto draws = audio->snapshot()["effects"];
    bool looped = false;
    // A later entry for the same file overwrites the result, so it is the most recent play that
    // must be looping.
    for (const auto& e : draws)
        if (e["file"] == "color_draw.mp3") looped = e["loop"].get<bool>() && e["state"] == "playing";
    EXPECT_TRUE(looped);
    h->advance(2.0);  // 3.25 s: strokes done, brush home, slider in
    const auto after = audio->snapshot();
    // A looped sound does not end by itself, so a stopped state here shows that the end of the
    // strokes stopped it.
    for (const auto& e : after["effects"]) {
        if (e["file"] == "color_draw.mp3") {
            EXPECT_EQ(e["state"], "stopped");
        }
    }
    EXPECT_FLOAT_EQ(v().Paint_Tool->getPositionX(), 1200);
    EXPECT_FLOAT_EQ(v().Hue_Slider->getPositionX(), 700);
    EXPECT_FALSE(v().First_Done->isVisible());
}

// The hue goes from about 0 at the top of the track to about 6.2 at the bottom, so the middle
// gives about 3.1. Touches stay one unit inside the ends to land on the track.
TEST_F(HouseFinishTest, TheSliderTintsTheHouseEachTimeAndOffersDoneOnce) {
    reachColouring();
    const Rect track = v().Hue_Slider->getWorldBoundingBox();
    slideHue(track.maxY() - 1);
    // The slider writes its value to a global that the next touch overwrites, so each reading is
    // copied before the slider moves again.
    const float nearTop = hair_value;
    slideHue(track.midY());
    const float middle = hair_value;
    // The top of the upright track is the minimum.
    EXPECT_LT(nearTop, 0.1f);
    EXPECT_NEAR(middle, 3.1f, 0.1f);
    EXPECT_FALSE(v().Gray_Home->isVisible());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(v().Coloured_Wall[k]->isVisible()) << k;
        // The tint equals the latest slider value even after an earlier touch, so hues replace one
        // another and do not add up.
        EXPECT_FLOAT_EQ(v().Coloured_Wall[k]->getHue(), middle) << k;
    }
    for (int c = 1; c <= 4; ++c) EXPECT_FLOAT_EQ(v().Coloured_Roof[c]->getHue(), middle) << c;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(v().Nail[i]->isVisible()) << i;
        EXPECT_FALSE(v().Hole[i]->isVisible()) << i;
    }
    h->advance(0.8);
    EXPECT_TRUE(v().First_Done->isVisible());
    EXPECT_FLOAT_EQ(v().First_Done->getScale(), 1);
    // Counted after Done has popped and compared later, so button sounds from earlier stages do
    // not matter.
    const size_t pops = timesOf("button_press.mp3").size();
    slideHue(track.minY() + 1);
    h->advance(0.8);
    EXPECT_EQ(timesOf("button_press.mp3").size(), pops);  // no second pop
    EXPECT_NEAR(hair_value, 6.2f, 0.1f);
}

TEST_F(HouseFinishTest, DoneSlidesTheNamesInAndThePuppyWalksUp) {
    reachColouring();
    slideHue(700);
    h->advance(0.8);
    tap(centre(v().First_Done));
    tap(centre(v().First_Done));  // a quick second tap changes nothing
    EXPECT_FALSE(v().First_Done->isVisible());
    EXPECT_FALSE(h->stage().events().isEnabled());
    h->advance(1.0);
    EXPECT_FALSE(v().Hue_Slider->isEnabled());
    EXPECT_FLOAT_EQ(v().Hue_Slider->getPositionX(), 1200);
    EXPECT_FLOAT_EQ(v().Side_Panel->getPositionX(), 656.38f);
    // The puppy waits 500 to the left of this place from the opening on, and walks in together
    // with the side panel.
    EXPECT_FLOAT_EQ(v().dog->getPositionX(), 187.39f);
    h->advance(1.0);
    EXPECT_TRUE(h->stage().events().isEnabled());
    for (int a = 1; a <= 5; ++a) EXPECT_FLOAT_EQ(v().Name_Label[a]->getScale(), 1) << a;
    EXPECT_EQ(handAt(), House_Making::kNameLabel[1] + Vec2(-30, 0));
}

// Running actions tell a wobbling label from a still one. Choosing another name must stop the old
// label and set its rotation back to 0, or it would stay tilted where the wobble was cut off.
TEST_F(HouseFinishTest, AChosenNameWobblesOnThePlateAndCanBeChanged) {
    reachNaming();
    name(2);
    EXPECT_EQ(v().Name_Plate->resourceName(), "HM_HomeLable_2.png");
    EXPECT_GT(v().Name_Label[2]->getNumberOfRunningActions(), 0u);
    h->advance(0.8);
    EXPECT_TRUE(v().Second_Done->isVisible());
    // Taken after the first choice, so the repeated tap must leave the count as it is and the new
    // name must add exactly one.
    const size_t sparkles = timesOf("Sparkle_SFx.mp3").size();
    name(2);  // already wobbling: nothing
    h->advance(0.3);
    EXPECT_EQ(timesOf("Sparkle_SFx.mp3").size(), sparkles);
    name(4);
    EXPECT_EQ(v().Name_Label[2]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(v().Name_Label[2]->getRotation(), 0);
    EXPECT_EQ(v().Name_Plate->resourceName(), "HM_HomeLable_4.png");
    h->advance(0.3);
    EXPECT_EQ(timesOf("Sparkle_SFx.mp3").size(), sparkles + 1);
}

// The packet's tag is 1 while it can still be poured and 2 afterwards. It changes on the drop
// itself, before any time passes, while the filled bowl and the next button follow on the clock.
TEST_F(HouseFinishTest, ThePacketPoursOnlyIntoTheBowlAndTheActivityEndsOnce) {
    reachFeeding();
    EXPECT_EQ(v().Food_Packet->getTag(), 1);
    EXPECT_FLOAT_EQ(v().Bowl->getPositionX(), 512);
    EXPECT_FLOAT_EQ(v().Side_Panel->getPositionX(), 656.38f + 500);
    // The rest of the test drags the packet, so it stops here if the pop has not finished.
    ASSERT_FLOAT_EQ(v().Food_Packet->getScale(), 1);
    // Away from the bowl: back to its place.
    press(centre(v().Food_Packet));
    EXPECT_FALSE(v().Food_Packet->isVisible());
    moveTo({200, 800});
    letGo();
    h->advance(0.3);
    EXPECT_TRUE(v().Food_Packet->isVisible());
    // The carried image has to end on the packet's own place, so that the packet reappears without
    // a jump.
    EXPECT_EQ(v().Drag_Image->getPosition(), v().Food_Packet->getPosition());

    pour();
    EXPECT_EQ(v().Food_Packet->getTag(), 2);
    EXPECT_EQ(v().Drag_Image->getPosition(), Vec2(600, 330));
    h->advance(1.6);
    EXPECT_EQ(v().Bowl_Food->getOpacity(), 255);
    EXPECT_FALSE(HM_stn->nextButton->isVisible());
    h->advance(0.5);  // 2.0 s after the pour
    EXPECT_TRUE(HM_stn->nextButton->isVisible());
    // The puppy is happy once, after the tail wag it was doing.
    bool happy = false;
    // The wag ends at a moment the test does not fix, so it looks frame by frame for at most 600
    // frames, ten seconds at 60 a second, and stops at the first sight of the animation.
    for (int f = 0; f < 600 && !happy; ++f, h->frames(1)) happy = v().dog->getCurrentAnimationName(0) == "Happy";
    EXPECT_TRUE(happy);
    // Nothing more to take, and the completion never comes again.
    press({667.65f, 168.49f});
    EXPECT_FALSE(v().Dragging);
    letGo();
    h->advance(3.0);
    // The list covers the whole run, so a size of 1 shows both that the completion came and that
    // the late press and the extra 3 s did not repeat it.
    EXPECT_EQ(timesOf("View_Complete_Sfx.mp3").size(), 1u);
}

}  // namespace
}  // namespace pc::test
