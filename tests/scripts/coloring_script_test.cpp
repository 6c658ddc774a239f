// The colouring played end to end by the puppycare binary from the hub's
// eighth frame: the chooser, the canvas with every tool, and out through
// the home button and the exit popup (the last activity has no next
// button). Played with the top banner shown and hidden, checked on its
// dump and on the pictures it saved. A picture of each stage is left in
// the build tree (coloring_shots/) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scripts/run_puppycare.h"

using pc::test::findNode;
using pc::test::runPuppycare;

namespace {

constexpr float kFrameX = 597.6f, kFrameY = 201.92f;  // the hub's eighth frame

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
    return text;
}

const nlohmann::json* named(const nlohmann::json& tree, const std::string& name) {
    return findNode(tree, [&](const nlohmann::json& n) { return n.value("name", "") == name; });
}

nlohmann::json colourOf(const nlohmann::json& tree, int region) {
    const nlohmann::json* n = named(tree, "Region_Image_" + std::to_string(region));
    return n ? (*n)["color"] : nlohmann::json();
}

struct Played {
    pc::test::PuppycareRun run;
    nlohmann::json canvas;  // the dump at the end of the colouring
};

// The colouring from the hub, then home and yes. `bannerPx` is the top
// banner's height; touches on the activity's layers move under it.
Played play(int bannerPx, const std::string& shots) {
    std::string script = replaced(pc::test::readText(pc::test::scriptFile("coloring_full.script")), "SHOTS", shots);
    if (bannerPx > 0) script = pc::test::underTheBanner(script);
    script = replaced(script, "dump DUMP\n", "dump CANVAS\n");
    const float homeY = bannerPx > 0 ? 780 : 896;
    char leave[160];
    std::snprintf(leave, sizeof leave, "tap 65 %.2f\nexpect-scene ColorView\ntap 132 80\nwait 0.5\ndump DUMP\n", homeY);
    const std::string full =
        pc::test::fromTheSplashThroughTheHub(kFrameX, kFrameY, "Color_Levelscreen") + script + leave;
    const std::string dir = pc::test::freshDir("coloring");
    const std::string canvasDump = dir + "/canvas.json";
    Played p;
    p.run = runPuppycare(replaced(full, "CANVAS", canvasDump),
                         {"--banner-height", std::to_string(bannerPx)}, dir);
    p.canvas = nlohmann::json::parse(pc::test::readText(canvasDump), nullptr, false);
    return p;
}

void expectColoured(const Played& p) {
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    const auto& d = p.canvas;
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["running"], "ColorView");
    EXPECT_EQ(d["globals"]["Color_PainSelection"], 2);
    EXPECT_EQ(d["globals"]["isSelectedLevel"], 2);
    EXPECT_EQ(d["globals"]["CV_stn"], "Trelli_Setting_Panal");
    EXPECT_EQ(d["globals"]["CV_Color"], "PixelCollision");
    const auto& tree = d["tree"];
    EXPECT_EQ(colourOf(tree, 1), nlohmann::json::array({255, 127, 0}));
    EXPECT_EQ(colourOf(tree, 11), nlohmann::json::array({67, 35, 113}));
    EXPECT_EQ(colourOf(tree, 6), nlohmann::json::array({0, 255, 0}));
    // Filled in green, then again: a colour without red stays fillable.
    EXPECT_EQ(colourOf(tree, 10), nlohmann::json::array({95, 15, 64}));
    EXPECT_EQ(colourOf(tree, 7), nlohmann::json::array({0, 0, 255}));
    EXPECT_EQ(colourOf(tree, 4), nlohmann::json::array({0, 0, 255}));
    EXPECT_EQ(colourOf(tree, 2), nlohmann::json::array({255, 255, 255}));
    // The base shows the picture the last tool change cut out, from memory.
    const nlohmann::json* base = named(tree, "Base_Picture");
    ASSERT_NE(base, nullptr);
    EXPECT_NE((*base)["file"], "CV_Outline_With_White_2.png");
    // Back on the fill: page 3 of its swatches, the blue one highlighted.
    const nlohmann::json* swatch = named(tree, "Color_Thumb_5");
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ((*swatch)["tag"], 15);
    EXPECT_GT((*swatch)["actions"].get<int>(), 0);
    // Written off the main thread; the end of the run waits for them.
    for (const char* f : {"Picture_Click.png", "Picture_Set_Use.png", "Picture_Set.png", "Painting_2.png"})
        EXPECT_TRUE(std::filesystem::exists(p.run.dataDir + "/" + f)) << f;
    // Left through the exit popup: back in the hub, nothing of the canvas left
    // running (its painting is kept in the data folder).
    EXPECT_EQ(p.run.dump["running"], "LevelScreen");
    EXPECT_TRUE(p.run.dump["globals"]["CV_stn"].is_null());
}

}  // namespace

TEST(ColoringScript, FromTheHubThroughEveryToolAndHomeUnderTheBanner) {
    const auto shots = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "coloring_shots";
    std::filesystem::create_directories(shots);
    expectColoured(play(100, shots.string()));
    for (int s = 0; s <= 6; ++s)
        EXPECT_TRUE(std::filesystem::exists(shots / ("coloring_stage_0" + std::to_string(s) + ".png"))) << s;
}

TEST(ColoringScript, FromTheHubThroughEveryToolAndHomeWithoutTheBanner) {
    const std::string shots = pc::test::freshDir("coloring_shots");
    expectColoured(play(0, shots));
}
