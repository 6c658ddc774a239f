// End-to-end runs of the shell: the first launch writes FIRST_TIME, the back
// key reaches the home path, an ad card takes the tap that closes it, and
// bad command lines and scripts change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scripts/run_puppycare.h"

namespace pc::test {
namespace {

namespace fs = std::filesystem;

// Runs a script file whose dumps go to OUT/<name>.json; returns the run and
// reads each dump by name.
struct ScriptRun {
    // Status, stderr and data folder of the launch. Its own dump member is filled only when the
    // script has the word DUMP, so scripts that write to OUT/ are read through dump(name) below.
    PuppycareRun run;
    // The fresh folder that stood in for OUT in the script text. It is separate from the data
    // folder, so two runs sharing a store still keep their dumps apart.
    std::string out;
    // Reads the file again on each call. Parsing runs with exceptions off, so text that is not
    // JSON comes back as a discarded value, for which is_object() is false; check that before
    // indexing, because operator[] on a discarded value throws.
    nlohmann::json dump(const std::string& name) const {
        std::string text = readText(out + "/" + name + ".json");
        return nlohmann::json::parse(text, nullptr, false);
    }
};

ScriptRun runScriptFile(const std::string& file, const std::vector<std::string>& args = {},
                        const std::string& dataDir = "") {
    ScriptRun r;
    r.out = freshDir("out");
    std::string text = readText(scriptFile(file));
    // Replaces only the three letters and keeps the slash, so OUT/early.json becomes
    // <folder>/early.json. Each search starts again at the beginning of the text, so the loop ends
    // only as long as the folder's own path brings in no new "OUT/".
    for (size_t at; (at = text.find("OUT/")) != std::string::npos;) text.replace(at, 3, r.out);
    r.run = runPuppycare(text, args, dataDir);
    return r;
}

// Counts the node itself as well as everything below it: a matching node with two matching
// children gives 3. Anything that is not an object counts as 0.
int countType(const nlohmann::json& tree, const std::string& type) {
    if (!tree.is_object()) return 0;
    int n = tree.value("type", "") == type;
    // A node without a children entry is a leaf and ends the recursion.
    if (auto it = tree.find("children"); it != tree.end())
        for (const auto& c : *it) n += countType(c, type);
    return n;
}

TEST(ShellScript, FirstLaunchWritesFirstTimeAndStartsTheMusic) {
    auto r = runPuppycare(readText(scriptFile("first_launch.script")));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["store"]["FIRST_TIME"], true);
    EXPECT_EQ(r.dump["audio"]["music"]["file"], "MM_Bg.mp3");
    EXPECT_EQ(r.dump["audio"]["music"]["loop"], true);
    EXPECT_EQ(r.dump["audio"]["music"]["playing"], true);
    // JSON numbers are compared as exact doubles, so the dump has to write 0.3 itself; a float 0.3
    // widened to double (0.30000001...) would fail here.
    EXPECT_EQ(r.dump["audio"]["music"]["volume"], 0.3);
    EXPECT_EQ(r.dump["audio"]["effect_volume"], 1.2);
    EXPECT_EQ(r.dump["globals"]["Device_Resosultion_Height"], 768);
    // The store reached the disk at the end of the run.
    EXPECT_NE(readText(r.dataDir + "/store.json").find("FIRST_TIME"), std::string::npos);

    // A second launch on the same folder finds it and keeps it.
    auto again = runPuppycare(readText(scriptFile("first_launch.script")), {}, r.dataDir);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.dump["store"]["FIRST_TIME"], true);
}

TEST(ShellScript, TheBackKeyReachesTheHomePathOnceFromTheSecondSecond) {
    auto r = runScriptFile("back_key.script", {"--scene", "Trelli_Setting_Panal"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;

    auto early = r.dump("early");
    ASSERT_TRUE(early.is_object());
    EXPECT_EQ(early["paused"], false);
    // open_check and the number of popup nodes are checked together: 0 and 0 before the popup
    // opens, 1 and 1 once it has.
    EXPECT_EQ(early["globals"]["open_check"], 0);
    EXPECT_EQ(countType(early["tree"], "Exit_PopUp_Ad_View"), 0);

    auto open = r.dump("open");
    ASSERT_TRUE(open.is_object());
    EXPECT_EQ(open["paused"], true);
    EXPECT_EQ(open["audio"]["music"]["paused"], true);
    EXPECT_EQ(open["globals"]["open_check"], 1);
    // The popup is a node inside the running scene's tree, not a scene that replaces it.
    EXPECT_EQ(open["running"], "Trelli_Setting_Panal");
    EXPECT_EQ(countType(open["tree"], "Exit_PopUp_Ad_View"), 1);

    auto again = r.dump("again");
    // A second popup stacked on the first would make this count 2.
    EXPECT_EQ(countType(again["tree"], "Exit_PopUp_Ad_View"), 1);
    EXPECT_EQ(again["paused"], true);
}

TEST(ShellScript, AnyKeyIsTheBackKey) {
    // The key comes at 1.5 s because a press in the first second is expected to do nothing.
    auto r = runPuppycare("wait 1.5\nkey a\ndump DUMP\n", {"--scene", "Trelli_Setting_Panal"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["globals"]["open_check"], 1);
    EXPECT_EQ(r.dump["paused"], true);
}

TEST(ShellScript, BackgroundStopsTheClockAndForegroundCarriesOn) {
    auto r = runScriptFile("background.script", {"--scene", "Trelli_Setting_Panal"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    auto before = r.dump("before"), away = r.dump("away"), back = r.dump("back");
    ASSERT_TRUE(before.is_object() && away.is_object() && back.is_object());
    EXPECT_EQ(away["frame"], before["frame"]);
    EXPECT_EQ(away["time"], before["time"]);
    // Only frames run outside the background count: if "before" was taken at frame 90, "back" must
    // be at frame 150, however long the program was away.
    EXPECT_EQ(back["frame"].get<int>(), before["frame"].get<int>() + 60);
    EXPECT_EQ(back["audio"]["music"], before["audio"]["music"]) << "still playing as before";
    EXPECT_EQ(back["globals"], before["globals"]);
    EXPECT_EQ(back["running"], "Trelli_Setting_Panal");
}

TEST(ShellScript, AnAdCardTakesTheTapThatClosesIt) {
    auto r = runScriptFile("ad_card.script", {"--scene", "LevelScreen"});
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    auto card = r.dump("card");
    ASSERT_TRUE(card.is_object());
    EXPECT_EQ(card["ads"]["state"]["card"], "interstitial");
    // The card opens over the banner and does not take its place.
    EXPECT_EQ(card["ads"]["state"]["banner_shown"], true);

    auto closed = r.dump("closed");
    EXPECT_TRUE(closed["ads"]["state"]["card"].is_null());
    // The tap was on the home button, but only the card saw it.
    EXPECT_EQ(closed["globals"]["open_check"], 0);
    // Had the tap gone through to the home button, the popup would have left the scene paused.
    EXPECT_EQ(closed["paused"], false);
}

TEST(ShellScript, HeadlessScreenshotIsAPictureOfTheWindow) {
    std::string out = freshDir("shot") + "/shot.png";
    auto r = runPuppycare("wait 0.5\nscreenshot " + out + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string png = readText(out);
    // Width and height fill bytes 16 to 23 of a PNG, so the reads below need at least 24 bytes;
    // the assert stops the test before they could run past the end.
    ASSERT_GT(png.size(), 24u);
    // Byte 0 of the signature is not a letter, so the name starts at index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores integers with the high byte first. The casts matter where char is signed: a byte
    // of 0x80 or more would otherwise turn negative and spoil the sum.
    auto be32 = [&png](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // 576 is stored as 00 00 02 40, which is 2 * 256 + 64.
    EXPECT_EQ(be32(16), 576);
    EXPECT_EQ(be32(20), 768);
}

TEST(ShellScript, BadCommandLinesAndScriptsSayWhyAndWriteNothing) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        std::string inMessage;
    };
    const Case cases[] = {
        {"unknown option", "wait 0.1\n", {"--no-such-option"}, "--no-such-option"},
        {"unknown scene", "wait 0.1\n", {"--scene", "NoSuchScreen"}, "NoSuchScreen"},
        {"missing asset folder", "wait 0.1\n", {"--assets", "/nonexistent/pack"}, "/nonexistent/pack"},
        {"missing script", "wait 0.1\n", {"--script", "/nonexistent/x.script"}, "/nonexistent/x.script"},
        {"line that does not parse", "wait 1\ntap 10\n", {}, ":2: tap takes 2 numbers"},
        {"unknown command", "wait 1\n\n# fine\njump 1 2\n", {}, ":4: unknown command 'jump'"},
        {"bad ad value", "wait 1\nad interstitial maybe\n", {}, ":2: ad interstitial"},
        {"unknown key", "key nosuchkey\n", {}, ":1: key: unknown key name"},
        {"negative wait", "wait -1\n", {}, ":1: wait: a time cannot be negative"},
    };
    for (const Case& c : cases) {
        auto r = runPuppycare(c.script, c.args);
        // Status 2 means the input was refused; a script that runs but misses an expectation ends
        // with 1.
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << c.what << ": " << r.err;
        // One newline in stderr means the whole complaint is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        EXPECT_FALSE(fs::exists(r.dataDir + "/store.json")) << c.what;
    }
}

TEST(ShellScript, BenchFramesPrintsTheFrameTimeReport) {
    auto r = runPuppycare("wait 0\n", {"--bench-frames", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of stdout is parsed, so any other text printed beside the report fails the test.
    auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["frames"], 30);
    for (const char* k : {"mean_ms", "p50_ms", "p99_ms", "worst_ms"}) {
        // Asserted first because get<double>() throws on a value that is not a number.
        ASSERT_TRUE(report[k].is_number()) << k;
        EXPECT_GT(report[k].get<double>(), 0) << k;
    }
    // Equality is allowed: with only 30 frames, neighbouring percentiles can fall on the same
    // frame.
    EXPECT_LE(report["p50_ms"].get<double>(), report["p99_ms"].get<double>());
    EXPECT_LE(report["p99_ms"].get<double>(), report["worst_ms"].get<double>());
    EXPECT_GT(report["peak_rss_kb"].get<double>(), 0);
}

TEST(ShellScript, CheckAssetsNamesWhatAFolderLacks) {
    std::string empty = freshDir("pack");
    auto bad = runPuppycare("wait 0\n", {"--check-assets", empty});
    // The missing files are listed on stdout, not stderr, and the status is 1.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("MM_Bg.mp3"), std::string::npos);
    EXPECT_NE(bad.out.find("Trelli_btn_level.png"), std::string::npos);
    auto good = runPuppycare("wait 0\n", {"--check-assets", PC_TEST_ASSETS});
    EXPECT_EQ(good.status, 0) << good.out;
}

TEST(ShellScript, ExpectSceneFailsWithAMessage) {
    auto r = runPuppycare("wait 0.1\nexpect-scene NotThisOne\n", {"--scene", "Trelli_Setting_Panal"});
    EXPECT_EQ(r.status, 1);
    // The message has to name both the scene asked for and the one actually running.
    EXPECT_NE(r.err.find("NotThisOne"), std::string::npos);
    EXPECT_NE(r.err.find("Trelli_Setting_Panal"), std::string::npos);
}

}  // namespace
}  // namespace pc::test
