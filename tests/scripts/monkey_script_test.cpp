// The monkey, end to end: random child play on every screen the program can
// start in finds no fault, plays every event (starting the game again each
// time it quits) and leaves a good store; a seed gives the same play twice;
// a crash still ends with the report line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screens/scene_table.h"
#include "tests/scripts/run_puppycare.h"

namespace {
using nlohmann::json;
using pc::test::lastLine;
using pc::test::readText;

// Enough to leave a screen and come back a few times, small enough for a
// sanitizer build.
constexpr int kEvents = 200;

// The report is the last line the run printed.
struct MonkeyRun {
    pc::test::PuppycareRun run;
    json report;
};

MonkeyRun monkey(uint32_t seed, const std::vector<std::string>& extra = {}, int events = kEvents) {
    std::vector<std::string> args = {"--monkey", std::to_string(events), "--seed", std::to_string(seed)};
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

// What every report must hold: every event played, each counted once on the
// screen it began on, and only on screens the run reached.
void expectEveryEventCounted(const json& report, uint64_t events) {
    EXPECT_EQ(report["events"], events);
    std::set<std::string> reached = report["scenes"];
    uint64_t counted = 0;
    for (const auto& [screen, n] : report["events_per_screen"].items()) {
        EXPECT_TRUE(reached.count(screen)) << screen << " counted but never reached: " << report.dump();
        EXPECT_GT(n.get<uint64_t>(), 0u) << screen;
        counted += n.get<uint64_t>();
    }
    EXPECT_EQ(counted, events) << report.dump();
    EXPECT_EQ(report["dumps"], events / 500);
}

class MonkeyOnScreen : public testing::TestWithParam<std::string> {};

TEST_P(MonkeyOnScreen, RandomPlayFindsNoFaultAndKeepsTheStore) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MonkeyRun m = monkey(seed, {"--scene", GetParam()});
        ASSERT_TRUE(m.report.is_object()) << m.run.out << m.run.err;
        EXPECT_EQ(m.run.status, 0) << m.report.dump();
        EXPECT_EQ(m.report["errors"], json::array()) << m.report.dump();
        EXPECT_EQ(m.report["error_count"], 0);
        EXPECT_EQ(m.report["scenes"][0], GetParam());
        expectEveryEventCounted(m.report, kEvents);
        json store = json::parse(readText(m.run.dataDir + "/store.json"), nullptr, false);
        EXPECT_EQ(store["FIRST_TIME"], true) << readText(m.run.dataDir + "/store.json");
    }
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyOnScreen, testing::ValuesIn(screens()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

// The title screen quits on any key: the monkey starts the game again, as a
// phone does, at the first scene and over the same data folder, and plays on.
TEST(Monkey, WhenTheGameQuitsItIsStartedAgainOverTheSameStore) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Long enough for a state dump in memory (one each 500 events).
        constexpr int kLonger = 600;
        MonkeyRun m = monkey(seed, {"--scene", "MainScreen"}, kLonger);
        ASSERT_TRUE(m.report.is_object()) << m.run.out << m.run.err;
        EXPECT_EQ(m.run.status, 0) << m.report.dump();
        EXPECT_GT(m.report["launches"].get<int>(), 1) << m.report.dump();
        expectEveryEventCounted(m.report, kLonger);
        // Only a later launch starts at the splash; its first run records itself.
        std::set<std::string> reached = m.report["scenes"];
        EXPECT_TRUE(reached.count("lodingscreen")) << m.report.dump();
        EXPECT_EQ(m.report["events_per_screen"].count("lodingscreen"), 1u) << m.report.dump();
        json store = json::parse(readText(m.run.dataDir + "/store.json"), nullptr, false);
        EXPECT_EQ(store["FIRST_TIME"], true);
        EXPECT_EQ(store["FirstTimeRateUs"], true) << store.dump();
    }
}

// A data folder whose last write was cut short (its temp file half written)
// beside a good store: every launch reads the good values, none is lost.
TEST(Monkey, AHalfWrittenStoreFromALaunchBeforeLosesNothing) {
    std::string data = pc::test::freshDir("monkey-store");
    const std::string good = R"({"FIRST_TIME": true, "FirstTimeRateUs": true, "KeptAcrossLaunches": 42})";
    std::ofstream(data + "/store.json") << good;
    std::ofstream(data + "/store.json.tmp") << good.substr(0, good.size() / 2);
    std::vector<std::string> args = {"--monkey", std::to_string(kEvents), "--seed", "2", "--scene", "MainScreen"};
    auto r = pc::test::runPuppycare("", args, data);
    json report = lastLine(r.out);
    ASSERT_TRUE(report.is_object()) << r.out << r.err;
    EXPECT_EQ(r.status, 0) << report.dump();
    EXPECT_GT(report["launches"].get<int>(), 1) << report.dump();
    EXPECT_EQ(report["error_count"], 0) << report.dump();
    json store = json::parse(readText(data + "/store.json"), nullptr, false);
    EXPECT_EQ(store["KeptAcrossLaunches"], 42) << readText(data + "/store.json");
    EXPECT_EQ(store["FirstTimeRateUs"], true);
}

// Family mode under random play: every ad closes at once, nothing is ever
// left open, and the game plays on as in sim.
TEST(Monkey, FamilyModePlaysWithNoCardEverLeftOpen) {
    std::string dump = pc::test::freshDir("monkey-family") + "/end.json";
    MonkeyRun m = monkey(4, {"--ads", "family", "--dump", dump});
    ASSERT_TRUE(m.report.is_object()) << m.run.out << m.run.err;
    EXPECT_EQ(m.run.status, 0) << m.report.dump();
    expectEveryEventCounted(m.report, kEvents);
    json end = json::parse(readText(dump), nullptr, false);
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["ads"]["state"]["mode"], "family");
    EXPECT_TRUE(end["ads"]["state"]["card"].is_null());
    EXPECT_EQ(end["ads"]["state"]["banner_height"], 0);
}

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
    EXPECT_EQ(report["launches"], 1);
    EXPECT_EQ(report["error_count"], 1);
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
