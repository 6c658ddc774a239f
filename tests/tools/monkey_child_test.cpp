// The monkey's child half (--follow-hints P): with chance P an event is the
// child player's next move. It takes random play where random touches do
// not get (a drop window no picture marks), plays the game on from the
// splash into an activity without ever quitting it, says "no" to an exit
// popup it did not mean, goes on by the next button when a step is done and
// home (the popup's "yes") when stuck, and paints the colouring through
// before it leaves. The same seed plays the same game.
#include <gtest/gtest.h>

#include <string>

#include "engine/event/key.h"
#include "engine/scene/stage.h"
#include "tests/tools/child_fixture.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/monkey.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {
namespace {
using nlohmann::json;
using pc::test::FixtureTask;
using pc::test::fixtureOptions;
using pc::test::startOnFixture;

json play(Launcher& launcher, uint64_t events, uint32_t seed, double follow) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runMonkey(launcher, events, seed, follow), 0);
    return json::parse(testing::internal::GetCapturedStdout());
}

bool reached(const json& report, const std::string& screen) {
    for (const auto& s : report["scenes"])
        if (s == screen) return true;
    return false;
}

uint64_t moves(const json& report, const std::string& kind) {
    return report["child_moves"].contains(kind) ? report["child_moves"][kind].get<uint64_t>() : 0;
}

uint64_t allMoves(const json& report) {
    uint64_t n = 0;
    for (const auto& [kind, count] : report["child_moves"].items()) n += count.get<uint64_t>();
    return n;
}

// The drop window is 30 units across and no picture marks it: random drags
// practically never end in it, a hand to follow shows the way. Half the
// events stay random.
TEST(MonkeyChildHalf, ReachesWhatRandomPlayDoesNot) {
    auto reachedDone = [](double follow) {
        int times = 0;
        for (uint32_t seed : {1u, 2u, 3u}) {
            Launcher launcher(fixtureOptions(), seed);
            startOnFixture(launcher, FixtureTask::Drop, true);
            json report = play(launcher, 300, seed, follow);
            times += reached(report, "FixtureDone") ? 1 : 0;
            EXPECT_EQ(report.contains("hints_followed"), follow > 0);
            EXPECT_EQ(report.contains("child_moves"), follow > 0);
            if (follow == 0) continue;
            EXPECT_GT(report["hints_followed"].get<uint64_t>(), 0u);
            EXPECT_EQ(report["hints_followed"], moves(report, "hint"));
            EXPECT_GT(allMoves(report), 100u) << report.dump();
            EXPECT_LT(allMoves(report), 200u) << report.dump();
        }
        return times;
    };
    EXPECT_EQ(reachedDone(0), 0);
    EXPECT_EQ(reachedDone(0.5), 3);
}

TEST(MonkeyChildHalf, ASeedPlaysTheSameGameTwice) {
    auto once = [](uint32_t seed) {
        Launcher launcher(fixtureOptions(), seed);
        startOnFixture(launcher, FixtureTask::Drop, true);
        return play(launcher, 200, seed, 0.5);
    };
    json first = once(4);
    EXPECT_EQ(first, once(4));
    EXPECT_NE(first["frames"], once(5)["frames"]) << "another seed, another game";
}

// Only the child half plays: from the splash through the title and the hub
// into the first activity, in one launch.
TEST(MonkeyChildHalf, PlaysFromTheSplashIntoAnActivityAndNeverQuits) {
    for (uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Launcher launcher(fixtureOptions(""), seed);
        ASSERT_NE(launcher.first(), nullptr);
        json report = play(launcher, 200, seed, 1);
        EXPECT_EQ(report["launches"], 1);
        EXPECT_EQ(report["quits"], json::object());
        EXPECT_EQ(report["error_count"], 0);
        for (const char* screen : {"lodingscreen", "MainScreen", "LevelScreen", "WemboBathView1"})
            EXPECT_TRUE(reached(report, screen)) << screen << ": " << report.dump();
        EXPECT_EQ(allMoves(report), 200u) << "every event a child's move";
        EXPECT_GT(moves(report, "hint"), 0u);
        EXPECT_EQ(moves(report, "go home"), 0u) << "the bath is not where it gets stuck";
        // The bath's own hand and its control panel, seen inside the bath's screen.
        for (const char* part : {"PHand_Indication", "Trelli_Setting_Panal"})
            EXPECT_TRUE(report["events_per_part"].contains(part)) << part << ": " << report.dump();
    }
}

TEST(MonkeyChildHalf, SaysNoToAPopupItDidNotMean) {
    Launcher launcher(fixtureOptions("House_Making"), 1);
    Program* p = launcher.first();
    ASSERT_NE(p, nullptr);
    p->frames(150);  // the panel takes keys after 2 s
    p->stage().queueKey(KeyCode::Back, true);
    p->frames(1);
    p->stage().queueKey(KeyCode::Back, false);
    p->frames(30);
    ASSERT_TRUE(exitPopupOpen(p->stage().getRunningScene()));
    json report = play(launcher, 1, 1, 1);
    EXPECT_EQ(report["child_moves"], json({{"popup no", 1}}));
    EXPECT_FALSE(exitPopupOpen(p->stage().getRunningScene()));
    EXPECT_FALSE(p->stage().isPaused());
    EXPECT_EQ(runningScreen(p->stage()), "House_Making");
    EXPECT_EQ(report["events_per_part"]["Exit_PopUp_Ad_View"], 1) << report.dump();
    EXPECT_EQ(report["events_per_part"]["Trelli_Setting_Panal"], 1) << report.dump();
    // The popup said no to stays in the tree, parked out of view: not shown.
    p->frames(60);
    json after = play(launcher, 1, 1, 1);
    EXPECT_FALSE(after["events_per_part"].contains("Exit_PopUp_Ad_View")) << after.dump();
    EXPECT_TRUE(after["events_per_part"].contains("Trelli_Setting_Panal")) << after.dump();
}

// A step done shows the panel's next button and the child goes on; a hint
// at nothing leaves it stuck, and after a minute with nothing new it goes
// home, says "yes" to the popup it meant, and takes an activity on the hub.
struct Ending {
    FixtureTask task;
    const char* name;
    const char* reaches;
    const char* move;     // in child_moves
    const char* notMove;  // never played (going on, it does not go home; going home, it means it)
};

class MonkeyChildHalfEnds : public testing::TestWithParam<Ending> {};

TEST_P(MonkeyChildHalfEnds, AFixtureTheWayTheChildPlayerWould) {
    const Ending& e = GetParam();
    for (uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Launcher launcher(fixtureOptions(), seed);
        startOnFixture(launcher, e.task, false, true);
        json report = play(launcher, 150, seed, 1);
        EXPECT_TRUE(reached(report, e.reaches)) << report.dump();
        EXPECT_GT(moves(report, e.move), 0u) << report.dump();
        EXPECT_EQ(moves(report, e.notMove), 0u) << report.dump();
        EXPECT_EQ(report["launches"], 1);
        EXPECT_EQ(report["quits"], json::object());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MonkeyChildHalfEnds,
    testing::Values(Ending{FixtureTask::Tap, "done", "Loading_AD", "next button", "go home"},
                    Ending{FixtureTask::DeadHint, "stuck", "LevelScreen", "popup yes", "popup no"}),
    [](const auto& info) { return std::string(info.param.name); });

// The colouring has no next button: the child paints its picture with every
// tool, then goes home.
TEST(MonkeyChildHalf, PaintsTheColouringThroughThenGoesHome) {
    Launcher launcher(fixtureOptions("Color_Levelscreen"), 1);
    ASSERT_NE(launcher.first(), nullptr);
    json report = play(launcher, 60, 1, 1);
    EXPECT_TRUE(reached(report, "ColorView")) << report.dump();
    EXPECT_TRUE(reached(report, "LevelScreen")) << report.dump();
    // The choice, the canvas waking, four tools.
    EXPECT_GE(moves(report, "colour"), 6u) << report.dump();
    EXPECT_GE(moves(report, "popup yes"), 1u) << report.dump();
}

}  // namespace
}  // namespace pc::cli
