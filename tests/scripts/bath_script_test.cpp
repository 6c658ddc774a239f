// The whole bath played end to end by the puppycare binary: from its first
// stage (pictures of each step left in the build tree, bath_shots/), and
// from the hub under the banner and with the banner hidden, through the next
// button to the loading screen and the feeding activity.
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

// A finished bath: the second stage with every drop wiped, the teeth clean,
// four nails clipped, the next button shown; the first stage's pointers
// read null.
void expectFinished(const nlohmann::json& d) {
    EXPECT_EQ(d["running"], "WemboBathView2");
    const auto& g = d["globals"];
    EXPECT_EQ(g["BathV2_stn"], "Trelli_Setting_Panal");
    EXPECT_EQ(g["Cls_HandIndi2"], "PHand_Indication");
    EXPECT_TRUE(g["BathV1"].is_null());
    EXPECT_TRUE(g["Cls_HandIndi"].is_null());
    const auto& tree = d["tree"];
    for (int k = 1; k <= 20; ++k) {
        const nlohmann::json* drop = named(tree, "waterDrop" + std::to_string(k));
        ASSERT_NE(drop, nullptr) << k;
        EXPECT_EQ((*drop)["visible"], false) << k;
    }
    EXPECT_EQ((*named(tree, "teethYellow"))["opacity"], 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ((*named(tree, "nailCut" + std::to_string(k)))["visible"], true) << k;
    const nlohmann::json* next =
        findNode(tree, [](const nlohmann::json& n) { return n.value("file", "") == "Trelli_btn_next.png"; });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["visible"], true);
}

// From the hub to the feeding activity's first scene, with the layer
// shrunk by `scaleY` (1 when no banner is shown).
void playFromTheHub(const std::vector<std::string>& args, bool banner) {
    std::string played = withoutScreenshots(pc::test::readText(pc::test::scriptFile("bath_full.script")));
    if (banner) played = pc::test::underTheBanner(played);
    played = replaced(played, "dump DUMP\n", "");
    played += "dump DUMP\n";
    char next[80];
    std::snprintf(next, sizeof next, "tap 700 %.2f\n", 896.0 * (banner ? 1.0 - 100.0 / 768.0 : 1.0));
    played += std::string(next) + "wait 0.5\nexpect-scene Loading_AD\nwait 7.5\nexpect-scene Eating_Part_1\n";
    auto r = runPuppycare(pc::test::fromTheSplashThroughTheHub(172.8f, 230.76f, "WemboBathView1") + played, args);
    ASSERT_EQ(r.status, 0) << r.err;
    expectFinished(r.dump);
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 1);
}

}  // namespace

TEST(BathScript, PlaysBothStagesToTheNextButton) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "bath_shots";
    std::filesystem::create_directories(shots);
    const std::string script =
        replaced(pc::test::readText(pc::test::scriptFile("bath_full.script")), "SHOTS", shots.string());
    auto r = runPuppycare(script, {"--scene", "WemboBathView1"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectFinished(r.dump);
    for (int s = 1; s <= 12; ++s) {
        bool found = false;
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "bath_stage_%02d_", s);
        for (const auto& e : std::filesystem::directory_iterator(shots))
            found = found || e.path().filename().string().rfind(prefix, 0) == 0;
        EXPECT_TRUE(found) << prefix;
    }
}

TEST(BathScript, FromTheHubUnderTheBannerToTheNextActivity) { playFromTheHub({}, true); }

TEST(BathScript, FromTheHubWithTheBannerHiddenToTheNextActivity) { playFromTheHub({"--banner-height", "0"}, false); }
