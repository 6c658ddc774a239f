// End-to-end runs of the navigation screens: the whole way from the splash
// through an activity, home and next; the rating request only from the
// second launch on; and the bars holding while the game is in the
// background.
#include <gtest/gtest.h>

#include <string>

#include "tests/scripts/run_puppycare.h"

namespace {

using pc::test::runPuppycare;

// A navigation script with the dress-up played to its next button where it
// says DRESS_UP_PLAY (the dress-up's own script, taps moved under the banner).
std::string withTheDressUpPlayed(const std::string& name) {
    std::string play = pc::test::underTheBanner(pc::test::readText(pc::test::scriptFile("dressup_complete.script")));
    play = play.substr(0, play.rfind("dump DUMP"));
    std::string script = pc::test::readText(pc::test::scriptFile(name));
    const std::string mark = "DRESS_UP_PLAY\n";
    auto at = script.find(mark);
    EXPECT_NE(at, std::string::npos) << name;
    if (at != std::string::npos) script.replace(at, mark.size(), play);
    return script;
}

size_t countCalls(const nlohmann::json& dump, const std::string& method) {
    size_t n = 0;
    for (const auto& c : dump["ads"]["calls"]) n += c["method"] == method;
    return n;
}

TEST(NavigationScript, SplashToAnActivityHomeYesAndOnThroughNext) {
    auto r = runPuppycare(withTheDressUpPlayed("nav_journey.script"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["running"], "Color_Levelscreen");
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 1);  // the chooser starts at its first picture
    EXPECT_EQ(r.dump["globals"]["open_check"], 0);
    EXPECT_EQ(r.dump["paused"], false);
    EXPECT_EQ(r.dump["audio"]["music"]["playing"], true);
    EXPECT_EQ(r.dump["audio"]["music"]["paused"], false);
    EXPECT_EQ(countCalls(r.dump, "AppOpenMethod"), 1u);
    // Two choices in the hub, the popup's yes and the loading screen.
    EXPECT_EQ(countCalls(r.dump, "interstitialAd"), 4u);
    EXPECT_EQ(countCalls(r.dump, "showRectangleBanner"), 1u);
    EXPECT_EQ(countCalls(r.dump, "Review_Popup"), 0u);
}

TEST(NavigationScript, TheRatingIsAskedOnlyFromTheSecondLaunchOn) {
    std::string data = pc::test::freshDir("nav_rating");
    std::string script = withTheDressUpPlayed("nav_rating.script");
    struct Launch {
        const char* name;
        bool rateUsManage;
        size_t requests;
    };
    for (const Launch& l : {Launch{"first", false, 0}, Launch{"second", true, 1}, Launch{"third", true, 1}}) {
        SCOPED_TRACE(l.name);
        auto r = runPuppycare(script, {}, data);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["store"]["FirstTimeRateUs"], true);
        EXPECT_EQ(r.dump["globals"]["RateUsManage"], l.rateUsManage);
        EXPECT_EQ(countCalls(r.dump, "Review_Popup"), l.requests);
    }
}

TEST(NavigationScript, TheBarsHoldInTheBackgroundAndFinishOnce) {
    auto r = runPuppycare(withTheDressUpPlayed("nav_background.script"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["running"], "Color_Levelscreen");
    EXPECT_EQ(countCalls(r.dump, "AppOpenMethod"), 1u);
    EXPECT_EQ(r.dump["store"]["FirstTimeRateUs"], true);
}

}  // namespace
