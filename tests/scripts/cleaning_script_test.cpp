// The whole cleaning room played end to end by the puppycare binary, checked
// on its dump: all rubbish binned, all toys boxed (the football fixed in its
// game first), every tool used up, the photo frame mended and the next
// button shown. Once from its own scene leaving a picture of each stage in
// the build tree (cleaning_shots/), and from the hub with the top banner
// shown and with it hidden, on through the next button.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scripts/run_puppycare.h"

using pc::test::findNode;
using pc::test::runPuppycare;

namespace {

const nlohmann::json* named(const nlohmann::json& tree, const std::string& name) {
    return findNode(tree, [&](const nlohmann::json& n) { return n.value("name", "") == name; });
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

int tagOf(const nlohmann::json& tree, const std::string& name) {
    const nlohmann::json* n = named(tree, name);
    EXPECT_NE(n, nullptr) << name;
    return n ? (*n)["tag"].get<int>() : -99;
}

int opacityOf(const nlohmann::json& tree, const std::string& name) {
    const nlohmann::json* n = named(tree, name);
    EXPECT_NE(n, nullptr) << name;
    return n ? (*n)["opacity"].get<int>() : -99;
}

void expectFinished(const nlohmann::json& d) {
    EXPECT_EQ(d["running"], "Cleaning_Room");
    EXPECT_EQ(d["globals"]["CR_Setting"], "Trelli_Setting_Panal");
    // The side games are gone: their pointers read null.
    EXPECT_TRUE(d["globals"]["FP_Hand"].is_null());
    EXPECT_TRUE(d["globals"]["FJ_stn"].is_null());
    const auto& tree = d["tree"];
    EXPECT_EQ(tagOf(tree, "Drag_Image"), 1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(tagOf(tree, "Rubbish_" + std::to_string(k)), 0) << k;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(tagOf(tree, "Toy_" + std::to_string(k)), 0) << k;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(tagOf(tree, "Tool_" + std::to_string(k)), 1) << k;
        EXPECT_EQ(opacityOf(tree, "Tool_" + std::to_string(k)), 150) << k;
    }
    EXPECT_EQ(opacityOf(tree, "Floor_Dust"), 0);
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(opacityOf(tree, "Potty_" + std::to_string(k)), 254) << k;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(opacityOf(tree, "Paw_" + std::to_string(k)), 0) << k;
    const nlohmann::json* frame = named(tree, "Photo_Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ((*frame)["file"], "CR_Frame_2.png");
    const nlohmann::json* next = findNode(tree, [](const nlohmann::json& n) {
        return n.value("file", "") == "Trelli_btn_next.png" && n.value("visible", false);
    });
    EXPECT_NE(next, nullptr);
}

std::string script() { return pc::test::readText(pc::test::scriptFile("cleaning_full.script")); }

}  // namespace

TEST(CleaningScript, PlaysTheWholeRoomToTheNextButton) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "cleaning_shots";
    std::filesystem::create_directories(shots);
    // No banner: the exit popup's no button would show it over a scene
    // entered directly, and the script's touches are for the whole screen.
    auto r = runPuppycare(replaced(script(), "SHOTS", shots.string()),
                          {"--scene", "Cleaning_Room", "--banner-height", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectFinished(r.dump);
    for (int s = 0; s <= 11; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "cleaning_stage_%02d.png", s);
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
    }
}

TEST(CleaningScript, FromTheHubUnderTheBannerOnThroughTheNextButton) {
    std::string played = pc::test::underTheBanner(withoutScreenshots(script()));
    // The next button of the shrunk panel, then the loading screen's fill.
    played += "tap 700 779.33\nwait 0.5\nexpect-scene Loading_AD\nwait 7.5\nexpect-scene Doctor_View\n";
    auto r = runPuppycare(pc::test::fromTheSplashThroughTheHub(426, 602.14f, "Cleaning_Room") + played, {});
    ASSERT_EQ(r.status, 0) << r.err;
    expectFinished(r.dump);
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 4);
}

TEST(CleaningScript, FromTheHubWithTheBannerHidden) {
    auto r = runPuppycare(pc::test::fromTheSplashThroughTheHub(426, 602.14f, "Cleaning_Room") +
                              withoutScreenshots(script()),
                          {"--banner-height", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectFinished(r.dump);
}
