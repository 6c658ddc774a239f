// End-to-end runs of the shell: the first launch writes FIRST_TIME, the back
// key reaches the home path, and bad scripts change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scripts/run_puppycare.h"

using pc::test::runPuppycare;

TEST(ShellScript, FirstLaunchWritesFirstTimeAndStartsTheMusic) {
    auto r = runPuppycare(pc::test::readText(pc::test::scriptFile("first_launch.script")));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.dump.is_object());
    EXPECT_EQ(r.dump["store"]["FIRST_TIME"], true);
    EXPECT_EQ(r.dump["audio"]["music"]["file"], "MM_Bg.mp3");
    EXPECT_EQ(r.dump["audio"]["music"]["loop"], true);
    EXPECT_EQ(r.dump["audio"]["music"]["volume"], 0.3);
    EXPECT_EQ(r.dump["audio"]["effect_volume"], 1.2);
    // The store reached the disk at the end of the run.
    EXPECT_NE(pc::test::readText(r.dataDir + "/store.json").find("FIRST_TIME"), std::string::npos);
}

TEST(ShellScript, ABadScriptLineStopsBeforeAnythingIsWritten) {
    auto r = runPuppycare("wait 1\ntap 10\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(":2:"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(r.dataDir + "/store.json"));
}

TEST(ShellScript, UnknownSceneAndOptionAreRefused) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--scene", "NoSuchScreen"},
                                                  std::vector<std::string>{"--no-such-option"}}) {
        auto r = runPuppycare("wait 0.1\n", args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(std::filesystem::exists(r.dataDir + "/store.json"));
    }
}

TEST(ShellScript, ExpectSceneFailsWithAMessage) {
    auto r = runPuppycare("wait 0.1\nexpect-scene NotThisOne\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("NotThisOne"), std::string::npos);
}
