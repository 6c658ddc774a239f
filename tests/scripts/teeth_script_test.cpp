// The whole teeth-cleaning activity played end to end by the puppycare
// binary from --scene Teeth_Clean_View, checked on its dump: every tool
// used up, the close-ups finished, the next button shown. A picture of each
// tool stage is left in the build tree (teeth_shots/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scripts/teeth_play.h"

using pc::test::findNode;
using pc::test::named;
using pc::test::playAll;
using pc::test::replaced;
using pc::test::runPuppycare;

namespace {

// What a finished activity leaves: every tool used up, the close-ups done,
// the next button shown.
void expectFinished(const nlohmann::json& d) {
    EXPECT_EQ(d["running"], "Teeth_Clean_View");
    EXPECT_EQ(d["globals"]["TCV_stn"], "Trelli_Setting_Panal");
    const auto& tree = d["tree"];
    const nlohmann::json* tool = named(tree, "Drag_Tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ((*tool)["tag"], 9);  // all ten tools done
    for (int k = 1; k <= 3; ++k) EXPECT_EQ((*named(tree, "Insect_" + std::to_string(k)))["opacity"], 254) << k;
    EXPECT_EQ((*named(tree, "Teeth_Layer"))["tag"], 2);
    EXPECT_EQ((*named(tree, "Spray_Dirt"))["opacity"], 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ((*named(tree, "Brown_Teeth_" + std::to_string(k)))["opacity"], 0) << k;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ((*named(tree, "Pimple_" + std::to_string(k)))["opacity"], 254) << k;
    const nlohmann::json* next = findNode(tree, [](const nlohmann::json& n) {
        return n.value("file", "") == "Trelli_btn_next.png";
    });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["visible"], true);
}

}  // namespace

TEST(TeethScript, PlaysTheWholeActivityToTheNextButton) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "teeth_shots";
    std::filesystem::create_directories(shots);
    const std::string script =
        replaced(pc::test::readText(pc::test::scriptFile("teeth_full.script")), "SHOTS", shots.string());
    auto r = playAll("", script, {"--scene", "Teeth_Clean_View"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& d = r.dump;
    expectFinished(d);

    // The scene asked the ad side to hide the icon ad when it was built.
    bool iconHidden = false;
    for (const auto& c : d["ads"]["calls"])
        if (c["method"] == "showIconAd" && c["args"] == nlohmann::json::array({0, 0, 0, 0})) iconHidden = true;
    EXPECT_TRUE(iconHidden);

    for (int s = 0; s <= 11; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "teeth_stage_%02d.png", s);
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
    }
}

TEST(TeethScript, FromTheHubToTheNextButtonAndOnToTheDressUp) {
    // No pictures on this run; the other run keeps them.
    std::string played =
        pc::test::underTheBanner(pc::test::withoutScreenshots(pc::test::readText(pc::test::scriptFile("teeth_full.script"))));
    // The next button of the shrunk panel, then the loading screen's fill.
    // A dump right after the press, in the loading screen and in the dress-up:
    // the teeth's shared pointers read null once its scene is gone.
    const std::string out = pc::test::freshDir("teeth-next");
    played += "tap 700 779.33\ndump " + out + "/pressed.json\nwait 0.5\nexpect-scene Loading_AD\ndump " + out +
              "/loading.json\nwait 7.5\nexpect-scene Puppy_Dresssup_View\ndump " + out + "/dressup.json\n";
    auto r = playAll(pc::test::fromTheSplashThroughTheHub(655.2f, 484.06f, "Teeth_Clean_View"), played, {});
    ASSERT_EQ(r.status, 0) << r.err;
    expectFinished(r.dump);
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 6);
    for (const char* step : {"pressed", "loading", "dressup"}) {
        SCOPED_TRACE(step);
        auto d = nlohmann::json::parse(pc::test::readText(out + "/" + step + ".json"), nullptr, false);
        ASSERT_TRUE(d.is_object());
        if (d["running"] == "Teeth_Clean_View") continue;
        EXPECT_TRUE(d["globals"]["TCV_stn"].is_null());
        for (const auto& hand : d["globals"]["TCV_Hand"]) EXPECT_TRUE(hand.is_null()) << d["globals"]["TCV_Hand"];
    }
}
