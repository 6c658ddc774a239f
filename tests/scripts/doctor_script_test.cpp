// The whole doctor check-up played end to end by the puppycare binary,
// checked on its dump: every tool used up, every ailment treated, the x-ray
// jigsaw won and popped, the next button shown. Once from --scene with a
// picture of each stage left in the build tree (doctor_shots/) for a person
// to look at, once from the hub under the top banner on through the next
// button and the loading screen to the teeth cleaning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scripts/run_puppycare.h"

using pc::test::findNode;
using pc::test::runPuppycare;

namespace {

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

const nlohmann::json& named(const nlohmann::json& tree, const std::string& name) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json* n = findNode(tree, [&](const nlohmann::json& x) { return x.value("name", "") == name; });
    return n ? *n : none;
}

void expectTreated(const nlohmann::json& d) {
    EXPECT_EQ(d["running"], "Doctor_View");
    EXPECT_EQ(d["scenes"].size(), 1u);  // the jigsaw has popped
    EXPECT_EQ(d["globals"]["View_Done_Check"], true);
    EXPECT_EQ(d["globals"]["DV_stn"], "Trelli_Setting_Panal");
    const auto& tree = d["tree"];
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(named(tree, "Panel_Item_" + std::to_string(k))["opacity"], 150) << k;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(named(tree, "Pimple_" + std::to_string(k))["tag"], 2) << k;
        EXPECT_EQ(named(tree, "Cut_" + std::to_string(k))["opacity"], 0) << k;
    }
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(named(tree, "Thorn_Mark_" + std::to_string(k))["opacity"], 0) << k;
        EXPECT_EQ(named(tree, "Plate_Thorn_" + std::to_string(k))["visible"], true) << k;
    }
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(named(tree, "Eye_" + std::to_string(k))["tag"], 1) << k;
    EXPECT_EQ(named(tree, "Injection_Spot")["tag"], 2);
    EXPECT_EQ(named(tree, "Bump")["opacity"], 0);
    EXPECT_EQ(named(tree, "Plate")["tag"], 2);
    const nlohmann::json* next = findNode(tree, [](const nlohmann::json& n) {
        return n.value("file", "") == "Trelli_btn_next.png" && n.value("visible", false);
    });
    EXPECT_NE(next, nullptr);
}

}  // namespace

TEST(DoctorScript, PlaysTheWholeCheckUpToTheNextButton) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "doctor_shots";
    std::filesystem::create_directories(shots);
    const std::string script =
        replaced(pc::test::readText(pc::test::scriptFile("doctor_full.script")), "SHOTS", shots.string());
    auto r = runPuppycare(script, {"--scene", "Doctor_View"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectTreated(r.dump);
    for (int s = 0; s <= 16; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "doctor_stage_%02d.png", s);
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
    }
}

TEST(DoctorScript, FromTheHubUnderTheBannerOnToTheTeethCleaning) {
    std::string played =
        pc::test::underTheBanner(withoutScreenshots(pc::test::readText(pc::test::scriptFile("doctor_full.script"))));
    // The next button of the shrunk panel, then the loading screen's fill.
    played += "tap 700 779.33\nwait 0.5\nexpect-scene Loading_AD\nwait 7.5\nexpect-scene Teeth_Clean_View\n";
    auto r = runPuppycare(pc::test::fromTheSplashThroughTheHub(642, 750.87f, "Doctor_View") + played, {});
    ASSERT_EQ(r.status, 0) << r.err;
    // The dump was taken at the next button; the expect-scene lines after it
    // checked the loading screen and the teeth cleaning.
    expectTreated(r.dump);
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 5);
}
