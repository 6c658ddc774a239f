// The monkey, end to end: random child play on every screen the program can
// start in finds no fault and leaves a good store; a seed gives the same
// play twice; a crash still ends with the report line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screens/scene_table.h"
#include "tests/scripts/run_puppycare.h"

namespace {
using nlohmann::json;
using pc::test::readText;

// Enough to leave a screen and come back a few times, small enough for a
// sanitizer build.
constexpr int kEvents = 200;

// The report is the last line the run printed.
json lastLine(const std::string& out) {
    std::istringstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return json::parse(last, nullptr, false);
}

struct MonkeyRun {
    pc::test::PuppycareRun run;
    json report;
};

MonkeyRun monkey(uint32_t seed, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--monkey", std::to_string(kEvents), "--seed", std::to_string(seed)};
    args.insert(args.end(), extra.begin(), extra.end());
    MonkeyRun m{pc::test::runPuppycare("", args), json()};
    m.report = lastLine(m.run.out);
    return m;
}

std::vector<std::string> screens() {
    std::vector<std::string> names;
    for (const auto& entry : pc::game::sceneTable()) names.push_back(entry.first);
    return names;
}

class MonkeyOnScreen : public testing::TestWithParam<std::string> {};

TEST_P(MonkeyOnScreen, RandomPlayFindsNoFaultAndKeepsTheStore) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MonkeyRun m = monkey(seed, {"--scene", GetParam()});
        ASSERT_TRUE(m.report.is_object()) << m.run.out << m.run.err;
        EXPECT_EQ(m.run.status, 0) << m.report.dump();
        EXPECT_EQ(m.report["errors"], json::array()) << m.report.dump();
        EXPECT_EQ(m.report["scenes"][0], GetParam());
        // Only the game itself may cut the play short (a key on the title ends it).
        if (m.report["events"] != kEvents) {
            EXPECT_TRUE(m.report["ended"].get<bool>()) << m.report.dump();
        }
        json store = json::parse(readText(m.run.dataDir + "/store.json"), nullptr, false);
        EXPECT_EQ(store["FIRST_TIME"], true) << readText(m.run.dataDir + "/store.json");
    }
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyOnScreen, testing::ValuesIn(screens()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(Monkey, ASeedPlaysTheSameGameTwice) {
    std::vector<json> dumps, reports;
    for (int run = 0; run < 2; ++run) {
        std::string dump = pc::test::freshDir("monkey-dump") + "/end.json";
        MonkeyRun m = monkey(7, {"--dump", dump});
        ASSERT_EQ(m.run.status, 0) << m.run.err;
        reports.push_back(m.report);
        dumps.push_back(json::parse(readText(dump), nullptr, false));
    }
    EXPECT_EQ(reports[0], reports[1]);
    ASSERT_TRUE(dumps[0].is_object());
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_GT(reports[0]["frames"].get<int>(), kEvents);
}

TEST(Monkey, AFatalSignalStillEndsWithTheReport) {
    std::string work = pc::test::freshDir("monkey-crash");
    // The hint overlay alone has no way out, so the play lasts until the signal.
    std::string cmd = "timeout -s SEGV 4 '" PC_PUPPYCARE "' --headless --seed 3 --scene Hand_Indication --assets '"
                      PC_TEST_ASSETS "' --data-dir '" + work + "' --monkey 100000000 >'" + work + "/out.txt' 2>/dev/null";
    int raw = std::system(cmd.c_str());
    EXPECT_FALSE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    json report = lastLine(readText(work + "/out.txt"));
    ASSERT_TRUE(report.is_object()) << readText(work + "/out.txt");
    ASSERT_EQ(report["errors"].size(), 1u) << report.dump();
    std::string kind = report["errors"][0]["kind"];
    EXPECT_TRUE(kind == "crash" || kind == "sanitizer") << kind;
    EXPECT_GT(report["events"].get<int>(), 0);
    EXPECT_FALSE(report["scenes"].empty());
}

TEST(Monkey, ABadEventCountIsRefused) {
    for (const char* bad : {"-3", "many", "12x"}) {
        auto r = pc::test::runPuppycare("", {"--monkey", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--monkey"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
