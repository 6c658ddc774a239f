// Family mode end to end: the way from the splash through the title, the
// hub and the whole teeth activity, next and the loading screen to the
// dress-up keeps sim's scene timeline frame for frame, with no card open,
// no banner room and the activities' layers at full size; in a real window
// a picture at each ad moment shows the game and not a card or a strip; and
// switching modes between launches never changes the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "tests/scripts/teeth_play.h"

namespace {

using nlohmann::json;
using pc::test::findNode;
using pc::test::readText;
using pc::test::scriptFile;

// The ad simulator's colours in the window: its full card and banner strip.
const uint8_t kCardRgb[3] = {40, 44, 60};
const uint8_t kBannerRgb[3] = {250, 204, 60};

// One frame, then a dump named TAG_i, `n` times: the scene in every frame
// of a change.
std::string sampleFrames(const std::string& tag, int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "wait 0.0167\ndump OUT/" + tag + "_" + std::to_string(i) + ".json\n";
    return lines;
}

struct Sample {
    const char* tag;
    int frames;
};
// The changes the way passes through: splash to title, title to hub, hub
// to teeth, next to the loading screen, loading screen to the dress-up.
const Sample kSamples[] = {{"splash", 24}, {"title", 6}, {"hub", 40}, {"next", 30}, {"loading", 60}};

struct Way {
    pc::test::PuppycareRun run;  // its dump: the teeth finished
    std::string out;
    json read(const std::string& name) const { return json::parse(readText(out + "/" + name + ".json"), nullptr, false); }
};

// The same way in either mode; in sim the activities sit under the banner,
// so their touches move with the shrunk layer.
Way playTheWay(const std::string& mode) {
    const bool sim = mode == "sim";
    Way w;
    w.out = pc::test::freshDir("family-way");
    std::string prefix = "wait 7.2\n" + sampleFrames("splash", 24) + "wait 2.4\nexpect-scene MainScreen\n" +
                         "tap 462 194.7\n" + sampleFrames("title", 6) + "wait 0.4\nexpect-scene LevelScreen\n" +
                         "tap 655.2 484.06\n" + sampleFrames("hub", 40) + "wait 1.8333\nexpect-scene Teeth_Clean_View\n";
    std::string teeth = pc::test::withoutScreenshots(readText(scriptFile("teeth_full.script")));
    if (sim) teeth = pc::test::underTheBanner(teeth);
    teeth += std::string(sim ? "tap 700 779.33\n" : "tap 700 896\n") + sampleFrames("next", 30) +
             "expect-scene Loading_AD\nwait 6.3\n" + sampleFrames("loading", 60) +
             "expect-scene Puppy_Dresssup_View\ndump OUT/dressup.json\n";
    prefix = pc::test::replaced(prefix, "OUT/", w.out + "/");
    teeth = pc::test::replaced(teeth, "OUT/", w.out + "/");
    w.run = pc::test::playAll(prefix, teeth, {"--ads", mode});
    return w;
}

double layerScaleY(const json& dump, const std::string& type) {
    const json* n = findNode(dump["tree"], [&](const json& j) { return j.value("type", "") == type; });
    return n ? (*n)["scale_y"].get<double>() : -1;
}

TEST(FamilyScript, TheWayToTheDressUpKeepsSimsTimelineWithNoAdShownAndLayersAtFullSize) {
    Way sim = playTheWay("sim"), family = playTheWay("family");
    ASSERT_EQ(sim.run.status, 0) << sim.run.err;
    ASSERT_EQ(family.run.status, 0) << family.run.err;

    int simCards = 0;
    for (const Sample& s : kSamples) {
        for (int i = 0; i < s.frames; ++i) {
            const std::string name = std::string(s.tag) + "_" + std::to_string(i);
            SCOPED_TRACE(name);
            json a = sim.read(name), b = family.read(name);
            ASSERT_TRUE(a.is_object() && b.is_object());
            EXPECT_EQ(b["frame"], a["frame"]);
            EXPECT_EQ(b["scenes"], a["scenes"]);
            simCards += !a["ads"]["state"]["card"].is_null();
            EXPECT_TRUE(b["ads"]["state"]["card"].is_null()) << b["ads"]["state"];
            EXPECT_EQ(b["ads"]["state"]["banner_height"], 0);
            EXPECT_EQ(b["ads"]["state"]["mode"], "family");
            for (const auto& call : b["ads"]["calls"]) EXPECT_EQ(call.value("mode", ""), "family") << call;
        }
    }
    EXPECT_GT(simCards, 0) << "sim showed its cards at these moments";
    // The game asked for the same ads at the same moments.
    auto shown = [](const Way& w) { return w.read("dressup")["ads"]["state"]["interstitials_shown"]; };
    EXPECT_EQ(shown(family), shown(sim));

    // The teeth finished in both; family's layers are never shrunk for a banner.
    EXPECT_EQ(family.run.dump["running"], "Teeth_Clean_View");
    EXPECT_DOUBLE_EQ(layerScaleY(family.run.dump, "Teeth_Clean_View"), 1.0);
    EXPECT_NEAR(layerScaleY(sim.run.dump, "Teeth_Clean_View"), 1.0 - 100.0 / 768.0, 1e-3);
    EXPECT_DOUBLE_EQ(layerScaleY(family.read("dressup"), "Puppy_Dresssup_View"), 1.0);
    EXPECT_NEAR(layerScaleY(sim.read("dressup"), "Puppy_Dresssup_View"), 1.0 - 100.0 / 768.0, 1e-3);
}

// --- in a window ---------------------------------------------------------------

// The share of the picture (or of its top `rows`) in one colour.
double shareOf(const pc::Image& img, const uint8_t rgb[3], int rows = 0) {
    const int h = rows > 0 ? std::min(rows, img.height) : img.height;
    long same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.pixel(x, y);
            same += std::abs(p[0] - rgb[0]) <= 3 && std::abs(p[1] - rgb[1]) <= 3 && std::abs(p[2] - rgb[2]) <= 3;
        }
    return static_cast<double>(same) / (static_cast<double>(h) * img.width);
}

// Where the game asks for an ad, and the picture taken there.
const char* const kAdMoments[] = {"app_open", "hub_choice", "activity_banner", "popup_yes", "loading", "next_banner"};

// The dress-up (7) played to its next button; its taps move with the layer
// when the banner shrinks it.
std::string dressUpPlayed(bool underBanner) {
    std::string play = pc::test::readText(pc::test::scriptFile("dressup_complete.script"));
    if (underBanner) play = pc::test::underTheBanner(play);
    return play.substr(0, play.rfind("dump DUMP"));
}

std::string adMomentsScript(const std::string& shots, bool underBanner) {
    const std::string y = underBanner ? "780" : "896";  // the panel's buttons
    auto shot = [&](const char* name) { return "screenshot " + shots + "/" + name + ".png\n"; };
    return "wait 7.6\n" + shot("app_open") +
           "wait 2.4\nexpect-scene MainScreen\ntap 462 194.7\nwait 0.5\nexpect-scene LevelScreen\n"
           // the dress-up's frame: the interstitial comes with the change
           "tap 439.2 381.3\nwait 0.55\n" + shot("hub_choice") +
           "wait 2.5\nexpect-scene Puppy_Dresssup_View\n" + shot("activity_banner") +
           "tap 65 " + y + "\nwait 0.2\ntap 132 80\nwait 0.05\n" + shot("popup_yes") +
           "wait 0.5\nexpect-scene LevelScreen\nwait 2.5\ntap 439.2 381.3\nwait 3\nexpect-scene Puppy_Dresssup_View\n" +
           dressUpPlayed(underBanner) +
           // the dress-up's next button sits at x 335
           "tap 335 " + y + "\nwait 0.1\nexpect-scene Loading_AD\n" + shot("loading") +
           "wait 7.6\nexpect-scene Color_Levelscreen\n" + shot("next_banner");
}

TEST(FamilyScript, InAWindowEveryAdMomentShowsTheGame) {
#if defined(__SANITIZE_ADDRESS__)
    // A window plays in real time: two minutes here that the release suite
    // already spends on the same pictures; the headless family runs stay.
    GTEST_SKIP() << "the window run is the release suite's";
#endif
    if (!pc::test::canOpenAWindow()) GTEST_SKIP() << "no Xvfb to open a window on";
    // Left in the build tree for a person to look at, beside sim's.
    const auto root = std::filesystem::path(PC_TEST_ASSETS).parent_path() / "family_shots";
    for (const char* mode : {"family", "sim"}) {
        SCOPED_TRACE(mode);
        const std::string shots = (root / mode).string();
        std::filesystem::create_directories(shots);
        const bool family = std::string(mode) == "family";
        auto r = pc::test::runPuppycareInWindow(adMomentsScript(shots, !family), {"--ads", mode});
        if (r.status == 2 && r.err.find("display") != std::string::npos) GTEST_SKIP() << r.err;
        ASSERT_EQ(r.status, 0) << r.err;
        for (const char* moment : kAdMoments) {
            SCOPED_TRACE(moment);
            pc::Image img;
            std::string why;
            ASSERT_TRUE(pc::loadImagePremultiplied(shots + "/" + moment + ".png", img, why)) << why;
            const double card = shareOf(img, kCardRgb), strip = shareOf(img, kBannerRgb, img.height / 10);
            if (family) {
                EXPECT_LT(card, 0.05) << "a card over the game";
                EXPECT_LT(strip, 0.05) << "a banner strip over the game";
            }
            // The same check sees sim's card and strip where sim draws them.
            if (!family && std::string(moment) == "app_open") {
                EXPECT_GT(card, 0.9);
            }
            if (!family && std::string(moment) == "activity_banner") {
                EXPECT_GT(strip, 0.8);
            }
        }
    }
}

// --- the store ---------------------------------------------------------------

TEST(FamilyScript, SwitchingModesBetweenLaunchesNeverChangesTheStore) {
    // Long enough for the slow splash of a launch with ads off.
    const std::string toTheHub = "wait 65\nexpect-scene MainScreen\ntap 462 194.7\nwait 1\nexpect-scene LevelScreen\n";
    const std::string switching = pc::test::freshDir("family-store"), simOnly = pc::test::freshDir("sim-store");
    for (const char* mode : {"sim", "family", "off", "family", "sim"}) {
        SCOPED_TRACE(mode);
        auto a = pc::test::runPuppycare(toTheHub, {"--ads", mode}, switching);
        auto b = pc::test::runPuppycare(toTheHub, {"--ads", "sim"}, simOnly);
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(readText(switching + "/store.json"), readText(simOnly + "/store.json"));
    }
}

}  // namespace
