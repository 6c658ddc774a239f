// The child player on fixture scenes of its own (child_fixture.h): it
// finishes what a hint shows (a tap, a drop, a rub), reports a stall where
// the hint points at nothing, lands its touches within its aim, and plays
// the same for a seed.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tests/tools/child_fixture.h"
#include "tools/puppycare/child.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/monkey.h"

namespace pc::cli {
namespace {
using nlohmann::json;
using pc::test::ChildFixture;
using pc::test::FixtureTask;
using pc::test::fixtureOptions;
using pc::test::startOnFixture;

ChildRun playFixture(FixtureTask task, uint32_t seed) {
    Launcher launcher(fixtureOptions(), seed);
    startOnFixture(launcher, task);
    return playChildOn(launcher, 1, seed);
}

struct Task {
    FixtureTask task;
    const char* name;
};

class ChildFinishes : public testing::TestWithParam<Task> {};

TEST_P(ChildFinishes, WhatTheHintShows) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ChildRun r = playFixture(GetParam().task, seed);
        const json& a = r.report["activities"];
        ASSERT_EQ(a.size(), 1u) << r.report.dump();
        EXPECT_EQ(a[0]["scene"], "ChildFixture");
        EXPECT_TRUE(a[0]["finished"]) << r.report.dump();
        EXPECT_EQ(r.report["stalls"], json::array());
        EXPECT_EQ(r.report["error_count"], 0);
        EXPECT_EQ(r.status, 0);
        // A minute of game time is where a stall begins: a hint followed
        // takes far less.
        EXPECT_LT(a[0]["game_time"].get<double>(), 40) << r.report.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Hints, ChildFinishes,
                         testing::Values(Task{FixtureTask::Tap, "tap"}, Task{FixtureTask::Drop, "drop"},
                                         Task{FixtureTask::Rub, "rub"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChildPlayer, AHintAtNothingIsAStallWithWhereItPointed) {
    ChildRun r = playFixture(FixtureTask::DeadHint, 1);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.report["activities"].size(), 1u);
    EXPECT_FALSE(r.report["activities"][0]["finished"]);
    ASSERT_EQ(r.report["stalls"].size(), 1u) << r.report.dump();
    const json& s = r.report["stalls"][0];
    EXPECT_EQ(s["scene"], "ChildFixture");
    EXPECT_EQ(s["why"], "no progress for 60 s");
    EXPECT_GE(s["time"].get<int>(), 60);
    EXPECT_EQ(s["hint"]["kind"], "tap");
    Vec2 to(s["hint"]["to"][0].get<float>(), s["hint"]["to"][1].get<float>());
    EXPECT_LT(to.distance(ChildFixture::kNothing), 2) << s.dump();
    // The last touch was the child's aim at the hint, and it hit the background.
    Vec2 at(s["touch"]["at"][0].get<float>(), s["touch"]["at"][1].get<float>());
    EXPECT_LE(at.distance(ChildFixture::kNothing), ChildFinger::kAim + 1) << s.dump();
    EXPECT_EQ(s["touch"]["hit"]["file"], "LSV_BG.png");
}

TEST(ChildPlayer, TouchesLandWithinTheAimAndNotAllOnThePoint) {
    size_t near = 0, off = 0;
    uint64_t strays = 0;
    float farthest = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        ChildRun r = playFixture(FixtureTask::Tap, seed);
        strays += r.report["strays"].get<uint64_t>();
        for (Vec2 p : ChildFixture::presses()) {
            const float d = p.distance(ChildFixture::kTarget);
            if (d <= ChildFinger::kAim + 0.01f) {
                ++near;
                farthest = std::max(farthest, d);
            } else {
                ++off;
            }
        }
    }
    EXPECT_GE(near, 15u);
    EXPECT_LE(off, strays) << "only a stray touch lands off the aim";
    EXPECT_GT(farthest, 5) << "a child's finger does not land on the exact point";
}

TEST(ChildPlayer, ASeedPlaysTheSameTwice) {
    ChildRun a = playFixture(FixtureTask::Drop, 7);
    std::vector<Vec2> first = ChildFixture::presses();
    ChildRun b = playFixture(FixtureTask::Drop, 7);
    EXPECT_EQ(a.report, b.report);
    EXPECT_EQ(first, ChildFixture::presses());
    ChildRun c = playFixture(FixtureTask::Drop, 8);
    EXPECT_NE(first, ChildFixture::presses()) << "another seed, another child";
}

}  // namespace
}  // namespace pc::cli
