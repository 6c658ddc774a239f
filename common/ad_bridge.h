// The bridges to the phone's side: `Quorra` for adverts, `AdSponsor` for the
// rating request and the app-open ad. Each operation calls one static method
// by class, name and signature through the service bridge; a method nobody
// provides does nothing and a query answers false or 0.
#pragma once

// Where the rectangle banner goes (the game uses 1).
enum rectangleBannerPostion { RECT_BANNER_TOP = 0, RECT_BANNER_CENTER = 1, RECT_BANNER_BOTTOM = 2 };

class QuorraRewardListener {
public:
    virtual ~QuorraRewardListener() = default;
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};

class Quorra {
public:
    // The class the phone's ad side registers its static methods under.
    static constexpr const char* kClass = "com/sdk/quorra/Quorra";

    static void showBannerAdsTop();
    static void hideBannerAds();
    static void showInterstitialAds();
    static bool isInterstitalADLoaded();
    static bool isIconADLoaded();
    // Centre (x, y) and size in window units; passed on as pixels.
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();
    static void showRectangleBanner(rectangleBannerPostion p);
    static void hideRectangleBanner();
    static void showMoreApps();
    static void showRewardAds();
    static void ShowOverlayAD();
    // The top banner's height in pixels; 0 when the answer is not a number.
    static int getBannerHeight();

    static void setQuorraRewardListener(QuorraRewardListener* listener);
    static void removeQuorraRewardListener();
    static QuorraRewardListener* rewardListener();
};

class AdSponsor {
public:
    static constexpr const char* kClass = "org/puppycare/AppActivity";
    static void RateGame();
    static void AppOpenMethod();
};

namespace pc::game {
struct IconRect {
    int left, top, width, height;
};
// The icon's pixel rectangle (left, top from the top edge) for a centre and
// size in window units, given the frame size in pixels and the window size.
IconRect iconRect(float x, float y, float w, float h, float frameW, float frameH, float viewW, float viewH);
}  // namespace pc::game

// Called by the phone's side when a rewarded video loads, fails, or pays out.
extern "C" {
void Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(void* env, void* thiz);
void Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardAdFailedToLoad(void* env, void* thiz);
void Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(void* env, void* thiz);
}
