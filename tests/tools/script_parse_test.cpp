// The script language and the command line: what parses, into what, and
// the line and reason of what does not.
#include <gtest/gtest.h>

#include "tools/puppycare/options.h"
#include "tools/puppycare/script.h"

namespace pc::cli {
namespace {

TEST(ScriptParse, EveryCommandWithItsArguments) {
    auto r = parseScript(
        "# a comment\n"
        "wait 1.5\n"
        "tap 10 20   # trailing comment\n"
        "\n"
        "drag 1 2 3 4 0.5\n"
        "key back\n"
        "key A\n"
        "key f1\n"
        "ad banner-height 80\n"
        "ad close\n"
        "background\n"
        "foreground\n"
        "screenshot /tmp/x.png\n"
        "dump -\n"
        "expect-scene LevelScreen\n");
    // An errorLine of 0 stands for success. This check and the size check below are ASSERTs
    // because the lines after them index into commands, which would read out of range if parsing
    // had failed.
    ASSERT_EQ(r.errorLine, 0) << r.error;
    ASSERT_EQ(r.commands.size(), 13u);
    EXPECT_EQ(r.commands[0].cmd, Cmd::Wait);
    EXPECT_EQ(r.commands[0].nums, std::vector<float>{1.5f});
    EXPECT_EQ(r.commands[0].line, 2);
    // Only the two numbers are left, so the trailing comment has been dropped before the arguments
    // were counted.
    EXPECT_EQ(r.commands[1].nums, (std::vector<float>{10, 20}));
    EXPECT_EQ(r.commands[1].line, 3);
    EXPECT_EQ(r.commands[2].nums.size(), 5u);
    EXPECT_EQ(r.commands[3].key, KeyCode::Back);
    // The script says "key A" and the expected key is that of the small letter, so the case of a
    // letter key makes no difference.
    EXPECT_EQ(r.commands[4].key, keyFromChar('a'));
    EXPECT_EQ(r.commands[5].key, KeyCode::F1);
    EXPECT_EQ(r.commands[6].text, "banner-height");
    // The word after ad goes to text and what follows it stays in args as strings: the 80 is kept
    // as "80", not turned into a number in nums.
    EXPECT_EQ(r.commands[6].args, std::vector<std::string>{"80"});
    EXPECT_EQ(r.commands[7].text, "close");
    EXPECT_EQ(r.commands[10].text, "/tmp/x.png");
    EXPECT_EQ(r.commands[12].cmd, Cmd::ExpectScene);
    EXPECT_EQ(r.commands[12].text, "LevelScreen");
}

TEST(ScriptParse, TheFirstBadLineIsNamedWithItsReasonAndNothingIsKept) {
    // The reason is a fragment looked up inside the whole message, so a message may say more
    // around it without breaking the row.
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"wait 1\ntap 10\n", 2, "tap takes 2 numbers"},
        {"wait x\n", 1, "'x' is not a number"},
        {"wait nan\n", 1, "'nan' is not a number"},
        {"wait -2\n", 1, "cannot be negative"},
        {"\n\nfly 1\n", 3, "unknown command 'fly'"},
        {"key\n", 1, "takes one argument"},
        {"key nosuch\n", 1, "unknown key name"},
        {"background now\n", 1, "takes no arguments"},
        {"ad\n", 1, "ad takes a name"},
        {"ad interstitial maybe\n", 1, "ready, none or auto"},
        {"dump a b\n", 1, "takes one argument"},
        {"wait 1\nwait 2\nwait 3 4\nwait x\n", 3, "wait takes 1 number, got 2"},
    };
    for (const Case& c : cases) {
        auto r = parseScript(c.text);
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.commands.empty()) << c.text;
    }
}

// Covers both ways of giving a value, as the next argument ("--scene LevelScreen") and after an
// equals sign ("--seed=7"), and a window size split into width 800 and height 600.
TEST(Options, ValuesAndTheirChecks) {
    auto r = parseOptions({"--headless", "--scene", "LevelScreen", "--seed=7", "--window", "800x600", "--ads",
                           "off", "--banner-height", "50", "--frames", "10", "--bench-frames", "20"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "LevelScreen");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.windowW, 800);
    EXPECT_EQ(r.options.windowH, 600);
    EXPECT_EQ(r.options.ads, "off");
    EXPECT_EQ(r.options.bannerHeight, 50);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.benchFrames, 20);
}

// Child and monkey are given separately here because the two together are refused, as the table of
// bad lines below checks.
TEST(Options, TheTwoPlayers) {
    auto child = parseOptions({"--child", "8", "--scene", "LevelScreen", "--banner-height", "0"});
    ASSERT_EQ(child.error, "");
    EXPECT_EQ(child.options.child, 8);
    EXPECT_FALSE(child.options.monkey);
    auto monkey = parseOptions({"--monkey", "100", "--follow-hints=0.25"});
    ASSERT_EQ(monkey.error, "");
    EXPECT_EQ(monkey.options.monkey, 100);
    EXPECT_DOUBLE_EQ(monkey.options.followHints, 0.25);
    EXPECT_DOUBLE_EQ(parseOptions({"--monkey", "100"}).options.followHints, 0) << "random play alone by default";
}

TEST(Options, TheAdModesAndSimByDefault) {
    EXPECT_EQ(parseOptions({}).options.ads, "sim");
    for (const char* mode : {"sim", "off", "family"}) {
        auto r = parseOptions({"--ads", mode});
        ASSERT_EQ(r.error, "") << mode;
        EXPECT_EQ(r.options.ads, mode);
    }
}

TEST(Options, BadLinesSayWhat) {
    struct Case {
        std::vector<std::string> args;
        const char* inError;
    };
    // Rows that expect just an option's name check which option is blamed, not the wording.
    // 4294967296 is 2 to the power 32, one more than 32 unsigned bits hold, so a seed has to fit
    // in them. "10x10" is well formed and still refused, so the size itself is checked and not
    // just its form.
    const Case cases[] = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--window", "800"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--ads", "maybe"}, "--ads is sim, off or family"},
        {{"--frames", "ten"}, "--frames"},
        {{"--banner-height", "-5"}, "--banner-height"},
        {{"--child", "x"}, "--child needs a whole number"},
        {{"--child", "0"}, "--child needs a number of activities >= 1"},
        {{"--child", "8", "--monkey", "10"}, "choose one"},
        {{"--monkey", "10", "--follow-hints", "1.5"}, "--follow-hints needs a chance 0..1"},
        {{"--monkey", "10", "--follow-hints", "half"}, "--follow-hints needs a chance 0..1"},
        {{"--follow-hints", "0.5"}, "--follow-hints goes with --monkey"},
    };
    for (const Case& c : cases) {
        auto r = parseOptions(c.args);
        // The failure message prints the row's first argument, so each row needs at least one.
        EXPECT_NE(r.error.find(c.inError), std::string::npos) << c.args[0] << " -> " << r.error;
    }
}

}  // namespace
}  // namespace pc::cli
