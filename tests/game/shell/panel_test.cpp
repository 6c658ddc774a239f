// The control panel: the first second without input, the home path through
// the navigation hook, and the next button.
#include "engine/event/event_hub.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

// Runs the panel above a layer that counts touches, on a headless stage, and watches where taps
// and keys end up. The home path ends in the popup opener that the fixture installs, which counts
// the call, notes whether the stage is paused and sets open_check; the next path ends in a scene
// factory that a test installs for itself. Tests that expect their input to arrive first run past
// frame 60, since the dispatcher is off until then. kHome is the home menu's position, which one
// test checks against the panel.
constexpr Vec2 kHome{65, 896};

// An activity in miniature: content that counts the touches it gets, and
// the panel on top.
class PanelTest : public ShellTest {
protected:
    // The ShellTest constructor has already run and cleared the navigation hooks, so the opener
    // set here stays in force; the base destructor clears the hook again, as the lambda holds
    // this.
    PanelTest() {
        game::setExitPopupOpener([this](Trelli_Setting_Panal* p) {
            ++popups;
            openedOn = p;
            // Sampled inside the call, because a check made after the tap could not tell whether
            // the pause came before or after the opening.
            pausedWhenOpened = h.stage().isPaused();
            // Marks a popup as open; the panel refuses a second one while this flag is 1.
            open_check = 1;
        });
        auto scene = Scene::create();
        auto content = Layer::create();
        auto touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch*, Event*) {
            ++contentTouches;
            return true;
        };
        h.stage().events().addTouchListener(touches, content.get());
        scene->addChild(content);
        auto p = Trelli_Setting_Panal::create();
        panel = p.get();
        scene->addChild(p, 10);
        h.run(scene);
    }
    // Frames up to (not including) the given frame number.
    void until(int frame) { h.frames(frame - static_cast<int>(h.stage().frame())); }

    Trelli_Setting_Panal* panel = nullptr;
    Trelli_Setting_Panal* openedOn = nullptr;
    int popups = 0;
    int contentTouches = 0;
    bool pausedWhenOpened = false;
};

TEST_F(PanelTest, HidesTheRectangleBannerAndBlocksEveryTouchForTheFirstSecond) {
    ASSERT_EQ(bridge->calls().size(), 1u);
    EXPECT_EQ(bridge->calls()[0].method, "rectangleBannerHide");
    EXPECT_EQ(bridge->calls()[0].signature, "()V");
    EXPECT_FALSE(h.stage().events().isEnabled());
    h.tap(384, 300);
    h.tap(kHome.x, kHome.y);
    until(58);
    // Starts two frames before the dispatcher comes on, so this tap is still lost though the
    // checks after it already find input enabled.
    h.tap(384, 300);
    EXPECT_EQ(contentTouches, 0);
    EXPECT_EQ(popups, 0);
    EXPECT_TRUE(h.stage().events().isEnabled()) << "on from frame 60";
    h.tap(384, 300);
    EXPECT_EQ(contentTouches, 1);
}

TEST_F(PanelTest, KeysReachThePanelFromTheSecondSecond) {
    h.advance(0.5);
    h.key(KeyCode::Back);
    EXPECT_EQ(popups, 0);
    until(61);
    h.key(KeyCode::Back);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(openedOn, panel);
}

TEST_F(PanelTest, AnyKeyReleaseIsTheHomeButton) {
    h.advance(1.5);
    h.stage().queueKey(keyFromChar('a'), true);
    h.frames(1);
    EXPECT_EQ(popups, 0) << "a press alone does nothing";
    h.stage().queueKey(keyFromChar('a'), false);
    h.frames(1);
    EXPECT_EQ(popups, 1);
}

TEST_F(PanelTest, HomePausesTheEngineAndTheSoundsBeforeThePopupOpens) {
    audio->playBackgroundMusic("MM_Bg.mp3", true);
    unsigned fx = audio->playEffect("Sparkle_SFx.mp3");
    h.advance(1.5);
    h.tap(kHome.x, kHome.y);
    ASSERT_EQ(popups, 1);
    EXPECT_TRUE(pausedWhenOpened);
    EXPECT_TRUE(h.stage().isPaused());
    EXPECT_TRUE(rec().music().paused);
    // Sparkle_SFx.mp3 began 1.5 s earlier, so this accepts a paused effect as well as one that has
    // already ended.
    EXPECT_NE(audio->effectState(fx), EffectState::Playing);
}

TEST_F(PanelTest, TheBackKeyTwiceOpensOnlyOnePopup) {
    h.advance(2.5);
    h.key(KeyCode::Back);
    h.key(KeyCode::Back);
    h.tap(kHome.x, kHome.y);
    EXPECT_EQ(popups, 1);
    // Closed again (as its no button does): the next press opens a fresh one.
    open_check = 0;
    // The test changes nothing but open_check and does not resume the stage, so it is the flag,
    // not the pause, that held back the earlier presses.
    h.key(KeyCode::Back);
    EXPECT_EQ(popups, 2);
}

TEST_F(PanelTest, WithoutAPopupTheHomePathCarriesOn) {
    game::setExitPopupOpener(nullptr);
    audio->playBackgroundMusic("MM_Bg.mp3", true);
    h.advance(1.5);
    h.key(KeyCode::Back);
    EXPECT_FALSE(h.stage().isPaused());
    EXPECT_TRUE(rec().music().playing);
    EXPECT_FALSE(rec().music().paused);
}

TEST_F(PanelTest, TheNextButtonIsHiddenUntilTheActivityIsDone) {
    int nextScenes = 0;
    game::setNextSceneFactory([&nextScenes] {
        ++nextScenes;
        return Scene::create();
    });
    EXPECT_FALSE(panel->nextButton->isVisible());
    EXPECT_FALSE(panel->nextMenu->isVisible());
    EXPECT_EQ(panel->nextMenu->getPosition(), Vec2(712, 896));
    EXPECT_EQ(panel->homeMenu->getPosition(), kHome);
    h.advance(1.5);
    h.tap(712, 896);
    // Both spots are tried: 712 is where the hidden menu stands, 700 where Level_Complatestn puts
    // it unless dressupNextVar is 1.
    h.tap(700, 896);
    EXPECT_EQ(nextScenes, 0);
    EXPECT_TRUE(effectsOf("button_press.mp3").empty());
}

// Two fingers, one on home and one on next, lifted in either order or in
// one frame: the game either leaves or asks, never both. Leaving under the
// open popup left the next screen paused for good, with home dead.
class HomeAndNextTogether : public PanelTest, public testing::WithParamInterface<int> {};

TEST_P(HomeAndNextTogether, EitherLeaveOrAskNeverBoth) {
    const Vec2 next{700, 896};
    const int firstUp = GetParam();  // the finger lifted first; -1: both in one frame
    int nextScenes = 0;
    game::setNextSceneFactory([&nextScenes] {
        ++nextScenes;
        return Scene::create();
    });
    h.advance(2.5);
    panel->Level_Complatestn();
    h.stage().queueTouch(TouchPhase::Began, 0, kHome);
    h.press(next.x, next.y, 1);
    if (firstUp < 0) {
        h.stage().queueTouch(TouchPhase::Ended, 0, kHome);
        h.release(next.x, next.y, 1);
    } else {
        // With firstUp 1 the finger on next (id 1) goes first and the home finger follows with id
        // 1 - 1 = 0.
        Vec2 first = firstUp == 0 ? kHome : next, second = firstUp == 0 ? next : kHome;
        h.release(first.x, first.y, firstUp);
        h.release(second.x, second.y, 1 - firstUp);
    }
    h.frames(2);
    // 1 + 0 and 0 + 1 pass; 1 + 1 means both happened, 0 + 0 that neither did.
    EXPECT_EQ(popups + nextScenes, 1) << "popups " << popups << ", next scenes " << nextScenes;
    if (nextScenes) {
        EXPECT_FALSE(h.stage().isPaused());
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, HomeAndNextTogether, testing::Values(0, 1, -1),
                         [](const testing::TestParamInfo<int>& i) {
                             // Test names may hold only letters, digits and underscores, so the -1
                             // case could not be named by its value.
                             return i.param == 0 ? std::string("HomeFirst")
                                                 : i.param == 1 ? std::string("NextFirst") : std::string("OneFrame");
                         });

TEST_F(PanelTest, LevelCompleteShowsTheNextButtonWhereTheActivityWantsIt) {
    struct Case {
        int dressup;
        float x;
    };
    // The 335 case runs first, so the next one has to move the menu back to 700. Only the first
    // pass proves that the button becomes visible, since nothing hides it again.
    for (const Case& c : {Case{1, 335}, Case{0, 700}, Case{2, 700}}) {
        dressupNextVar = c.dressup;
        panel->Level_Complatestn();
        EXPECT_EQ(panel->nextMenu->getPosition(), Vec2(c.x, 896)) << c.dressup;
        EXPECT_TRUE(panel->nextButton->isVisible());
        EXPECT_TRUE(panel->nextMenu->isVisible());
    }
}

TEST_F(PanelTest, TheNextButtonReplacesTheSceneAndClicks) {
    Scene* next = nullptr;
    game::setNextSceneFactory([&next] {
        auto s = Scene::create();
        next = s.get();
        return s;
    });
    h.advance(1.5);
    panel->Level_Complatestn();
    h.tap(700, 896);
    h.frames(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(h.scene(), next);
    EXPECT_EQ(effectsOf("button_press.mp3").size(), 1u);
}

TEST_F(PanelTest, TouchDisableAndEnableSwitchTheWholeDispatcher) {
    h.advance(2.5);
    panel->Touch_Disable();
    EXPECT_FALSE(h.stage().events().isEnabled());
    h.key(KeyCode::Back);
    h.tap(384, 300);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(contentTouches, 0);
    panel->Touch_Enable();
    // Touch before key: Back opens the popup and leaves the stage paused, which would cloud the
    // touch count.
    h.tap(384, 300);
    h.key(KeyCode::Back);
    EXPECT_EQ(contentTouches, 1);
    EXPECT_EQ(popups, 1);
}

}  // namespace
}  // namespace pc::test
