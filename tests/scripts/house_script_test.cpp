// The whole house-making activity played end to end by the puppycare binary:
// from its own scene with no banner (leaving a picture of each stage in the
// build tree, house_shots/, for a person to look at), and from the hub under
// the top banner on through the next button and the loading screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scripts/run_puppycare.h"

using nlohmann::json;
using pc::test::findNode;
using pc::test::runPuppycare;

namespace {

const json* named(const json& tree, const std::string& name) {
    return findNode(tree, [&](const json& n) { return n.value("name", "") == name; });
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
    return text;
}

std::string withoutScreenshots(const std::string& script) {
    std::string kept;
    for (size_t at = 0, end; at < script.size(); at = end + 1) {
        end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        if (script.compare(at, 10, "screenshot") != 0) kept += script.substr(at, end - at + 1);
    }
    return kept;
}

int plays(const json& dump, const std::string& file) {
    int n = 0;
    for (const auto& e : dump["audio"]["effects"]) n += e["file"] == file;
    return n;
}

// What a finished house leaves: every stage done, the name on the plate, the
// bowl filled, the completion played once.
void expectFinished(const json& d, const std::string& name) {
    const json* view = findNode(d["tree"], [](const json& n) { return n.value("type", "") == "House_Making"; });
    ASSERT_NE(view, nullptr);
    EXPECT_EQ((*view)["tag"], 33);  // the stage counter
    EXPECT_EQ(d["globals"]["HM_Hand"], "Hand_Indication");
    EXPECT_EQ(d["globals"]["HM_stn"], "Trelli_Setting_Panal");
    EXPECT_EQ((*named(d["tree"], "Food_Packet"))["tag"], 2);
    EXPECT_EQ((*named(d["tree"], "Name_Plate"))["file"], name);
    EXPECT_EQ((*named(d["tree"], "Bowl_Food"))["opacity"], 255);
    for (int i = 0; i < 6; ++i) EXPECT_EQ((*named(d["tree"], "Nail_" + std::to_string(i)))["opacity"], 254) << i;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ((*named(d["tree"], "Coloured_Wall_" + std::to_string(k)))["visible"], true);
    EXPECT_EQ(plays(d, "View_Complete_Sfx.mp3"), 1);
    EXPECT_EQ(plays(d, "HammerTap.mp3"), 12);
    EXPECT_EQ(plays(d, "Puzzle_Put.mp3"), 9);
}

TEST(HouseScript, PlaysTheWholeHouseFromItsSceneToTheNextButton) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "house_shots";
    std::filesystem::create_directories(shots);
    const std::string script = replaced(pc::test::readText(pc::test::scriptFile("house_full.script")), "SHOTS",
                                        shots.string());
    auto r = runPuppycare(script, {"--scene", "House_Making"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object()) << r.err;
    EXPECT_EQ(r.dump["running"], "House_Making");
    expectFinished(r.dump, "HM_HomeLable_2.png");
    // No banner on this run: the layer keeps its full height.
    const json* view = findNode(r.dump["tree"], [](const json& n) { return n.value("type", "") == "House_Making"; });
    EXPECT_EQ((*view)["scale_y"], 1);
    for (const char* stage : {"01_walls", "02_roof", "03_drill", "04_nails", "05_hammer", "06_paint", "07_colour",
                              "08_done", "09_names", "10_bowl", "11_complete"})
        EXPECT_TRUE(std::filesystem::exists(shots / (std::string("house_stage_") + stage + ".png"))) << stage;
}

TEST(HouseScript, FromTheHubUnderTheBannerThroughNextToTheFollowingActivity) {
    std::string played =
        pc::test::underTheBanner(withoutScreenshots(pc::test::readText(pc::test::scriptFile("house_full.script"))));
    // The next button of the shrunk panel, then the loading screen's fill,
    // then a second dump of whatever activity comes next.
    const std::string after = pc::test::freshDir("house_after") + "/after.json";
    played += "tap 700 779.33\nwait 0.5\nexpect-scene Loading_AD\nwait 7.5\ndump " + after + "\n";
    auto r = runPuppycare(pc::test::fromTheSplashThroughTheHub(168, 694.08f, "House_Making") + played);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object()) << r.err;
    expectFinished(r.dump, "HM_HomeLable_2.png");
    const json* view = findNode(r.dump["tree"], [](const json& n) { return n.value("type", "") == "House_Making"; });
    EXPECT_NEAR((*view)["scale_y"].get<double>(), 1.0 - 100.0 / 768.0, 1e-3);
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 3);
    const json next = json::parse(pc::test::readText(after), nullptr, false);
    ASSERT_TRUE(next.is_object());
    EXPECT_EQ(next["globals"]["isSelectedLevel"], 4);
    EXPECT_NE(next["running"], "House_Making");
    EXPECT_NE(next["running"], "Loading_AD");
    EXPECT_EQ(next["globals"]["HM_Hand"], nullptr);  // the house is gone, and so is what pointed at it
}

}  // namespace
