// The child's paintings, kept by the puppycare binary across launches: a
// picture filled and painted, the game closed and started again, shows in
// the chooser and opens as it was left; and a game killed while it saves
// leaves every painting and snapshot file whole, each time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "tests/scripts/run_puppycare.h"

using pc::test::findNode;
using pc::test::runPuppycare;

namespace {

// Picture 1's big crown region and a stroke across the card, in design units.
constexpr float kCrownX = 398, kCrownY = 619;

pc::Image decoded(const std::string& path, std::string& reason) {
    pc::Image img;
    if (!pc::loadImagePremultiplied(path, img, reason)) img = {};
    return img;
}

// The picture's pixel under a design point of the card (its corner at
// (111, 344), its top row first).
pc::Color4B cardPixel(const pc::Image& img, float x, float y) {
    const uint8_t* p = img.pixel(static_cast<int>(x) - 111, 984 - static_cast<int>(y) - 1);
    return {p[0], p[1], p[2], p[3]};
}

const nlohmann::json* named(const nlohmann::json& tree, const std::string& name) {
    return findNode(tree, [&](const nlohmann::json& n) { return n.value("name", "") == name; });
}

TEST(ColoringKeep, APaintingSurvivesClosingTheGameAndShowsWhereTheChildLooks) {
    const std::string data = pc::test::freshDir("coloring-keep");
    char paint[256];
    // Fill the crown, then a brush stroke across the card; each kept half a
    // second later, before the game is closed.
    std::snprintf(paint, sizeof paint, "wait 1.2\ntap %.0f %.0f\nwait 0.7\ntap 326 230\nwait 0.3\n"
                  "drag 150 800 650 800 0.5\nwait 0.7\n", kCrownX, kCrownY);
    auto first = runPuppycare(paint, {"--scene", "ColorView", "--banner-height", "0"}, data);
    ASSERT_EQ(first.status, 0) << first.err;
    std::string reason;
    const pc::Image painting = decoded(data + "/Painting_1.png", reason);
    ASSERT_FALSE(painting.empty()) << reason;
    EXPECT_EQ(painting.width, 600);
    EXPECT_EQ(painting.height, 640);
    const pc::Color4B crown = cardPixel(painting, kCrownX, kCrownY), line = cardPixel(painting, 400, 800);
    EXPECT_TRUE(crown.r == 255 && crown.g == 127 && crown.b == 0) << int(crown.r) << "," << int(crown.g);
    EXPECT_GT(line.r, 200);
    EXPECT_LT(line.b, 60);

    auto chooser = runPuppycare("wait 1\ndump DUMP\n", {"--scene", "Color_Levelscreen", "--banner-height", "0"}, data);
    ASSERT_EQ(chooser.status, 0) << chooser.err;
    const nlohmann::json* thumb = named(chooser.dump["tree"], "Level_Picture_1");
    ASSERT_NE(thumb, nullptr);
    const nlohmann::json* shown = named(*thumb, "Painting");
    ASSERT_NE(shown, nullptr) << "the chooser does not show the painting";
    EXPECT_EQ((*shown)["file"], data + "/Painting_1.png");
    const nlohmann::json* never = named(chooser.dump["tree"], "Level_Picture_2");
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(named(*never, "Painting"), nullptr) << "picture 2 was never painted";

    auto again = runPuppycare("wait 1.2\ndump DUMP\n", {"--scene", "ColorView", "--banner-height", "0"}, data);
    ASSERT_EQ(again.status, 0) << again.err;
    const nlohmann::json* base = named(again.dump["tree"], "Base_Picture");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ((*base)["file"], data + "/Painting_1.png");
    EXPECT_EQ(again.err.find("damaged"), std::string::npos) << again.err;
}

// The game writes four files at each tool change and a painting after each
// fill; killed at any moment, what it leaves under those names is always a
// whole picture (an old one or a new one), and the next launch opens it.
TEST(ColoringKeep, AGameKilledWhileItSavesLeavesEveryPictureWhole) {
    const std::string data = pc::test::freshDir("coloring-kill");
    std::string script = "wait 1.2\n";
    for (int i = 0; i < 60; ++i) {
        char step[256];
        std::snprintf(step, sizeof step,
                      "tap 175 230\nwait 0.2\ntap %.0f %.0f\ntap %d 64\nwait 0.1\ntap %.0f %.0f\n"
                      "tap 470 230\nwait 0.2\ndrag 150 %d 650 %d 0.2\ntap 613 230\nwait 0.2\ndrag 150 %d 650 %d 0.2\n",
                      kCrownX, kCrownY, 110 + 140 * (i % 5), kCrownX, kCrownY, 500 + 7 * i, 500 + 7 * i, 500 + 7 * i,
                      500 + 7 * i);
        script += step;
    }
    const std::string scriptPath = data + "/../kill-script.txt";
    std::ofstream(scriptPath) << script;
    const std::vector<std::string> files = {"Painting_1.png", "Picture_Click.png", "Picture_Set_Use.png",
                                            "Picture_Set.png"};
    std::mt19937 random(29);
    int killedWithFiles = 0, caughtWriting = 0;
    for (int launch = 0; launch < 8; ++launch) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(PC_PUPPYCARE, PC_PUPPYCARE, "--headless", "--seed", "1", "--assets", PC_TEST_ASSETS, "--data-dir",
                  data.c_str(), "--scene", "ColorView", "--banner-height", "0", "--script", scriptPath.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Every other kill at a random moment, the rest the moment a file is
        // seen being written (its temporary name exists).
        if (launch % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400 + random() % 1600));
        } else {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(4);
            bool writing = false;
            while (!writing && std::chrono::steady_clock::now() < giveUp) {
                for (const std::string& f : files) writing = writing || std::filesystem::exists(data + "/" + f + ".part");
                if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            caughtWriting += writing;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int present = 0;
        for (const std::string& f : files) {
            const std::string path = data + "/" + f;
            if (!std::filesystem::exists(path)) continue;
            ++present;
            std::string reason;
            const pc::Image img = decoded(path, reason);
            EXPECT_FALSE(img.empty()) << f << " after kill " << launch << ": " << reason;
            EXPECT_EQ(img.width, f == "Picture_Set_Use.png" || f == "Painting_1.png" ? 600 : 768) << f;
        }
        killedWithFiles += present > 0;
        EXPECT_FALSE(std::filesystem::exists(data + "/Painting_1.png.damaged")) << "after kill " << launch;
    }
    EXPECT_GT(killedWithFiles, 5) << "the kills came before anything was saved";
    EXPECT_GE(caughtWriting, 2) << "no kill caught a file being written";
    // The next launch opens the painting as it was left.
    auto opened = runPuppycare("wait 1.2\ndump DUMP\n", {"--scene", "ColorView", "--banner-height", "0"}, data);
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.err.find("damaged"), std::string::npos) << opened.err;
    const nlohmann::json* base = named(opened.dump["tree"], "Base_Picture");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ((*base)["file"], data + "/Painting_1.png");
}

}  // namespace
