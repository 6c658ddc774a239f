// End-to-end runs of the dress-up: dressed to completion from its own
// scene (leaving a picture of each piece put on in the build tree,
// dressup_shots/, for a person to look at), two launches on one data folder,
// and the way in from the hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/scripts/run_puppycare.h"

namespace {

using nlohmann::json;
using pc::test::findNode;
using pc::test::readText;
using pc::test::runPuppycare;
using pc::test::scriptFile;

const std::vector<std::string> kDressUp = {"--scene", "Puppy_Dresssup_View"};

// Shown worn pieces by category prefix ("PDV_Hat_Use_") -> picture.
std::map<std::string, std::string> wornPieces(const json& tree) {
    std::map<std::string, std::string> out;
    std::function<void(const json&)> walk = [&](const json& n) {
        std::string f = n.value("file", "");
        size_t use = f.find("_Use_");
        if (use != std::string::npos && f.rfind("PDV_", 0) == 0 && n.value("visible", false)) {
            std::string cat = f.substr(0, use + 5);
            EXPECT_EQ(out.count(cat), 0u) << "two pieces of " << cat;
            out[cat] = f;
        }
        for (const auto& c : n.value("children", json::array())) walk(c);
    };
    walk(tree);
    return out;
}

const json* nextMenu(const json& tree) {
    const json* panel = findNode(tree, [](const json& n) { return n.value("type", "") == "Trelli_Setting_Panal"; });
    if (!panel) return nullptr;
    // The panel's second menu is the next button's.
    int menus = 0;
    for (const auto& c : (*panel)["children"])
        if (c.value("type", "") == "Menu" && ++menus == 2) return &c;
    return nullptr;
}

// The script with a picture before each close of the item panel (the piece
// just put on) and one before the dump; pictures take no time.
std::string withStagePictures(const std::string& script, const std::filesystem::path& dir, int& pictures) {
    std::istringstream in(script);
    std::string out;
    pictures = 0;
    auto picture = [&] {
        char name[32];
        std::snprintf(name, sizeof name, "dressup_stage_%02d.png", ++pictures);
        out += "screenshot " + (dir / name).string() + "\n";
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("tap 550 890", 0) == 0 || line.rfind("dump", 0) == 0) picture();
        out += line + "\n";
    }
    return out;
}

int plays(const json& dump, const std::string& file) {
    int n = 0;
    for (const auto& e : dump["audio"]["effects"]) n += e["file"] == file;
    return n;
}

TEST(DressUpScript, OneItemOfEveryCategoryFinishesWithTheNextButtonAtThreeThirtyFive) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "dressup_shots";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    int pictures = 0;
    auto r = runPuppycare(withStagePictures(readText(scriptFile("dressup_complete.script")), shots, pictures), kDressUp);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object()) << r.err;
    EXPECT_EQ(r.dump["running"], "Puppy_Dresssup_View");
    EXPECT_EQ(r.dump["globals"]["dressupNextVar"], 1);
    EXPECT_EQ(r.dump["globals"]["Puppy_Dresssup_Setting"], "Trelli_Setting_Panal");
    EXPECT_EQ(r.dump["globals"]["Puppy_Dresssup_Hand"], "Hand_Indication");

    std::map<std::string, std::string> expected = {{"PDV_Coller_Use_", "PDV_Coller_Use_1_2.png"},
                                                   {"PDV_Hat_Use_", "PDV_Hat_Use_2_6.png"},
                                                   {"PDV_Goggles_Use_", "PDV_Goggles_Use_3_3.png"},
                                                   {"PDV_Dress_Use_", "PDV_Dress_Use_4_4.png"},
                                                   {"PDV_Shoes_Use_", "PDV_Shoes_Use_5_5.png"}};
    EXPECT_EQ(wornPieces(r.dump["tree"]), expected);

    const json* next = nextMenu(r.dump["tree"]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["visible"], true);
    EXPECT_EQ((*next)["x"], 335);
    EXPECT_EQ((*next)["y"], 896);

    EXPECT_EQ(plays(r.dump, "View_Complete_Sfx.mp3"), 1);
    for (int k = 1; k <= 5; ++k) {  // four closes of the panel and the end
        char name[32];
        std::snprintf(name, sizeof name, "dressup_stage_%02d.png", k);
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
    }
    // One per piece: the second burst of the goggles and the shoes is silent.
    EXPECT_EQ(plays(r.dump, "Sparkle_SFx.mp3"), 5);
    // Built without a reward listener and with the icon ad put away.
    bool iconHidden = false;
    for (const auto& c : r.dump["ads"]["calls"])
        iconHidden |= c["method"] == "showIconAd" && c["args"] == json::array({0, 0, 0, 0});
    EXPECT_TRUE(iconHidden);
}

TEST(DressUpScript, ASecondLaunchOnTheSameFolderStartsUndressedAndNoLockCounterIsWritten) {
    auto first = runPuppycare(readText(scriptFile("dressup_first_day.script")), kDressUp);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(wornPieces(first.dump["tree"]).count("PDV_Hat_Use_"), 1u);

    auto second = runPuppycare(readText(scriptFile("dressup_second_day.script")), kDressUp, first.dataDir);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(wornPieces(second.dump["tree"]).empty());
    const json* next = nextMenu(second.dump["tree"]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["visible"], false);
    // The store carried over (the first launch wrote it), and the locks
    // being off, the unlock counters were never touched.
    EXPECT_EQ(second.dump["store"]["FIRST_TIME"], true);
    for (const auto& [key, value] : second.dump["store"].items())
        EXPECT_EQ(key.rfind("DressUpLock", 0), std::string::npos) << key;
}

TEST(DressUpScript, TheSeventhHubFrameOpensTheDressUpAndItPlaysUnderTheBanner) {
    auto r = runPuppycare(readText(scriptFile("dressup_from_hub.script")), {"--scene", "LevelScreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 7);
    EXPECT_EQ(r.dump["globals"]["dressupNextVar"], 1);
    // The hub showed the top banner; the dress-up made room for it.
    const json* view = findNode(r.dump["tree"], [](const json& n) { return n.value("type", "") == "Puppy_Dresssup_View"; });
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR((*view)["scale_y"].get<double>(), 1.0 - 100.0 / 768.0, 1e-3);  // the dump rounds
    // Taps land on the shrunk layer's own nodes.
    std::map<std::string, std::string> hat = {{"PDV_Hat_Use_", "PDV_Hat_Use_2_1.png"}};
    EXPECT_EQ(wornPieces(r.dump["tree"]), hat);
}

TEST(DressUpScript, FromTheSplashThroughTheHubToCompletionUnderTheBanner) {
    std::string play = pc::test::fromTheSplashThroughTheHub(439.2f, 381.3f, "Puppy_Dresssup_View") +
                       pc::test::underTheBanner(readText(scriptFile("dressup_complete.script")));
    auto r = runPuppycare(play);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["running"], "Puppy_Dresssup_View");
    EXPECT_EQ(r.dump["globals"]["isSelectedLevel"], 7);
    EXPECT_EQ(wornPieces(r.dump["tree"]).size(), 5u);
    const json* next = nextMenu(r.dump["tree"]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["visible"], true);
    EXPECT_EQ((*next)["x"], 335);
    EXPECT_EQ(plays(r.dump, "View_Complete_Sfx.mp3"), 1);
}

}  // namespace
