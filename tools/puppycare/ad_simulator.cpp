#include "tools/puppycare/ad_simulator.h"

#include <cstdlib>

#include "common/ad_bridge.h"
#include "engine/core/log.h"
#include "engine/platform/service_bridge.h"

namespace pc::cli {
namespace {
constexpr double kReadyAfter = 2.0;
constexpr double kRewardLoadTime = 1.0;
constexpr double kCardTime = 2.0;

using Args = std::vector<BridgeValue>;
BridgeValue none() { return {}; }
BridgeValue yesNo(bool b) { return std::string(b ? "YES" : "NO"); }
}  // namespace

AdSimulator::AdSimulator(ServiceBridge& bridge, Config c, std::function<double()> now)
    : config_(c), now_(std::move(now)), bannerHeight_(c.bannerHeight) {
    registerAll(bridge);
}

bool AdSimulator::interstitialReady() const {
    return interstitial_ == Ready::Yes || (interstitial_ == Ready::Auto && now_() + 1e-9 >= kReadyAfter);
}

bool AdSimulator::iconReady() const {
    return icon_ == Ready::Yes || (icon_ == Ready::Auto && now_() + 1e-9 >= kReadyAfter);
}

void AdSimulator::registerAll(ServiceBridge& b) {
    const std::string q = Quorra::kClass, s = AdSponsor::kClass;
    auto reg = [&](const std::string& cls, const char* m, const char* sig, ServiceBridge::Method fn) {
        if (!config_.enabled) {
            // Registered all the same, so a switched-off service is quiet.
            b.registerMethod(cls, m, sig, [](const Args&) { return BridgeValue{}; });
            return;
        }
        b.registerMethod(cls, m, sig, std::move(fn));
    };
    reg(q, "bannerAdTop", "()V", [this](const Args&) { bannerShown_ = true; return none(); });
    reg(q, "hideBanner", "()V", [this](const Args&) { bannerShown_ = false; return none(); });
    reg(q, "interstitialAd", "()V", [this](const Args&) {
        if (interstitialReady()) {
            ++interstitialsShown_;
            openCard("interstitial");
        }
        return none();
    });
    reg(q, "isLoadinterstitialAd", "()Ljava/lang/String;", [this](const Args&) { return yesNo(interstitialReady()); });
    reg(q, "isIconLoaded", "()Ljava/lang/String;", [this](const Args&) { return yesNo(iconReady()); });
    reg(q, "showIconAd", "(IIII)V", [this](const Args& a) {
        for (int i = 0; i < 4; ++i) iconRect_[i] = std::get<int>(a[i]);
        return none();
    });
    reg(q, "showRectangleBanner", "(I)V", [this](const Args&) { rectShown_ = true; return none(); });
    reg(q, "rectangleBannerHide", "()V", [this](const Args&) { rectShown_ = false; return none(); });
    reg(q, "moreApps", "()V", [](const Args&) {
        PC_LOGI("ads: more apps page");
        return none();
    });
    reg(q, "RewardVideoAD", "()V", [this](const Args&) {
        if (rewardLoaded_) {
            rewardLoaded_ = false;
            rewardCardOpen_ = true;
            openCard("reward");
        } else if (!rewardPending_) {
            rewardPending_ = true;
            rewardLoadAt_ = now_() + kRewardLoadTime;
        }
        return none();
    });
    reg(q, "ShowAlertAD", "()V", [this](const Args&) { openCard("overlay"); return none(); });
    reg(q, "bannerHeight", "()Ljava/lang/String;", [this](const Args&) {
        return BridgeValue(std::to_string(bannerShown_ ? bannerHeight_ : 0));
    });
    reg(s, "Review_Popup", "()V", [this](const Args&) { openCard("rating"); return none(); });
    reg(s, "AppOpenMethod", "()V", [this](const Args&) { openCard("app-open"); return none(); });
}

void AdSimulator::openCard(const std::string& what) {
    card_ = what;
    cardUntil_ = now_() + kCardTime;
}

void AdSimulator::closeCard() {
    if (card_.empty()) return;
    bool reward = card_ == "reward" && rewardCardOpen_;
    card_.clear();
    if (reward) {
        rewardCardOpen_ = false;
        ++rewardsGranted_;
        Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    }
}

void AdSimulator::update() {
    if (!config_.enabled) return;
    double t = now_();
    if (!card_.empty() && t + 1e-9 >= cardUntil_) closeCard();
    if (rewardPending_ && t + 1e-9 >= rewardLoadAt_) {
        rewardPending_ = false;
        rewardLoaded_ = true;
        Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(nullptr, nullptr);
    }
}

std::string AdSimulator::checkCommand(const std::string& name, const std::vector<std::string>& args) {
    const std::string v = args.empty() ? "" : args[0];
    if (name == "interstitial" || name == "icon") {
        if (v != "ready" && v != "none" && v != "auto")
            return "ad " + name + ": expected ready, none or auto, got '" + v + "'";
    } else if (name == "banner-height") {
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || n < 0 || n > 10000)
            return "ad banner-height: expected pixels 0..10000, got '" + v + "'";
    } else if (name == "reward") {
        if (v != "granted" && v != "loaded" && v != "failed")
            return "ad reward: expected granted, loaded or failed, got '" + v + "'";
    } else if (name != "close") {
        return "ad: unknown name '" + name + "' (interstitial, icon, banner-height, reward, close)";
    }
    if (args.size() > 1) return "ad " + name + ": takes one value";
    return {};
}

std::string AdSimulator::command(const std::string& name, const std::vector<std::string>& args) {
    if (std::string err = checkCommand(name, args); !err.empty()) return err;
    if (!config_.enabled) return {};
    const std::string v = args.empty() ? "" : args[0];
    auto ready = [&] { return v == "ready" ? Ready::Yes : v == "none" ? Ready::No : Ready::Auto; };
    if (name == "interstitial") {
        interstitial_ = ready();
    } else if (name == "icon") {
        icon_ = ready();
    } else if (name == "banner-height") {
        bannerHeight_ = std::atoi(v.c_str());
    } else if (name == "reward") {
        if (v == "granted") {
            ++rewardsGranted_;
            Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
        } else if (v == "loaded") {
            Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(nullptr, nullptr);
        } else {
            Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardAdFailedToLoad(nullptr, nullptr);
        }
    } else {
        closeCard();
    }
    return {};
}

nlohmann::json AdSimulator::state() const {
    nlohmann::json j;
    j["enabled"] = config_.enabled;
    j["interstitial_ready"] = config_.enabled && interstitialReady();
    j["icon_ready"] = config_.enabled && iconReady();
    j["banner_shown"] = bannerShown_;
    j["banner_height"] = bannerShown_ ? bannerHeight_ : 0;
    j["rectangle_banner_shown"] = rectShown_;
    j["icon_rect"] = {iconRect_[0], iconRect_[1], iconRect_[2], iconRect_[3]};
    j["card"] = card_.empty() ? nlohmann::json() : nlohmann::json(card_);
    j["interstitials_shown"] = interstitialsShown_;
    j["rewards_granted"] = rewardsGranted_;
    return j;
}

}  // namespace pc::cli
