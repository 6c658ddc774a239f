// The child player from the command line: a bad line for it says why in one
// line, exits 2 and writes nothing; a run prints one JSON report line, the
// same for a seed every time (here on the colouring, which a child finishes
// today; the whole hub is scripts/child.sh, registered as child_short_*).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/scripts/run_puppycare.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using pc::test::lastLine;
using pc::test::runPuppycare;

TEST(ChildScript, BadLinesSayWhyAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* inMessage;
    };
    const Case cases[] = {
        {{"--child", "0"}, "--child needs a number of activities >= 1"},
        {{"--child", "eight"}, "--child needs a whole number"},
        {{"--child", "8", "--monkey", "100"}, "choose one"},
        {{"--follow-hints", "0.5"}, "--follow-hints goes with --monkey"},
        {{"--monkey", "100", "--follow-hints", "2"}, "--follow-hints needs a chance 0..1"},
    };
    for (const Case& c : cases) {
        auto r = runPuppycare("wait 0\n", c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(fs::exists(r.dataDir + "/store.json"));
    }
}

TEST(ChildScript, PrintsOneReportLineTheSameForASeed) {
    const std::vector<std::string> args = {"--child", "1", "--scene", "Color_Levelscreen"};
    auto first = runPuppycare("wait 0\n", args);
    auto again = runPuppycare("wait 0\n", args);
    json r = lastLine(first.out);
    ASSERT_TRUE(r.is_object()) << first.out << first.err;
    EXPECT_EQ(first.status, 0) << r.dump();
    ASSERT_EQ(r["activities"].size(), 1u);
    EXPECT_EQ(r["activities"][0]["name"], "colouring");
    EXPECT_TRUE(r["activities"][0]["finished"]);
    EXPECT_EQ(r["activities"][0]["scenes"], json({"Color_Levelscreen", "ColorView"}));
    EXPECT_GT(r["activities"][0]["touches"].get<int>(), 4) << "a picture opened and four tools used";
    EXPECT_EQ(r["stalls"], json::array());
    EXPECT_EQ(r["launches"], 1);
    EXPECT_EQ(lastLine(again.out), r);
}

}  // namespace
