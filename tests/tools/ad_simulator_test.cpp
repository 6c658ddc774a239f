// The desktop ad simulator: deterministic answers on virtual time, the
// reward cycle, the script's ad command, and ads switched off.
#include <gtest/gtest.h>

#include "common/ad_bridge.h"
#include "engine/platform/service_bridge.h"
#include "tools/puppycare/ad_simulator.h"

namespace pc::cli {
namespace {

// Runs the simulator on a hand-driven clock and checks what game code sees through Quorra and
// AdSponsor: readiness, banner height, the open card and reward callbacks. Rewards counts the
// callbacks, and the fixture registers it and supplies the clock that the simulator reads. Calls
// act at the current time, while the loads and card closings that fall due later happen in update,
// which the fixture's at() runs after moving the clock.
struct Rewards : QuorraRewardListener {
    int loaded = 0, failed = 0, earned = 0;
    void onRewardAdLoaded() override { ++loaded; }
    void onRewardAdFailedToLoad() override { ++failed; }
    void onUserEarnedReward() override { ++earned; }
};

class AdSimulatorTest : public ::testing::Test {
protected:
    // The lambda reads the fixture's own clock, so sim follows each later change of now. Members
    // are built in declaration order whatever this list says, so now and bridge must stay declared
    // above sim.
    explicit AdSimulatorTest(AdSimulator::Config c = {}) : sim(bridge, c, [this] { return now; }) {
        Quorra::setQuorraRewardListener(&rewards);
    }
    // The listener is registered by address through a static call, so it has to be removed before
    // rewards is destroyed with the fixture.
    ~AdSimulatorTest() override { Quorra::removeQuorraRewardListener(); }
    // Sets absolute time, not a step; update then handles whatever has fallen due by t.
    void at(double t) {
        now = t;
        sim.update();
    }
    double now = 0;
    ServiceBridge bridge;
    Rewards rewards;
    AdSimulator sim;
};

TEST_F(AdSimulatorTest, InterstitialAndIconAreReadyFromTwoSeconds) {
    // 1.99 and 2.0 pin the boundary: two seconds exactly already counts as ready.
    for (double t : {0.0, 1.0, 1.99}) {
        at(t);
        EXPECT_FALSE(Quorra::isInterstitalADLoaded()) << t;
        EXPECT_FALSE(Quorra::isIconADLoaded()) << t;
    }
    at(2.0);
    EXPECT_TRUE(Quorra::isInterstitalADLoaded());
    EXPECT_TRUE(Quorra::isIconADLoaded());
}

TEST_F(AdSimulatorTest, TheBannerIsItsHeightWhileShownAndZeroHidden) {
    EXPECT_EQ(Quorra::getBannerHeight(), 0);
    Quorra::showBannerAdsTop();
    EXPECT_EQ(Quorra::getBannerHeight(), 100);
    EXPECT_EQ(sim.command("banner-height", {"50"}), "");
    EXPECT_EQ(Quorra::getBannerHeight(), 50);
    Quorra::hideBannerAds();
    EXPECT_EQ(Quorra::getBannerHeight(), 0);
}

TEST_F(AdSimulatorTest, AnInterstitialShowsACardForTwoSecondsOnlyWhenReady) {
    Quorra::showInterstitialAds();
    EXPECT_EQ(sim.card(), "") << "not loaded yet";
    at(2.5);
    Quorra::showInterstitialAds();
    EXPECT_EQ(sim.card(), "interstitial");
    // The card opened at 2.5 and lasts two seconds, so it is still up at 4.49 and gone at exactly
    // 4.5.
    at(4.49);
    EXPECT_EQ(sim.card(), "interstitial");
    at(4.5);
    EXPECT_EQ(sim.card(), "");
}

TEST_F(AdSimulatorTest, CardsForEachCallAndTheRatingIsOneToo) {
    struct Case {
        // Lambdas that capture nothing convert to plain function pointers, so the table can hold
        // the static calls.
        void (*op)();
        const char* card;
    };
    for (const Case& c : {Case{[] { AdSponsor::AppOpenMethod(); }, "app-open"},
                          Case{[] { AdSponsor::RateGame(); }, "rating"},
                          Case{[] { Quorra::ShowOverlayAD(); }, "overlay"}}) {
        c.op();
        EXPECT_EQ(sim.card(), c.card);
        sim.closeCard();
        EXPECT_EQ(sim.card(), "");
    }
}

TEST_F(AdSimulatorTest, ARewardedVideoLoadsAfterASecondAndPaysWhenItsCardCloses) {
    // With nothing loaded, this call only starts the load, due one second later. The same call
    // after loading opens the card.
    Quorra::showRewardAds();
    at(0.99);
    EXPECT_EQ(rewards.loaded, 0);
    at(1.0);
    EXPECT_EQ(rewards.loaded, 1);
    Quorra::showRewardAds();
    EXPECT_EQ(sim.card(), "reward");
    EXPECT_EQ(rewards.earned, 0);
    // Opened at 1.0, the card closes at 3.0, and the reward is paid at that closing, not at the
    // opening.
    at(3.0);
    EXPECT_EQ(sim.card(), "");
    EXPECT_EQ(rewards.earned, 1);
    EXPECT_EQ(sim.state()["rewards_granted"], 1);
}

TEST_F(AdSimulatorTest, TheScriptCommandSetsReadinessAndFiresRewards) {
    EXPECT_EQ(sim.command("interstitial", {"ready"}), "");
    EXPECT_TRUE(Quorra::isInterstitalADLoaded());
    // Past the two-second mark the clock alone would report ready, so the next checks show that
    // none overrides it and auto hands the answer back to it.
    at(5);
    EXPECT_EQ(sim.command("interstitial", {"none"}), "");
    EXPECT_FALSE(Quorra::isInterstitalADLoaded());
    EXPECT_EQ(sim.command("interstitial", {"auto"}), "");
    EXPECT_TRUE(Quorra::isInterstitalADLoaded());
    EXPECT_EQ(sim.command("icon", {"none"}), "");
    EXPECT_FALSE(Quorra::isIconADLoaded());
    // Each value fires its own listener callback within the command itself, with no update needed.
    for (const char* v : {"granted", "loaded", "failed"}) EXPECT_EQ(sim.command("reward", {v}), "");
    EXPECT_EQ(rewards.earned, 1);
    EXPECT_EQ(rewards.loaded, 1);
    EXPECT_EQ(rewards.failed, 1);
}

TEST(AdCommandCheck, NamesAndValues) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool ok;
    };
    // A value must be both known and the right count: a missing or extra argument fails just like
    // an unknown word. Banner heights are plain digits, so a sign or an exponent is refused.
    const Case cases[] = {
        {"interstitial", {"ready"}, true}, {"interstitial", {"maybe"}, false}, {"icon", {"auto"}, true},
        {"icon", {}, false},               {"banner-height", {"100"}, true}, {"banner-height", {"-1"}, false},
        {"banner-height", {"1e2"}, false}, {"reward", {"granted"}, true},    {"reward", {"paid"}, false},
        {"close", {}, true},               {"popcorn", {"1"}, false},        {"interstitial", {"ready", "x"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdSimulator::checkCommand(c.name, c.args).empty(), c.ok) << c.name;
}

class AdsOffTest : public AdSimulatorTest {
protected:
    AdsOffTest() : AdSimulatorTest(AdSimulator::Config{AdMode::Off, 100}) {}
};

TEST_F(AdsOffTest, EveryCallIsANeutralNoOp) {
    at(10);
    Quorra::showBannerAdsTop();
    Quorra::showInterstitialAds();
    Quorra::showRewardAds();
    at(20);
    EXPECT_FALSE(Quorra::isInterstitalADLoaded());
    EXPECT_FALSE(Quorra::isIconADLoaded());
    EXPECT_EQ(Quorra::getBannerHeight(), 0);
    EXPECT_EQ(sim.card(), "");
    EXPECT_EQ(rewards.loaded + rewards.earned, 0);
    // The command is accepted without an error, yet readiness stays false because the mode
    // outranks it.
    EXPECT_EQ(sim.command("interstitial", {"ready"}), "");
    EXPECT_FALSE(Quorra::isInterstitalADLoaded());
    // Three show calls, three queries and the repeated interstitial query make seven; sim.command
    // and sim.card add nothing to the bridge's log.
    EXPECT_EQ(bridge.calls().size(), 7u) << "still logged";
}

}  // namespace
}  // namespace pc::cli
