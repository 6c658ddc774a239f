// The stand-in for an activity not built yet: the child can leave it by
// home as anywhere, and go straight on by next, except after the last one.
#include "screens/coming_soon.h"

#include "engine/ui/menu.h"
#include "screens/trelli_setting_panal.h"
#include "tests/game/navigation/nav_fixture.h"

namespace pc::test {
namespace {

class ComingSoonScreen : public NavTest {};

TEST_F(ComingSoonScreen, NextIsOfferedAtOnceExceptAfterTheLastActivity) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        Harness fresh;
        fresh.run(ComingSoon::createScene(level));
        auto* panel = fresh.findByType<Trelli_Setting_Panal>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->nextMenu->isVisible(), level < 8);
    }
}

TEST_F(ComingSoonScreen, NextLeadsToTheLoadingScreen) {
    isSelectedLevel = 3;
    h.run(ComingSoon::createScene(3));
    h.advance(Trelli_Setting_Panal::kInputBlock + 0.1);
    h.tap(Trelli_Setting_Panal::kNextXDone, Trelli_Setting_Panal::kButtonY);
    EXPECT_EQ(running(), "Loading_AD");
    EXPECT_EQ(played("button_press.mp3").size(), 1u);
    EXPECT_EQ(calls("interstitialAd").size(), 1u);
}

}  // namespace
}  // namespace pc::test
