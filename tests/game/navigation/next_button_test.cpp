// The control panel's next button with the game's navigation installed: a
// finished activity leads on through the loading screen.
#include "screens/trelli_setting_panal.h"
#include "tests/game/navigation/nav_fixture.h"
#include "tests/game/navigation/plain_activity.h"

namespace pc::test {
namespace {

class NextButton : public NavTest {};

TEST_F(NextButton, NextLeadsToTheLoadingScreen) {
    isSelectedLevel = 3;
    h.run(Plain_Activity::createScene());
    h.advance(Trelli_Setting_Panal::kInputBlock + 0.1);
    h.tap(Trelli_Setting_Panal::kNextXDone, Trelli_Setting_Panal::kButtonY);
    EXPECT_EQ(running(), "Loading_AD");
    EXPECT_EQ(played("button_press.mp3").size(), 1u);
    EXPECT_EQ(calls("interstitialAd").size(), 1u);
}

}  // namespace
}  // namespace pc::test
