// Leaving a built activity, end to end: by the exit popup's yes and by the
// next button, with a state dump at each step (the popup open, the press
// that asks for the change, the frame after it, the screen that follows).
// Every dump is a JSON object, and once the activity's scene is gone its
// shared pointers read null. The teeth's way out through next is played in
// teeth_script_test.cpp (it needs the whole activity first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scripts/run_puppycare.h"

namespace {

using nlohmann::json;
using pc::test::readText;

// The exit popup's yes button, without the top banner.
constexpr const char* kPressYes = "press 132 80\n";
constexpr const char* kReleaseYes = "release 132 80\n";

struct Activity {
    const char* scene;
    // The globals that point into its scene: a single pointer or an array.
    std::vector<const char*> pointers;
    const char* panelPointer;
};

const Activity kTeeth{"Teeth_Clean_View", {"TCV_stn", "TCV_Hand"}, "TCV_stn"};
const Activity kDressUp{"Puppy_Dresssup_View", {"Puppy_Dresssup_Setting", "Puppy_Dresssup_Hand"},
                        "Puppy_Dresssup_Setting"};

struct Dumps {
    pc::test::PuppycareRun run;
    std::string folder;
    json read(const std::string& name) const {
        return json::parse(readText(folder + "/" + name + ".json"), nullptr, false);
    }
};

// Runs `script` with every "OUT/" replaced by a fresh folder for its dumps.
Dumps play(std::string script, const std::vector<std::string>& args) {
    Dumps d;
    d.folder = pc::test::freshDir("leave");
    for (size_t at; (at = script.find("OUT/")) != std::string::npos;) script.replace(at, 4, d.folder + "/");
    d.run = pc::test::runPuppycare(script, args);
    return d;
}

void expectGone(const json& dump, const Activity& a) {
    for (const char* name : a.pointers) {
        const json& v = dump["globals"][name];
        if (v.is_array()) {
            for (const auto& item : v) EXPECT_TRUE(item.is_null()) << name << ": " << v.dump();
        } else {
            EXPECT_TRUE(v.is_null()) << name << ": " << v.dump();
        }
    }
}

class LeaveActivity : public testing::TestWithParam<Activity> {};

TEST_P(LeaveActivity, ByThePopupsYesEveryDumpIsWholeAndThePointersReadNull) {
    const Activity& a = GetParam();
    std::string script = std::string("wait 2.5\nkey back\ndump OUT/popup.json\n") + kPressYes +
                         "dump OUT/pressed.json\n" + kReleaseYes + "dump OUT/changed.json\nwait 0.5\n"
                         "expect-scene LevelScreen\ndump OUT/hub.json\n";
    Dumps d = play(script, {"--scene", a.scene});
    ASSERT_EQ(d.run.status, 0) << d.run.err;
    json popup = d.read("popup");
    ASSERT_TRUE(popup.is_object());
    EXPECT_EQ(popup["running"], a.scene);
    EXPECT_EQ(popup["paused"], true);
    EXPECT_EQ(popup["globals"][a.panelPointer], "Trelli_Setting_Panal");
    for (const char* step : {"pressed", "changed", "hub"}) {
        SCOPED_TRACE(step);
        json dump = d.read(step);
        ASSERT_TRUE(dump.is_object());
        EXPECT_TRUE(dump["tree"].is_object());
        if (dump["running"] != a.scene) expectGone(dump, a);
    }
    json hub = d.read("hub");
    EXPECT_EQ(hub["running"], "LevelScreen");
    EXPECT_EQ(hub["paused"], false);
    EXPECT_EQ(hub["globals"]["open_check"], 0);
    expectGone(hub, a);
}

INSTANTIATE_TEST_SUITE_P(Built, LeaveActivity, testing::Values(kTeeth, kDressUp),
                         [](const testing::TestParamInfo<Activity>& i) { return std::string(i.param.scene); });

TEST(LeaveByNext, TheDressUpThroughTheLoadingScreen) {
    std::string done = readText(pc::test::scriptFile("dressup_complete.script"));
    for (size_t at; (at = done.find("dump DUMP")) != std::string::npos;) done.replace(at, 9, "dump OUT/done.json");
    Dumps d = play(done + "press 335 896\ndump OUT/pressed.json\nrelease 335 896\ndump OUT/changed.json\n"
                          "wait 0.5\nexpect-scene Loading_AD\ndump OUT/loading.json\nwait 7.5\n"
                          "dump OUT/after.json\n",
                   {"--scene", kDressUp.scene});
    ASSERT_EQ(d.run.status, 0) << d.run.err;
    json finished = d.read("done");
    ASSERT_TRUE(finished.is_object());
    EXPECT_EQ(finished["globals"]["Puppy_Dresssup_Setting"], "Trelli_Setting_Panal");
    for (const char* step : {"pressed", "changed", "loading", "after"}) {
        SCOPED_TRACE(step);
        json dump = d.read(step);
        ASSERT_TRUE(dump.is_object());
        if (dump["running"] != kDressUp.scene) expectGone(dump, kDressUp);
    }
    EXPECT_EQ(d.read("loading")["running"], "Loading_AD");
    json after = d.read("after");
    EXPECT_NE(after["running"], "Loading_AD");
    EXPECT_EQ(after["paused"], false);
    expectGone(after, kDressUp);
}

// A dump in every frame of the way from the splash into the teeth, home,
// the popup, yes and back in the hub: the program never fails to write one.
TEST(DumpAtAnyMoment, EveryFrameFromTheSplashIntoAnActivityAndBack) {
    auto everyFrame = [](double seconds) {
        std::string lines;
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) lines += "wait 0.0167\ndump OUT/any.json\n";
        return lines;
    };
    // The splash's change to the title, the hub's change to the teeth, the
    // popup coming in, and the change back to the hub.
    std::string script = "wait 9\n" + everyFrame(1.5) + "expect-scene MainScreen\ntap 462 194.7\n" + everyFrame(0.5) +
                         "expect-scene LevelScreen\ntap 655.2 484.06\n" + everyFrame(2.5) +
                         "expect-scene Teeth_Clean_View\nwait 1\nkey back\n" + everyFrame(0.5) +
                         "tap 132 80\n" + everyFrame(0.5) + "expect-scene LevelScreen\n";
    Dumps d = play(script, {});
    ASSERT_EQ(d.run.status, 0) << d.run.err;
    json last = d.read("any");
    ASSERT_TRUE(last.is_object());
    EXPECT_EQ(last["running"], "LevelScreen");
    expectGone(last, kTeeth);
}

}  // namespace
