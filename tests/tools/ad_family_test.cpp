// Family mode of the ad simulator, one ad operation at a time, against sim
// with the ad dismissed at once (a click on its card in the next frame):
// the same reward callbacks, in the same order and the same frame, and no
// card ever open. Also the banner's room, the icon, the rating and
// more-apps, an ad the phone has nothing loaded for, and the grown-up gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/ad_bridge.h"
#include "engine/platform/service_bridge.h"
#include "tools/puppycare/ad_simulator.h"
#include "tools/puppycare/grown_up_gate.h"

namespace pc::cli {
namespace {

constexpr double kFrame = 1.0 / 60;

// One launch of the ad side in a mode, driven frame by frame the way the
// program drives it: a click (if any) first, then update(), then the game's
// step, where the game calls the bridge. As in the window, the grown-up
// gate stands before the store page unless `gate` is false (headless).
class Phone : public QuorraRewardListener {
public:
    explicit Phone(AdMode mode, bool gate = true) : sim_(bridge_, {mode, 100, gate}, [this] { return now_; }) {
        Quorra::setQuorraRewardListener(this);
    }
    ~Phone() override { Quorra::removeQuorraRewardListener(); }

    // Runs one frame; `step` is what the game does in it.
    void frame(const std::function<void()>& step = {}, bool clickOnCard = false) {
        ++frame_;
        now_ += kFrame;
        if (clickOnCard && !sim_.card().empty()) {
            sim_.cardPressed();
            sim_.cardReleased();
        }
        sim_.update();
        if (step) step();
        cardsSeen_ += !sim_.card().empty();
    }
    void framesUntil(double t) {
        while (now_ + 1e-9 < t) frame();
    }

    void onRewardAdLoaded() override { heard_.push_back({frame_, "loaded"}); }
    void onRewardAdFailedToLoad() override { heard_.push_back({frame_, "failed"}); }
    void onUserEarnedReward() override { heard_.push_back({frame_, "earned"}); }

    struct Heard {
        int frame;
        std::string what;
        bool operator==(const Heard&) const = default;
    };
    // What the game heard from the ad side, from frame `from` on, frames
    // counted from there.
    std::vector<Heard> heardSince(int from) const {
        std::vector<Heard> out;
        for (const Heard& h : heard_)
            if (h.frame >= from) out.push_back({h.frame - from, h.what});
        return out;
    }

    AdSimulator& sim() { return sim_; }
    ServiceBridge& bridge() { return bridge_; }
    int frameNumber() const { return frame_; }
    int cardsSeen() const { return cardsSeen_; }

private:
    double now_ = 0;
    int frame_ = 0;
    int cardsSeen_ = 0;
    std::vector<Heard> heard_;
    ServiceBridge bridge_;
    AdSimulator sim_;
};

struct Operation {
    const char* name;
    std::function<void()> call;
    const char* simCard;  // the card sim opens for it ("" for none)
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"interstitial", [] { Quorra::showInterstitialAds(); }, "interstitial"},
        {"app-open", [] { AdSponsor::AppOpenMethod(); }, "app-open"},
        {"overlay", [] { Quorra::ShowOverlayAD(); }, "overlay"},
        {"reward", [] { Quorra::showRewardAds(); }, "reward"},
        {"rating", [] { AdSponsor::RateGame(); }, "rating"},
        {"more-apps", [] { Quorra::showMoreApps(); }, "gate"},
    };
    return ops;
}

// The phone at 5 s: everything loaded (in sim the reward video is asked
// for once, and loads, first).
void loadEverything(Phone& p) {
    p.framesUntil(1.0);
    if (p.sim().mode() == AdMode::Sim) p.frame([] { Quorra::showRewardAds(); });
    p.framesUntil(5.0);
}

class EachOperation : public testing::TestWithParam<Operation> {};

TEST_P(EachOperation, FamilyHearsWhatSimHearsWhenTheAdIsDismissedAtOnce) {
    const Operation& op = GetParam();
    std::vector<Phone::Heard> heard[2];
    int start[2];
    for (AdMode mode : {AdMode::Sim, AdMode::Family}) {
        SCOPED_TRACE(adModeName(mode));
        Phone p(mode);
        loadEverything(p);
        const int i = mode == AdMode::Family;
        start[i] = p.frameNumber() + 1;
        const int cardsBefore = p.cardsSeen();
        p.frame(op.call);
        if (mode == AdMode::Sim) {
            EXPECT_EQ(p.sim().card(), op.simCard);
        }
        // The next frame: sim's card is clicked away; family closed it already.
        p.frame({}, mode == AdMode::Sim);
        p.framesUntil(8.0);
        heard[i] = p.heardSince(start[i]);
        if (mode == AdMode::Family) {
            EXPECT_EQ(p.cardsSeen(), cardsBefore) << "family mode opened a card";
            EXPECT_EQ(p.sim().pagesOpened(), 0);
        }
        // Every call is in the log, whatever the mode did with it.
        EXPECT_FALSE(p.bridge().calls().empty());
    }
    EXPECT_EQ(heard[1], heard[0]);
    // Only the reward says anything back: its payout, in the frame after.
    const std::vector<Phone::Heard> reward = {{1, "earned"}};
    EXPECT_EQ(heard[0], std::string(op.name) == "reward" ? reward : std::vector<Phone::Heard>{});
}

INSTANTIATE_TEST_SUITE_P(Family, EachOperation, testing::ValuesIn(operations()),
                         [](const testing::TestParamInfo<Operation>& i) {
                             std::string n = i.param.name;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

TEST(FamilyMode, ARewardPaysInTheFrameAfterItIsShownWithoutAskingTwice) {
    Phone p(AdMode::Family);
    p.framesUntil(0.5);
    const int shownIn = p.frameNumber() + 1;
    p.frame([] { Quorra::showRewardAds(); });
    p.frame();
    ASSERT_EQ(p.heardSince(0).size(), 1u);
    EXPECT_EQ(p.heardSince(0)[0], (Phone::Heard{shownIn + 1, "earned"}));
    EXPECT_EQ(p.sim().state()["rewards_granted"], 1);
}

TEST(FamilyMode, BannersTakeNoRoomAndThereIsNoIconToFrame) {
    for (AdMode mode : {AdMode::Sim, AdMode::Family}) {
        SCOPED_TRACE(adModeName(mode));
        Phone p(mode);
        p.framesUntil(3.0);
        Quorra::showBannerAdsTop();
        const bool family = mode == AdMode::Family;
        EXPECT_EQ(Quorra::getBannerHeight(), family ? 0 : 100);
        EXPECT_EQ(p.sim().command("banner-height", {"60"}), "");
        EXPECT_EQ(Quorra::getBannerHeight(), family ? 0 : 60);
        EXPECT_EQ(p.sim().state()["banner_shown"], true);
        EXPECT_EQ(p.sim().state()["banner_height"], family ? 0 : 60);
        EXPECT_EQ(Quorra::isIconADLoaded(), !family);
        // Loaded from the start in family mode, from 2 s in sim.
        EXPECT_TRUE(Quorra::isInterstitalADLoaded());
    }
    Phone early(AdMode::Family);
    EXPECT_TRUE(Quorra::isInterstitalADLoaded());
}

TEST(FamilyMode, AnAdWithNothingLoadedIsRefusedInSimAndANoOpInFamily) {
    for (AdMode mode : {AdMode::Sim, AdMode::Family}) {
        SCOPED_TRACE(adModeName(mode));
        Phone p(mode);
        p.framesUntil(5.0);
        ASSERT_EQ(p.sim().command("interstitial", {"none"}), "");
        p.frame([] { Quorra::showInterstitialAds(); });
        p.frame();
        EXPECT_EQ(p.sim().card(), "");
        EXPECT_EQ(p.cardsSeen(), 0);
        EXPECT_EQ(p.sim().state()["interstitials_shown"], 0);
        EXPECT_TRUE(p.heardSince(0).empty());
        ASSERT_EQ(p.bridge().calls().size(), 1u);
        EXPECT_EQ(p.bridge().calls()[0].method, "interstitialAd");
    }
    // In sim a reward video never asked for is asked for (the phone loads it).
    Phone sim(AdMode::Sim);
    sim.frame([] { Quorra::showRewardAds(); });
    EXPECT_EQ(sim.sim().card(), "");
    sim.framesUntil(1.5);
    ASSERT_EQ(sim.heardSince(0).size(), 1u);
    EXPECT_EQ(sim.heardSince(0)[0].what, "loaded");
}

TEST(FamilyMode, TheModeIsInTheState) {
    for (AdMode mode : {AdMode::Sim, AdMode::Off, AdMode::Family}) {
        Phone p(mode);
        EXPECT_EQ(p.sim().state()["mode"], adModeName(mode));
        EXPECT_EQ(p.sim().state()["enabled"], mode != AdMode::Off);
    }
}

TEST(AdModes, NamesReadBackAndNothingElseIsAMode) {
    for (AdMode m : {AdMode::Sim, AdMode::Off, AdMode::Family}) {
        AdMode read = AdMode::Off;
        ASSERT_TRUE(parseAdMode(adModeName(m), read));
        EXPECT_EQ(read, m);
    }
    AdMode untouched = AdMode::Family;
    for (const char* bad : {"", "Family", "kids", "sim "}) EXPECT_FALSE(parseAdMode(bad, untouched)) << bad;
    EXPECT_EQ(untouched, AdMode::Family);
}

// --- the grown-up gate -------------------------------------------------------

TEST(GrownUpGate, OnlyAnUnbrokenThreeSecondHoldPasses) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, double>> steps;  // p = press, r = release, u = update
        bool passes;
    };
    const Case cases[] = {
        {"a tap", {{'p', 0}, {'r', 0.1}, {'u', 5}}, false},
        {"held 2.9 s", {{'p', 0}, {'r', 2.9}, {'u', 9}}, false},
        {"held 3 s", {{'p', 0}, {'u', 3.0}}, true},
        {"let go at 3 s", {{'p', 1}, {'r', 4.0}}, true},
        {"taps adding up to 3 s", {{'p', 0}, {'r', 1.5}, {'p', 1.6}, {'r', 3.1}, {'u', 3.2}}, false},
        {"a second finger starts again", {{'p', 0}, {'p', 1}, {'u', 3.5}}, false},
        {"passed stays passed", {{'p', 0}, {'u', 3}, {'r', 3.1}, {'p', 4}, {'r', 4.1}}, true},
    };
    for (const Case& c : cases) {
        GrownUpGate g;
        for (auto [what, t] : c.steps) {
            if (what == 'p') g.press(t);
            if (what == 'r') g.release(t);
            if (what == 'u') g.update(t);
        }
        EXPECT_EQ(g.passed(), c.passes) << c.name;
    }
}

TEST(GrownUpGate, SimOpensTheStorePageOnlyPastTheGateAndFamilyNever) {
    Phone sim(AdMode::Sim);
    sim.frame([] { Quorra::showMoreApps(); });
    EXPECT_EQ(sim.sim().card(), "gate");
    sim.sim().cardPressed();
    sim.framesUntil(2.0);
    EXPECT_NEAR(sim.sim().gateProgress(), 2.0 / 3, 0.05);
    sim.sim().cardReleased();  // let go early
    EXPECT_EQ(sim.sim().card(), "");
    EXPECT_EQ(sim.sim().pagesOpened(), 0);

    sim.frame([] { Quorra::showMoreApps(); });
    sim.sim().cardPressed();
    sim.framesUntil(sim.frameNumber() * kFrame + 3.05);
    EXPECT_EQ(sim.sim().pagesOpened(), 1);
    EXPECT_EQ(sim.sim().card(), "");

    // Headless, with nobody to hold it, sim opens the page at once.
    Phone headless(AdMode::Sim, false);
    headless.frame([] { Quorra::showMoreApps(); });
    EXPECT_EQ(headless.sim().card(), "");
    EXPECT_EQ(headless.sim().pagesOpened(), 1);

    Phone family(AdMode::Family);
    family.frame([] { Quorra::showMoreApps(); });
    family.frame([] { AdSponsor::RateGame(); });
    family.sim().cardPressed();
    family.framesUntil(5);
    EXPECT_EQ(family.cardsSeen(), 0);
    EXPECT_EQ(family.sim().pagesOpened(), 0);
    EXPECT_EQ(family.bridge().calls().size(), 2u);
}

}  // namespace
}  // namespace pc::cli
