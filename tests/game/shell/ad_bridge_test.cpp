// The ad and review bridges: what each operation calls, how it encodes its
// arguments and reads the answer, and the reward listener slot.
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tests/game/shell/shell_fixture.h"

namespace pc::test {
namespace {

// Checks both directions of the ad bridge. Going out, a test calls a Quorra or AdSponsor function
// and compares the newest entry of the bridge's call log, or sets the platform's answer and reads
// what the function makes of it. Coming in, it calls the exported Java_ functions directly and
// sees which listener is told. The icon geometry is checked twice, first as plain arithmetic in
// iconRect(), then through showIconAd() with the window of the running stage.
class AdBridgeTest : public ShellTest {
protected:
    // Every method the bridges use, answering nothing (the calls are logged).
    void registerVoid(const std::string& cls, const std::string& method, const std::string& sig) {
        bridge->registerMethod(cls, method, sig, [](const std::vector<BridgeValue>&) { return BridgeValue{}; });
    }
    // Needs at least one logged call, as back() on an empty log is undefined; the table test
    // asserts the log's growth before reading it.
    const BridgeCall& last() const { return bridge->calls().back(); }
};

TEST_F(AdBridgeTest, EachOperationCallsItsMethodWithItsSignatureAndArguments) {
    struct Case {
        void (*op)();
        const char* cls;
        const char* method;
        const char* sig;
        std::vector<int> args;
    };
    // Hiding the icon has no method of its own: it goes out as showIconAd with four zeros, so the
    // platform is given a rectangle of no size.
    const Case cases[] = {
        {[] { Quorra::showBannerAdsTop(); }, Quorra::kClass, "bannerAdTop", "()V", {}},
        {[] { Quorra::hideBannerAds(); }, Quorra::kClass, "hideBanner", "()V", {}},
        {[] { Quorra::showInterstitialAds(); }, Quorra::kClass, "interstitialAd", "()V", {}},
        {[] { Quorra::hideIconAd(); }, Quorra::kClass, "showIconAd", "(IIII)V", {0, 0, 0, 0}},
        {[] { Quorra::showRectangleBanner(static_cast<rectangleBannerPostion>(1)); }, Quorra::kClass,
         "showRectangleBanner", "(I)V", {1}},
        {[] { Quorra::hideRectangleBanner(); }, Quorra::kClass, "rectangleBannerHide", "()V", {}},
        {[] { Quorra::showMoreApps(); }, Quorra::kClass, "moreApps", "()V", {}},
        {[] { Quorra::showRewardAds(); }, Quorra::kClass, "RewardVideoAD", "()V", {}},
        {[] { Quorra::ShowOverlayAD(); }, Quorra::kClass, "ShowAlertAD", "()V", {}},
        {[] { AdSponsor::RateGame(); }, AdSponsor::kClass, "Review_Popup", "()V", {}},
        {[] { AdSponsor::AppOpenMethod(); }, AdSponsor::kClass, "AppOpenMethod", "()V", {}},
    };
    for (const Case& c : cases) {
        registerVoid(c.cls, c.method, c.sig);
        size_t before = bridge->calls().size();
        c.op();
        ASSERT_EQ(bridge->calls().size(), before + 1) << c.method;
        EXPECT_EQ(last().cls, c.cls);
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(last().signature, c.sig);
        std::vector<int> got;
        // std::get throws if an argument is not held as an int, so this checks the type sent as
        // well as the value.
        for (const auto& v : last().args) got.push_back(std::get<int>(v));
        EXPECT_EQ(got, c.args) << c.method;
    }
}

TEST_F(AdBridgeTest, ReadinessIsYesExactly) {
    struct Case {
        const char* answer;
        bool ready;
    };
    // The comparison is exact and minds case: "yes" counts as not ready, and so does an empty
    // answer.
    for (const Case& c : {Case{"YES", true}, Case{"NO", false}, Case{"yes", false}, Case{"", false}}) {
        answer("isLoadinterstitialAd", c.answer);
        answer("isIconLoaded", c.answer);
        EXPECT_EQ(Quorra::isInterstitalADLoaded(), c.ready) << c.answer;
        EXPECT_EQ(Quorra::isIconADLoaded(), c.ready) << c.answer;
        EXPECT_EQ(last().signature, "()Ljava/lang/String;");
    }
}

TEST_F(AdBridgeTest, BannerHeightIsDecimalPixelsOrZero) {
    struct Case {
        const char* answer;
        int height;
    };
    // The whole answer has to be a number that fits: "12.5" gives 0 and not 12, and the long row
    // of nines, too large for an int, gives 0 instead of being clamped or wrapped.
    for (const Case& c : {Case{"100", 100}, Case{"0", 0}, Case{"abc", 0}, Case{"", 0}, Case{"12.5", 0},
                          Case{"99999999999999999999", 0}}) {
        answer("bannerHeight", c.answer);
        EXPECT_EQ(Quorra::getBannerHeight(), c.height) << c.answer;
    }
}

TEST_F(AdBridgeTest, WithNobodyOnTheOtherSideCallsAreNeutral) {
    EXPECT_FALSE(Quorra::isInterstitalADLoaded());
    EXPECT_FALSE(Quorra::isIconADLoaded());
    EXPECT_EQ(Quorra::getBannerHeight(), 0);
    Quorra::showBannerAdsTop();  // nothing to crash on
    EXPECT_EQ(callsOf("bannerAdTop"), 1u);
}

TEST_F(AdBridgeTest, IconRectangleInPixelsFromTheTopEdge) {
    struct Case {
        float x, y, w, h, frameW, frameH;
        game::IconRect want;
    };
    // x and y are the icon's centre in design units from the bottom left; the result is its
    // top-left corner in pixels from the top. For the third case, left = (638 - 50) * 0.75 = 441
    // and top = (1024 - 104 - 50) * 0.75 = 652.5, cut to 652.
    const Case cases[] = {
        // Window at the design size: a 100 x 100 icon centred at (92, 95).
        {92, 95, 100, 100, 768, 1024, {42, 879, 100, 100}},
        // Half the pixels on each axis: everything halves (truncated).
        {409, 930, 100, 100, 384, 512, {179, 22, 50, 50}},
        // The default window: three quarters both ways.
        {638, 104, 100, 100, 576, 768, {441, 652, 75, 75}},
        // Stretched unevenly: only the height shrinks.
        {92, 95, 100, 100, 768, 768, {42, 659, 100, 75}},
    };
    for (const Case& c : cases) {
        auto r = game::iconRect(c.x, c.y, c.w, c.h, c.frameW, c.frameH, 768, 1024);
        EXPECT_EQ(r.left, c.want.left) << c.x;
        EXPECT_EQ(r.top, c.want.top) << c.x;
        EXPECT_EQ(r.width, c.want.width) << c.x;
        EXPECT_EQ(r.height, c.want.height) << c.x;
    }
}

TEST_F(AdBridgeTest, ShowIconAdPassesThePixelRectangleOfTheRunningWindow) {
    registerVoid(Quorra::kClass, "showIconAd", "(IIII)V");
    // The same icon and frame size as the third case of the table above, so the same rectangle
    // must come out.
    h.stage().view().setFrameSize(Size(576, 768));
    Quorra::showIconAd(638, 104, 100, 100);
    std::vector<int> got;
    for (const auto& v : last().args) got.push_back(std::get<int>(v));
    EXPECT_EQ(got, (std::vector<int>{441, 652, 75, 75}));
}

struct CountingListener : QuorraRewardListener {
    int loaded = 0, failed = 0, earned = 0;
    void onRewardAdLoaded() override { ++loaded; }
    void onRewardAdFailedToLoad() override { ++failed; }
    void onUserEarnedReward() override { ++earned; }
};

TEST_F(AdBridgeTest, TheThreeCallbacksReachTheListenerInTheSlotIfAny) {
    // Nobody listening: nothing happens.
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(nullptr, nullptr);
    CountingListener a, b;
    // The slot holds one address and does not own the listener; both listeners are locals, so it
    // has to be emptied before they go out of scope.
    Quorra::setQuorraRewardListener(&a);
    Quorra::setQuorraRewardListener(&b);  // replaces
    // The null environment and class mean that these functions must work without touching either.
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(nullptr, nullptr);
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardAdFailedToLoad(nullptr, nullptr);
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    EXPECT_EQ(a.loaded + a.failed + a.earned, 0);
    EXPECT_EQ(b.loaded, 1);
    EXPECT_EQ(b.failed, 1);
    EXPECT_EQ(b.earned, 2);
    Quorra::removeQuorraRewardListener();
    EXPECT_EQ(Quorra::rewardListener(), nullptr);
    Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    EXPECT_EQ(b.earned, 2);
}

}  // namespace
}  // namespace pc::test
