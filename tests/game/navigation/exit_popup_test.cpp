// The exit popup over a paused activity: yes to the hub with an
// interstitial, no back to the activity where it stopped, more to the ad
// page, and never two popups at once.
#include <algorithm>
#include <memory>

#include "common/ad_bridge.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/navigation/nav_fixture.h"
#include "tests/game/navigation/plain_activity.h"

namespace pc::test {
namespace {

const Vec2 kHome{Trelli_Setting_Panal::kHomeX, Trelli_Setting_Panal::kButtonY};
const Vec2 kYes{132, 80}, kNo{636, 80}, kMore{387, 80};

class ExitPopup : public NavTest {
protected:
    // An activity whose keys are on, with a counter ticking on its layer.
    void startActivity() {
        h.run(Plain_Activity::createScene());
        ticks = std::make_shared<int>(0);
        auto counter = ticks;
        h.findByType<Plain_Activity>()->schedule([counter](float) { ++*counter; }, "probe", 0);
        h.advance(Trelli_Setting_Panal::kKeysOn + 0.1);
    }
    std::vector<Exit_PopUp_Ad_View*> popups() { return h.findAllOfType<Exit_PopUp_Ad_View>(); }
    bool musicPlaying() { return audio->recording()->music().playing && !audio->recording()->music().paused; }

    std::shared_ptr<int> ticks;
};

struct OpenCase {
    const char* how;
    bool byKey;
};

TEST_F(ExitPopup, HomeOrAnyKeyPausesTheActivityAndOpensOnePopup) {
    for (const OpenCase& c : {OpenCase{"home button", false}, OpenCase{"back key", true}}) {
        SCOPED_TRACE(c.how);
        pc::game::resetGlobals();
        if (h.scene()) {
            h.stage().resume();
            h.stage().replaceScene(Plain_Activity::createScene());
            h.frames(1);
            h.advance(Trelli_Setting_Panal::kKeysOn + 0.1);
        } else {
            startActivity();
        }
        bridge.clearCalls();
        if (c.byKey)
            h.key(KeyCode::Back);
        else
            h.tap(kHome.x, kHome.y);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(open_check, 1);
        EXPECT_TRUE(h.stage().isPaused());
        EXPECT_TRUE(audio->recording()->music().paused);
        EXPECT_EQ(popups()[0]->getLocalZOrder(), Trelli_Setting_Panal::kPopupZ);
        EXPECT_EQ(calls("showRectangleBanner").size(), 1u);
        EXPECT_EQ(calls("showRectangleBanner")[0].args, (std::vector<BridgeValue>{1}));
        EXPECT_EQ(calls("hideBanner").size(), 1u);

        // More presses of home or of any key while it is open change nothing.
        h.key(KeyCode::Back);
        h.key(keyFromChar('x'));
        h.tap(kHome.x, kHome.y);
        EXPECT_EQ(popups().size(), 1u);
    }
}

TEST_F(ExitPopup, TheActivityStaysFrozenWhileThePopupIsOpen) {
    startActivity();
    h.key(KeyCode::Back);
    int frozen = *ticks;
    h.advance(3);
    EXPECT_EQ(*ticks, frozen);
    EXPECT_EQ(running(), "Plain_Activity");
}

TEST_F(ExitPopup, YesGoesToTheHubWithAnInterstitialAndTheMusicBack) {
    startActivity();
    unsigned effect = audio->playEffect("Sparkle_SFx.mp3");
    h.key(KeyCode::Back);
    bridge.clearCalls();
    size_t presses = played(Exit_PopUp_Ad_View::kPressSound).size();
    h.tap(kYes.x, kYes.y);
    EXPECT_EQ(running(), "LevelScreen");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(h.stage().isPaused());
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(audio->effectState(effect), EffectState::Stopped);
    EXPECT_EQ(played(Exit_PopUp_Ad_View::kPressSound).size(), presses + 1);
    auto m = methodsSince(0);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], "rectangleBannerHide");
    EXPECT_EQ(m[1], "interstitialAd");
    EXPECT_EQ(calls("interstitialAd").size(), 1u);
}

// An activity's own timer, frozen under the popup, may switch the event
// dispatcher off in the frame yes wakes it (an animation's lock): the hub
// it leaves for must still take touches, or the game is stuck there.
TEST_F(ExitPopup, YesReachesAHubThatTakesTouchesEvenIfTheActivityLocksInputAsItGoes) {
    startActivity();
    h.key(KeyCode::Back);
    ASSERT_TRUE(h.stage().isPaused());
    h.findByType<Plain_Activity>()->scheduleOnce(
        [](float) {
            if (Stage* s = Stage::current()) s->events().setEnabled(false);
        },
        "lock", 0);
    h.advance(0.5);
    EXPECT_TRUE(h.stage().events().isEnabled()) << "the lock waits while the popup is open";
    h.press(kYes.x, kYes.y);
    h.release(kYes.x, kYes.y);
    ASSERT_EQ(running(), "LevelScreen");
    EXPECT_TRUE(h.stage().events().isEnabled());
}

TEST_F(ExitPopup, NoResumesTheActivityWhereItStoppedAndParksThePopup) {
    startActivity();
    unsigned effect = audio->playEffect("Sparkle_SFx.mp3", true);
    h.key(KeyCode::Back);
    EXPECT_EQ(audio->effectState(effect), EffectState::Paused);
    int frozen = *ticks;
    h.advance(1);
    bridge.clearCalls();
    h.tap(kNo.x, kNo.y);
    EXPECT_EQ(running(), "Plain_Activity");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(h.stage().isPaused());
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(audio->effectState(effect), EffectState::Playing);
    EXPECT_EQ(methodsSince(0),
              (std::vector<std::string>{"showIconAd", "rectangleBannerHide", "bannerAdTop"}));
    EXPECT_EQ(played(Exit_PopUp_Ad_View::kPressSound).size(), 1u);
    Exit_PopUp_Ad_View* p = popups().at(0);
    for (Node* n :
         {static_cast<Node*>(p->backdrop), static_cast<Node*>(p->panel), static_cast<Node*>(p->yesButton),
          static_cast<Node*>(p->noButton), static_cast<Node*>(p->moreButton)})
        EXPECT_EQ(n->getPosition(), Exit_PopUp_Ad_View::kParked);
    // Nothing ran while it was open; from the press on every frame counts:
    // the press, the release and one more.
    h.frames(1);
    EXPECT_EQ(*ticks - frozen, 3);

    // The next home press opens a fresh popup that works as the first did.
    h.tap(kHome.x, kHome.y);
    ASSERT_EQ(popups().size(), 2u);
    EXPECT_EQ(open_check, 1);
    h.tap(kYes.x, kYes.y);
    EXPECT_EQ(running(), "LevelScreen");
}

TEST_F(ExitPopup, MoreOpensTheAdPageAndThePopupStays) {
    startActivity();
    h.key(KeyCode::Back);
    bridge.clearCalls();
    h.tap(kMore.x, kMore.y);
    EXPECT_EQ(calls("moreApps").size(), 1u);
    EXPECT_EQ(played(Exit_PopUp_Ad_View::kPressSound).size(), 1u);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(h.stage().isPaused());
}

TEST_F(ExitPopup, TheBackdropTakesEveryOtherTouch) {
    startActivity();
    h.key(KeyCode::Back);
    bridge.clearCalls();
    // The activity's next button sits under the backdrop.
    h.tap(Trelli_Setting_Panal::kNextXDone, Trelli_Setting_Panal::kButtonY);
    h.tap(384, 600);
    EXPECT_EQ(running(), "Plain_Activity");
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_EQ(open_check, 1);
}

TEST_F(ExitPopup, TheLayoutFollowsTheDesignSpace) {
    startActivity();
    h.key(KeyCode::Back);
    Exit_PopUp_Ad_View* p = popups().at(0);
    EXPECT_EQ(p->panel->getPosition(), Vec2(379, 193));
    EXPECT_EQ(p->yesButton->getPosition(), kYes);
    EXPECT_EQ(p->noButton->getPosition(), kNo);
    EXPECT_EQ(p->moreButton->getPosition(), kMore);
    EXPECT_FALSE(p->yesButton->isPressedActionEnabled());
}

TEST_F(ExitPopup, ItsButtonsDrawOverThePanelAndThePanelOverTheActivity) {
    startActivity();
    h.key(KeyCode::Back);
    Exit_PopUp_Ad_View* p = popups().at(0);
    std::vector<Node*> order;
    h.scene()->collectDrawOrder(order);
    auto at = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    auto panel = at(p->panel);
    EXPECT_LT(at(h.findByType<Plain_Activity>()->getChildren().front().get()), at(p->backdrop));
    EXPECT_LT(at(p->backdrop), panel);
    for (Button* b : {p->yesButton, p->noButton, p->moreButton}) {
        ASSERT_FALSE(b->getChildren().empty());
        for (const auto& picture : b->getChildren()) EXPECT_GT(at(picture.get()), panel);
    }
}

}  // namespace
}  // namespace pc::test
