/*
 * Turns each ad or rating request into one static call on the phone's side, named by class, method
 * and JNI signature. With no current service bridge the call does nothing and yields an empty
 * value, which the queries read as false or 0. News of rewarded videos comes the other way,
 * through exported C functions that pass it to the one registered listener.
 */
#include "common/ad_bridge.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/service_bridge.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {

// Not owned: nothing here deletes it. A listener must be removed before it is destroyed, because
// the reward callbacks call through this pointer.
QuorraRewardListener* g_listener = nullptr;

BridgeValue call(const char* cls, const char* method, const char* sig, std::vector<BridgeValue> args = {}) {
    ServiceBridge* b = ServiceBridge::current();
    return b ? b->call(cls, method, sig, args) : BridgeValue{};
}

std::string callString(const char* method) {
    BridgeValue v = call(Quorra::kClass, method, "()Ljava/lang/String;");
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace

namespace pc::game {

IconRect iconRect(float x, float y, float w, float h, float frameW, float frameH, float viewW, float viewH) {
    // Offsets from the window's centre are scaled and applied to the frame's centre; y is
    // subtracted because it runs up in the window and down in pixels. A 100 x 100 icon at (384,
    // 512) in a 768 x 1024 window on a 1536 x 2048 frame gives left 668, top 924, size 200 x 200.
    float sx = viewW > 0 ? frameW / viewW : 1, sy = viewH > 0 ? frameH / viewH : 1;
    return {static_cast<int>(frameW / 2 + (x - w / 2 - viewW / 2) * sx),
            static_cast<int>(frameH / 2 - (y + h / 2 - viewH / 2) * sy), static_cast<int>(w * sx),
            static_cast<int>(h * sy)};
}

}  // namespace pc::game

void Quorra::showBannerAdsTop() { call(kClass, "bannerAdTop", "()V"); }
void Quorra::hideBannerAds() { call(kClass, "hideBanner", "()V"); }
void Quorra::showInterstitialAds() { call(kClass, "interstitialAd", "()V"); }
bool Quorra::isInterstitalADLoaded() { return callString("isLoadinterstitialAd") == "YES"; }
bool Quorra::isIconADLoaded() { return callString("isIconLoaded") == "YES"; }

void Quorra::showIconAd(float x, float y, float w, float h) {
    Size frame{768, 1024}, view{768, 1024};
    if (Stage* s = Stage::current()) {
        frame = s->view().getFrameSize();
        view = s->view().getDesignSize();
    }
    auto r = pc::game::iconRect(x, y, w, h, frame.width, frame.height, view.width, view.height);
    call(kClass, "showIconAd", "(IIII)V", {r.left, r.top, r.width, r.height});
}

// Hiding goes through the same method as showing, with an all-zero rectangle.
void Quorra::hideIconAd() { call(kClass, "showIconAd", "(IIII)V", {0, 0, 0, 0}); }
void Quorra::showRectangleBanner(rectangleBannerPostion p) {
    call(kClass, "showRectangleBanner", "(I)V", {static_cast<int>(p)});
}
void Quorra::hideRectangleBanner() { call(kClass, "rectangleBannerHide", "()V"); }
void Quorra::showMoreApps() { call(kClass, "moreApps", "()V"); }
void Quorra::showRewardAds() { call(kClass, "RewardVideoAD", "()V"); }
void Quorra::ShowOverlayAD() { call(kClass, "ShowAlertAD", "()V"); }

int Quorra::getBannerHeight() {
    std::string s = callString("bannerHeight");
    if (s.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole string must be a number: "90" gives 90, "90px" gives 0. The limit keeps the cast
    // to int in range.
    if (errno != 0 || *end != '\0' || v < -1000000 || v > 1000000) return 0;
    return static_cast<int>(v);
}

void Quorra::setQuorraRewardListener(QuorraRewardListener* listener) { g_listener = listener; }
void Quorra::removeQuorraRewardListener() { g_listener = nullptr; }
QuorraRewardListener* Quorra::rewardListener() { return g_listener; }

void AdSponsor::RateGame() { call(kClass, "Review_Popup", "()V"); }
void AdSponsor::AppOpenMethod() { call(kClass, "AppOpenMethod", "()V"); }

extern "C" {
// JNI finds these functions by their exported names, which spell the Java package, class and
// method, so they can't be renamed on this side alone.
void Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(void*, void*) {
    if (g_listener) g_listener->onRewardAdLoaded();
}
void Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardAdFailedToLoad(void*, void*) {
    if (g_listener) g_listener->onRewardAdFailedToLoad();
}
void Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(void*, void*) {
    if (g_listener) g_listener->onUserEarnedReward();
}
}
