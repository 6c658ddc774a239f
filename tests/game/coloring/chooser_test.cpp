// The picture chooser: arrows that slide through the eight pictures and
// go half transparent at the ends, a tap anywhere on the middle picture,
// the way into the canvas, and the exit popup from any key.
#include <algorithm>

#include "app/globals.h"
#include "screens/navigation_install.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/coloring/coloring_fixture.h"

namespace pc::test {
namespace {

using ChooserTest = ColoringTest;

int popups(Harness& h) {
    return static_cast<int>(h.findAll([](Node* n) { return n->typeName() == "Exit_PopUp_Ad_View"; }).size());
}

TEST_F(ChooserTest, StartsOnPictureOneWithTheOthersWaitingOffScreen) {
    isSelectedLevel = 8;  // the activity number, as the hub leaves it
    startChooser();
    EXPECT_EQ(isSelectedLevel, 1);
    EXPECT_EQ(chooser->Level_Picture[1]->getPosition(), Vec2(384, 512));
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(chooser->Level_Picture[k]->getPosition().x, -1500) << k;
    EXPECT_EQ(chooser->Prev_Btn->getOpacity(), 150);
    EXPECT_EQ(chooser->Next_Btn->getOpacity(), 255);
    EXPECT_TRUE(chooser->Prev_Btn->isFlippedX());
}

TEST_F(ChooserTest, ArrowsWalkThroughAllEightAndStopAtTheEnds) {
    startChooser();
    for (int k = 2; k <= 8; ++k) {
        tapOn(chooser->Next_Btn);
        h->advance(0.6);
        EXPECT_EQ(isSelectedLevel, k);
        EXPECT_EQ(Prev_Level, k - 1);
        EXPECT_NEAR(chooser->Level_Picture[k]->getPosition().x, 384, 0.01) << k;
        EXPECT_NEAR(chooser->Level_Picture[k - 1]->getPosition().x, 1384, 0.01) << k;
        EXPECT_EQ(chooser->Next_Btn->getOpacity(), k == 8 ? 150 : 255) << k;
        EXPECT_EQ(chooser->Prev_Btn->getOpacity(), 255) << k;
    }
    // Half transparent: the tap falls through to the picture test and misses it.
    tapOn(chooser->Next_Btn);
    h->advance(0.6);
    EXPECT_EQ(isSelectedLevel, 8);
    tapOn(chooser->Prev_Btn);
    h->advance(0.6);
    EXPECT_EQ(isSelectedLevel, 7);
    EXPECT_NEAR(chooser->Level_Picture[8]->getPosition().x, -616, 0.01);
    EXPECT_EQ(chooser->Next_Btn->getOpacity(), 255);
}

TEST_F(ChooserTest, AnArrowTakesATapAfterItsBounceNotDuringIt) {
    startChooser();
    h->press(656, 512);
    h->release(656, 512);
    h->advance(0.05);  // bounce still running
    h->tap(656, 512);
    EXPECT_EQ(isSelectedLevel, 2);
    h->advance(0.1);  // 0.2 s since the first tap: the pictures still slide
    ASSERT_GT(chooser->Level_Picture[2]->getNumberOfRunningActions(), 0u);
    h->tap(656, 512);
    EXPECT_EQ(isSelectedLevel, 3);
}

// A child's finger lands anywhere on the picture, near its edge too: every
// touch on the thumbnail opens it, with its burst and sounds; a touch beside
// it (clear of the arrows) does not.
TEST_F(ChooserTest, ThePictureOpensFromAnywhereOnItsThumbnail) {
    startChooser();
    const Rect box = chooser->Level_Picture[1]->getBoundingBox();
    ASSERT_GE(std::min(box.size.width, box.size.height), 90.0f);
    struct Case {
        Vec2 at;
        bool opens;
    };
    const float l = box.minX(), r = box.maxX(), b = box.minY(), t = box.maxY();
    const Case cases[] = {{{384, 512}, true},      {{l + 5, 512}, true},     {{r - 5, 300}, true},
                          {{384, b + 5}, true},    {{384, t - 5}, true},     {{l + 5, t - 5}, true},
                          {{r - 5, b + 5}, true},  {{l - 5, 512}, false},    {{r + 5, 300}, false},
                          {{384, b - 5}, false},   {{384, t + 5}, false}};
    for (const Case& c : cases) {
        pc::game::resetGlobals();
        startChooser();
        const double t0 = h->time();
        h->tap(c.at.x, c.at.y);
        EXPECT_EQ(!h->stage().events().isEnabled(), c.opens) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(chooser->Level_Picture[1]->getNumberOfRunningActions() > 0, c.opens) << c.at.x << ", " << c.at.y;
        const auto sounds = effectsSince(t0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sparkle_SFx.mp3"), c.opens ? 1 : 0) << c.at.x;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "button_press.mp3"), c.opens ? 1 : 0) << c.at.x;
        h->stage().events().setEnabled(true);
    }
}

TEST_F(ChooserTest, APictureTapCrossFadesIntoTheCanvasForThatPicture) {
    startChooser();
    tapOn(chooser->Next_Btn);
    h->advance(0.6);
    const double t0 = h->time();
    h->tap(384, 512);
    const auto sounds = effectsSince(t0);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Sparkle_SFx.mp3"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "button_press.mp3"), sounds.end());
    EXPECT_FALSE(h->stage().events().isEnabled());
    h->advance(1.1);  // bounce 0.2 s and 1 s: not yet
    EXPECT_NE(h->findByType<Color_Levelscreen>(), nullptr);
    EXPECT_EQ(h->findByType<ColorView>(), nullptr);
    h->advance(0.2);
    ASSERT_NE(h->findByType<ColorView>(), nullptr);
    EXPECT_EQ(Color_PainSelection, 2);
    EXPECT_EQ(h->findByType<ColorView>()->Base_Picture->resourceName(), "CV_Outline_With_White_2.png");
    h->advance(1.1);  // cross-fade 1 s, the canvas opens input 1 s after it starts
    EXPECT_TRUE(h->stage().events().isEnabled());
    EXPECT_EQ(h->findByType<Color_Levelscreen>(), nullptr);
}

TEST_F(ChooserTest, AnyKeyOpensOnePopup) {
    pc::game::installNavigation();
    startChooser();
    h->key(static_cast<KeyCode>('a'));
    EXPECT_EQ(popups(*h), 1);
    EXPECT_TRUE(h->stage().isPaused());
    h->key(KeyCode::Back);
    EXPECT_EQ(popups(*h), 1);
}

TEST_F(ChooserTest, HomeClicksEvenWhileAPopupIsOpenButOpensNoSecond) {
    pc::game::installNavigation();
    startChooser();
    open_check = 1;  // a popup is open
    const double t0 = h->time();
    tapOn(chooser->Home_Btn);
    EXPECT_EQ(popups(*h), 0);
    EXPECT_FALSE(h->stage().isPaused());
    const auto sounds = effectsSince(t0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "button_press.mp3"), 1);
    open_check = 0;
    tapOn(chooser->Home_Btn);
    EXPECT_EQ(popups(*h), 1);
}

}  // namespace
}  // namespace pc::test
