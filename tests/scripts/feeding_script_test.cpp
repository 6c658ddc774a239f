// The whole feeding activity played end to end by the puppycare binary,
// from the hub to the next button, with the banner shown and with it
// hidden. The bubble's wishes are random, so each FEED or CHOOSE line of
// feeding_full.script is filled in from a run up to it that dumps what is
// asked and where the foods are drawn. Pictures of each stage and side game
// are left in the build tree (feeding_shots/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scripts/run_puppycare.h"

namespace {

using nlohmann::json;
using pc::test::findNode;
using pc::test::readText;
using pc::test::runPuppycare;
using pc::test::scriptFile;

// The middle of the mouth rectangle, where the puppy's mouth is drawn, in
// the stages' layer.
constexpr double kMouthX = 350, kMouthY = 435;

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

const json* named(const json& tree, const std::string& name) {
    return findNode(tree, [&](const json& n) { return n.value("name", "") == name; });
}

struct Wish {
    int food = 0;
    double x = 0, y = 0;  // the food's centre on screen
    double mouthY = 0;    // the drawn mouth's height on screen
};

// What the bubble asks for in a dump of a feeding stage.
Wish wishOf(const json& d, const char* popupPrefix) {
    Wish w;
    const json& tree = d["tree"];
    const json* bubble = named(tree, "Thinking_Popup");
    const json* layer = findNode(tree, [](const json& n) {
        const std::string t = n.value("type", "");
        return t == "Eating_Part_1" || t == "Eating_Part_2";
    });
    if (!bubble || !layer) return w;
    std::sscanf(bubble->value("file", "").c_str() + std::string(popupPrefix).size(), "%d", &w.food);
    const json* food = named(tree, "Food_" + std::to_string(w.food));
    if (!food) return w;
    const auto& b = (*food)["box"];
    w.x = b[0].get<double>() + b[2].get<double>() / 2;
    w.y = b[1].get<double>() + b[3].get<double>() / 2;
    w.mouthY = kMouthY * (*layer)["scale_y"].get<double>();
    return w;
}

// Press on the food, four moves to the mouth, let go.
std::string feedLines(const Wish& w) {
    std::string out;
    char line[96];
    std::snprintf(line, sizeof line, "press %.2f %.2f\n", w.x, w.y);
    out += line;
    for (int k = 1; k <= 4; ++k) {
        std::snprintf(line, sizeof line, "move %.2f %.2f\n", w.x + (kMouthX - w.x) * k / 4,
                      w.y + (w.mouthY - w.y) * k / 4);
        out += line;
    }
    std::snprintf(line, sizeof line, "release %.2f %.2f\n", kMouthX, w.mouthY);
    return out + line;
}

const char* const kSideGames[] = {"", "feeding_milk.script", "feeding_juice.script", "feeding_sandwich.script",
                                  "feeding_sandwich.script"};

struct Played {
    pc::test::PuppycareRun run;
    std::vector<int> fed;  // the foods asked for, in order
};

// Plays feeding_full.script after `prefix`, filling in each FEED and CHOOSE.
Played playFeeding(const std::string& prefix, bool banner, const std::string& shots) {
    auto onLayer = [banner](const std::string& s) { return banner ? pc::test::underTheBanner(s) : s; };
    const std::string script = replaced(readText(scriptFile("feeding_full.script")), "SHOTS", shots);
    Played p;
    std::string played;
    for (size_t at = 0, end; at < script.size(); at = end + 1) {
        end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        const std::string line = script.substr(at, end - at);
        const bool feed = line == "FEED", choose = line == "CHOOSE";
        if (!feed && !choose) {
            played += onLayer(line + "\n");
            continue;
        }
        auto look = runPuppycare(withoutScreenshots(prefix + played) + "dump DUMP\n");
        EXPECT_EQ(look.status, 0) << look.err;
        const Wish w = wishOf(look.dump, feed ? "EV1_Food_Popup_" : "EV2_Food_Popup_");
        EXPECT_GE(w.food, 1) << "no wish at line " << played.size();
        if (w.food < 1 || w.food > 4 + 2 * feed) return p;
        p.fed.push_back(w.food);
        if (choose) {
            char tap[64];
            std::snprintf(tap, sizeof tap, "tap %.2f %.2f\n", w.x, w.y);
            played += tap;
            played += onLayer(replaced(readText(scriptFile(kSideGames[w.food])), "SHOTS", shots));
            played += "wait 1.2\n";
        }
        played += feedLines(w);
    }
    p.run = runPuppycare(prefix + played);
    return p;
}

void expectComplete(const Played& p, const json& d) {
    EXPECT_EQ(d["running"], "Eating_Part_2");
    EXPECT_EQ(d["globals"]["EP_stn_2"], "Trelli_Setting_Panal");
    EXPECT_EQ(d["globals"]["EP_Hand_2"], "Hand_Indication");
    EXPECT_EQ(d["globals"]["JV_stn"], nullptr) << "a popped game's pointers read null";
    EXPECT_EQ(d["globals"]["isSelectedLevel"], 2);
    ASSERT_EQ(p.fed.size(), 10u);
    const json* next = findNode(d["tree"], [](const json& n) { return n.value("file", "") == "Trelli_btn_next.png"; });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["visible"], true);
    EXPECT_TRUE(d["events_enabled"].get<bool>());
    for (int i = 1; i <= 4; ++i) {
        const json* food = named(d["tree"], "Food_" + std::to_string(i));
        ASSERT_NE(food, nullptr);
        EXPECT_EQ((*food)["opacity"], 255) << "every prepared food was eaten";
    }
    int completeBursts = 0;
    for (const auto& e : d["audio"]["effects"]) completeBursts += e["file"] == "View_Complete_Sfx.mp3";
    EXPECT_EQ(completeBursts, 1);
}

TEST(FeedingScript, FromTheHubToTheNextButtonUnderTheBannerAndWithoutIt) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "feeding_shots";
    std::filesystem::create_directories(shots / "no_banner");
    for (bool banner : {true, false}) {
        SCOPED_TRACE(banner ? "banner shown" : "banner hidden");
        std::string prefix = banner ? "" : "ad banner-height 0\n";
        prefix += pc::test::fromTheSplashThroughTheHub(133.2f, 471.44f, "Eating_Part_1");
        Played p = playFeeding(prefix, banner, banner ? shots.string() : (shots / "no_banner").string());
        ASSERT_EQ(p.run.status, 0) << p.run.err;
        expectComplete(p, p.run.dump);
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < k; ++j) EXPECT_NE(p.fed[k], p.fed[j]) << "the first stage asks each food once";
    }
    for (const char* name : {"feeding_stage_00.png", "feeding_stage_01.png", "feeding_stage_09.png"})
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
}

}  // namespace
