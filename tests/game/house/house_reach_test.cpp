// What a young child does: it touches where the hand points, or what lights
// up, with a finger that lands up to 15 off. Each tool's hint is on the tool;
// the drill, the nail and the hammer work at the finger, so a finger on the
// marker or the nail does that very step, never a neighbour's, and never
// near the screen's edge; the brush and the packet are shown where they go;
// the roof thumbnails, the labels and the Done buttons are a finger wide.
#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "common/child_reach.h"
#include "common/hand_indication.h"
#include "engine/scene/sprite.h"
#include "engine/ui/slider.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

constexpr Size kScreen{768, 1024};
constexpr float kAim = 15;  // how far off a child's finger lands

// The child's aim: on the point, and 15 off it in eight directions.
std::vector<Vec2> aims() {
    std::vector<Vec2> out{{0, 0}};
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 4;
        out.emplace_back(kAim * std::cos(a), kAim * std::sin(a));
    }
    return out;
}

class HouseReachTest : public HouseTest {
protected:
    // The stage `counter` is on, its tool at home and pointed at.
    void reach(int counter) {
        start();
        playUntil(counter);
        h->advance(1.5);
    }
    void fresh() {
        TearDown();
        SetUp();
    }
    Vec2 handAt() const { return HM_Hand->hand->getPosition(); }
    // A finger the child uses must stay 60 from every edge of the screen.
    static void expectAwayFromTheEdges(Vec2 finger, const char* what, int i) {
        EXPECT_GE(finger.x, game::kEdgeMargin) << what << " " << i;
        EXPECT_LE(finger.x, kScreen.width - game::kEdgeMargin) << what << " " << i;
        EXPECT_GE(finger.y, game::kEdgeMargin) << what << " " << i;
        EXPECT_LE(finger.y, kScreen.height - game::kEdgeMargin) << what << " " << i;
    }
};

// Laid out first, the hint hand tapped 100 above the drill, on the meadow.
TEST_F(HouseReachTest, EachToolsHintIsOnTheToolAndATouchThereTakesIt) {
    struct Case {
        int counter;
        Sprite* House_Making::*tool;
    };
    const Case cases[] = {{11, &House_Making::Drill},
                          {18, &House_Making::Nail_Tool},
                          {25, &House_Making::Hammer},
                          {32, &House_Making::Paint_Tool}};
    for (const Case& c : cases) {
        for (Vec2 off : aims()) {
            fresh();
            reach(c.counter);
            Sprite* tool = v().*c.tool;
            ASSERT_EQ(HM_Hand->hand->getOpacity(), 255) << c.counter;
            EXPECT_TRUE(tool->getBoundingBox().containsPoint(handAt())) << c.counter;
            press(screen(handAt()) + off);
            EXPECT_TRUE(v().Dragging) << c.counter << " off " << off.x << "," << off.y;
            letGo();
        }
    }
}

// Laid out first, the drill worked 160 left of the finger, the nail 120
// above it and the hammer 205 away: a finger on the marker did nothing.
TEST_F(HouseReachTest, AFingerNearTheMarkerOrTheNailDoesThatVeryStepAwayFromTheEdges) {
    for (Vec2 off : aims()) {
        fresh();
        reach(11);
        for (int i = 0; i < 6; ++i) {
            press(centre(v().Drill));
            const Vec2 finger = screen(v().Drill_Marker[i]->getPosition()) + off;
            moveTo(finger);
            // That hole opens (the sixth sends the drill away at once).
            EXPECT_GT(v().Hole[i]->getNumberOfRunningActions(), 0u) << "hole " << i << " off " << off.x << "," << off.y;
            EXPECT_EQ(v().Counter(), i < 5 ? 12 + i : 18) << "hole " << i;
            expectAwayFromTheEdges(finger, "hole", i);
            letGo();
            h->advance(1.0);
        }
        h->advance(1.3);
        for (int i = 0; i < 6; ++i) {
            press(centre(v().Nail_Tool));
            const Vec2 finger = screen(v().Drill_Marker[i]->getPosition()) + off;
            moveTo(finger);
            EXPECT_TRUE(v().Nail[i]->isVisible()) << "nail " << i << " off " << off.x << "," << off.y;
            EXPECT_EQ(v().Counter(), i < 5 ? 19 + i : 25) << "nail " << i;
            expectAwayFromTheEdges(finger, "nail", i);
            letGo();
        }
        h->advance(1.3);
        for (int i = 0; i < 6; ++i) {
            press(centre(v().Hammer));
            h->frames(1);
            // Where the hand now points: the nail to drive.
            const Vec2 finger = screen(handAt()) + off;
            moveTo(finger);
            EXPECT_EQ(v().Nail[i]->getOpacity(), 254) << "blow " << i << " off " << off.x << "," << off.y;
            expectAwayFromTheEdges(finger, "blow", i);
            letGo();
            h->advance(1.2);
        }
        ASSERT_EQ(v().Counter(), 32);
        h->advance(0.3);
        // The brush shows the front wall once it is in hand.
        press(centre(v().Paint_Tool));
        h->frames(1);
        EXPECT_TRUE(v().Wall_Outline[5]->getBoundingBox().containsPoint(handAt()));
        const Vec2 finger = screen(handAt()) + off;
        moveTo(finger);
        EXPECT_EQ(v().Counter(), 33) << "paint off " << off.x << "," << off.y;
        expectAwayFromTheEdges(finger, "paint", 0);
        letGo();
    }
}

// Where two markers are close (the fourth 56 from the third), a finger
// nearer one never works the other, drilled or not.
TEST_F(HouseReachTest, BetweenTwoMarkersTheNearerOneIsDrilledAndADrilledOneTakesNothing) {
    reach(11);
    const Vec2 third = v().Drill_Marker[3]->getPosition(), fourth = v().Drill_Marker[4]->getPosition();
    press(centre(v().Drill));
    moveTo(screen(third + (fourth - third) * 0.45f));
    EXPECT_EQ(v().Drill_Marker[3]->getOpacity(), 0);
    EXPECT_EQ(v().Drill_Marker[4]->getOpacity(), 255);
    letGo();
    h->advance(1.0);
    press(centre(v().Drill));
    moveTo(screen(third + (fourth - third) * 0.45f));
    EXPECT_EQ(v().Counter(), 12);
    moveTo(screen(third + (fourth - third) * 0.55f));
    EXPECT_EQ(v().Drill_Marker[4]->getOpacity(), 0);
    EXPECT_EQ(v().Counter(), 13);
    letGo();
}

// Laid out first, the roof thumbnails took touches only on their pictures
// (96 x 52), the third and fourth 51 apart.
TEST_F(HouseReachTest, EachRoofThumbnailTakesTouchesWithinAFingerOfItsMiddleAndNoneOfAnothers) {
    start();
    playUntil(6);
    h->advance(2.6);
    for (int c = 1; c <= 4; ++c) {
        // Its hint is on it.
        EXPECT_EQ(handAt(), v().Roof_Thumb[c]->getPosition()) << c;
        // The others still on show keep their own middles.
        for (int d = c + 1; d <= 4; ++d) {
            press(screen(v().Roof_Thumb[d]->getPosition()));
            EXPECT_FALSE(v().Dragging) << c << " by " << d;
            letGo();
        }
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 4;
            press(screen(v().Roof_Thumb[c]->getPosition() + Vec2(std::cos(a), std::sin(a)) * 44));
            EXPECT_TRUE(v().Dragging) << c << " direction " << k;
            EXPECT_EQ(v().Selected_Roof, c);
            letGo();
            h->advance(2.3);  // back to its thumbnail, and pointed at again
        }
        placeRoof(c);
        h->advance(1.1);
    }
    EXPECT_EQ(v().Counter(), 11);
}

// Laid out first, a label (150 x 56) and a Done button (120 x 70) took
// touches on their pictures only.
TEST_F(HouseReachTest, LabelsAndDoneButtonsAreAFingerTallAndTheNearerOneTakesATouch) {
    start();
    playUntil(33);
    slideHue(700);
    h->advance(0.8);
    tap(screen(v().First_Done->getPosition() + Vec2(0, -44)));
    h->advance(2.1);
    tap(screen(v().Name_Label[3]->getPosition() + Vec2(0, 44)));
    EXPECT_EQ(v().Name_Plate->resourceName(), "HM_HomeLable_3.png");
    tap(screen(v().Name_Label[4]->getPosition() + Vec2(0, -44)));
    EXPECT_EQ(v().Name_Plate->resourceName(), "HM_HomeLable_4.png");
    h->advance(0.8);
    // Between the first label and the second Done button, whose grown
    // windows overlap, the nearer one takes the touch.
    const Vec2 label = v().Name_Label[1]->getPosition(), done = v().Second_Done->getPosition();
    tap(screen(label + (done - label) * 0.45f));
    EXPECT_EQ(v().Name_Plate->resourceName(), "HM_HomeLable_1.png");
    EXPECT_TRUE(v().Second_Done->isVisible());
    h->advance(0.3);
    tap(screen(v().Second_Done->getPosition() + Vec2(0, 44)));
    EXPECT_FALSE(v().Second_Done->isVisible());
    EXPECT_EQ(v().Food_Packet->getTag(), 1);
}

// Laid out first, the hand stroked at x 608, beside the slider (x 682-718).
TEST_F(HouseReachTest, TheSliderHintStrokesTheSliderAndItIsAFingerWide) {
    start();
    playUntil(33);
    const Rect slider = v().Hue_Slider->getBoundingBox();
    EXPECT_GE(slider.size.width, game::kChildTarget);
    // Every point of a whole stroke is on the slider, and it runs down it.
    float top = 0, bottom = kScreen.height;
    for (int f = 0; f < 90; ++f, h->frames(1)) {
        if (HM_Hand->hand->getOpacity() != 255) continue;
        EXPECT_TRUE(slider.containsPoint(handAt())) << handAt().x << "," << handAt().y;
        top = std::max(top, handAt().y);
        bottom = std::min(bottom, handAt().y);
    }
    EXPECT_GT(top - bottom, 300);
    // A finger 40 beside the strip's middle moves it.
    press(screen(Vec2(slider.midX() + 40, slider.midY())));
    letGo();
    EXPECT_FALSE(v().Gray_Home->isVisible());
    EXPECT_NE(hair_value, 1.2f);
}

// Laid out first, nothing showed where the packet goes.
TEST_F(HouseReachTest, ThePacketInHandIsShownTheBowlAndPoursThere) {
    start();
    playUntil(33);
    slideHue(700);
    h->advance(0.8);
    tap(centre(v().First_Done));
    h->advance(2.1);
    name(2);
    h->advance(0.8);
    tap(centre(v().Second_Done));
    h->advance(1.7);
    press(centre(v().Food_Packet));
    h->frames(1);
    ASSERT_EQ(HM_Hand->hand->getOpacity(), 255);
    EXPECT_TRUE(v().Bowl->getBoundingBox().containsPoint(handAt()));
    moveTo(screen(handAt()) + Vec2(kAim, -kAim));
    EXPECT_EQ(v().Food_Packet->getTag(), 2);
    // The pour hides the hint.
    EXPECT_EQ(HM_Hand->hand->getOpacity(), 0);
    letGo();
}

}  // namespace
}  // namespace pc::test
