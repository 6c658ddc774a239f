/*
 * Plays the part of the phone's ad service: the game's calls arrive through methods registered on
 * the service bridge, and answers go back through the Java_... callbacks. A shown ad is just a
 * name in card_ with an end time. Input reaches it through cardPressed() and cardReleased(), and
 * update() must run regularly, because timeouts, reward loading and the passed gate are handled
 * there. Time comes only from the clock given to the constructor. Scripted commands can force
 * readiness or send reward events, and state() reports the result as JSON.
 */
#include "tools/puppycare/ad_simulator.h"

#include <cstdlib>

#include "common/ad_bridge.h"
#include "engine/core/log.h"
#include "engine/platform/service_bridge.h"

namespace pc::cli {
namespace {
// Seconds on the clock itself, not since construction, before the interstitial and the icon count
// as loaded.
constexpr double kReadyAfter = 2.0;
constexpr double kRewardLoadTime = 1.0;
constexpr double kCardTime = 2.0;
// Long enough for a grown-up to read it and hold; untouched, it goes away.
constexpr double kGateTime = 10.0;
// The overlay compares with the literal "gate" to pick its small card and text, so both must
// change together.
constexpr const char* kGateCard = "gate";

using Args = std::vector<BridgeValue>;
BridgeValue none() { return {}; }
BridgeValue yesNo(bool b) { return std::string(b ? "YES" : "NO"); }
}  // namespace

// Compares with adModeName(), so the two cannot disagree on spelling. `out` is left alone when
// nothing matches; a new mode must be added to this list as well.
bool parseAdMode(const std::string& name, AdMode& out) {
    for (AdMode m : {AdMode::Sim, AdMode::Off, AdMode::Family})
        if (name == adModeName(m)) {
            out = m;
            return true;
        }
    return false;
}

const char* adModeName(AdMode m) {
    switch (m) {
        case AdMode::Off: return "off";
        case AdMode::Family: return "family";
        default: return "sim";
    }
}

// The registered methods capture `this`, so the simulator must not move and must outlive the
// bridge's calls to it.
AdSimulator::AdSimulator(ServiceBridge& bridge, Config c, std::function<double()> now)
    : config_(c), now_(std::move(now)), bannerHeight_(c.bannerHeight) {
    registerAll(bridge);
}

// In family mode the phone has everything loaded from the start.
bool AdSimulator::interstitialReady() const {
    // A value forced by command() wins over both family mode and the clock.
    if (interstitial_ != Ready::Auto) return interstitial_ == Ready::Yes;
    // The small tolerance accepts a clock that adds up frame steps and lands a hair under 2.0.
    return family() || now_() + 1e-9 >= kReadyAfter;
}

// The icon ad is a picture of another app: family mode has none to show, so
// the game keeps its frame away.
bool AdSimulator::iconReady() const {
    // Family mode is tested first here, so even a forced "ready" does not bring the icon back.
    if (family()) return false;
    return icon_ == Ready::Yes || (icon_ == Ready::Auto && now_() + 1e-9 >= kReadyAfter);
}

int AdSimulator::bannerHeight() const { return family() ? 0 : bannerHeight_; }

// Each method goes through `reg`, which in Off mode swaps the real body for one that returns an
// empty value. The class, name and signature must match what the game calls.
void AdSimulator::registerAll(ServiceBridge& b) {
    const std::string q = Quorra::kClass, s = AdSponsor::kClass;
    auto reg = [&](const std::string& cls, const char* m, const char* sig, ServiceBridge::Method fn) {
        if (config_.mode == AdMode::Off) {
            // Registered all the same, so a switched-off service is quiet.
            b.registerMethod(cls, m, sig, [](const Args&) { return BridgeValue{}; });
            return;
        }
        b.registerMethod(cls, m, sig, std::move(fn));
    };
    reg(q, "bannerAdTop", "()V", [this](const Args&) { bannerShown_ = true; return none(); });
    reg(q, "hideBanner", "()V", [this](const Args&) { bannerShown_ = false; return none(); });
    reg(q, "interstitialAd", "()V", [this](const Args&) {
        // Nothing loaded: the phone shows nothing and says nothing.
        if (interstitialReady()) {
            // Counted before show(), so family mode counts it too, though no card appears.
            ++interstitialsShown_;
            show("interstitial");
        }
        return none();
    });
    reg(q, "isLoadinterstitialAd", "()Ljava/lang/String;", [this](const Args&) { return yesNo(interstitialReady()); });
    reg(q, "isIconLoaded", "()Ljava/lang/String;", [this](const Args&) { return yesNo(iconReady()); });
    reg(q, "showIconAd", "(IIII)V", [this](const Args& a) {
        // std::get throws if an argument is not an int; the signature promises four.
        for (int i = 0; i < 4; ++i) iconRect_[i] = std::get<int>(a[i]);
        return none();
    });
    reg(q, "showRectangleBanner", "(I)V", [this](const Args&) { rectShown_ = true; return none(); });
    reg(q, "rectangleBannerHide", "()V", [this](const Args&) { rectShown_ = false; return none(); });
    reg(q, "moreApps", "()V", [this](const Args&) {
        openMoreApps();
        return none();
    });
    reg(q, "RewardVideoAD", "()V", [this](const Args&) {
        // The first call only starts a load: asked at 5.0 s, the ad is ready at 6.0 s, and calls
        // in between do nothing. A later call shows the card and uses up the load, so the next ad
        // has to load again.
        if (rewardLoaded_ || family()) {
            rewardLoaded_ = false;
            rewardCardOpen_ = true;
            show("reward");
        } else if (!rewardPending_) {
            rewardPending_ = true;
            rewardLoadAt_ = now_() + kRewardLoadTime;
        }
        return none();
    });
    reg(q, "ShowAlertAD", "()V", [this](const Args&) { show("overlay"); return none(); });
    reg(q, "bannerHeight", "()Ljava/lang/String;", [this](const Args&) {
        // A hidden banner reports "0", whatever height is configured.
        return BridgeValue(std::to_string(bannerShown_ ? bannerHeight() : 0));
    });
    reg(s, "Review_Popup", "()V", [this](const Args&) {
        // Rating is the store's business: in family mode it is not asked.
        if (!family()) openCard("rating", kCardTime);
        return none();
    });
    reg(s, "AppOpenMethod", "()V", [this](const Args&) { show("app-open"); return none(); });
}

// In family mode the ad counts as shown and is dismissed by the next update(). A reward therefore
// never comes back inside the call that asked for it.
void AdSimulator::show(const std::string& what) {
    if (family()) {
        dismissNext_.push_back(what);
        return;
    }
    openCard(what, kCardTime);
}

// There is one card at a time, and a new one replaces the old. The gate starts afresh, so an
// earlier hold does not count for the new card.
void AdSimulator::openCard(const std::string& what, double seconds) {
    card_ = what;
    cardUntil_ = now_() + seconds;
    gate_ = GrownUpGate();
}

void AdSimulator::openMoreApps() {
    if (family()) {
        PC_LOGI("ads: family mode: more apps stays inside the game");
        return;
    }
    // The store page leaves the game: a grown-up has to let it.
    if (config_.gateBeforeLeaving) {
        openCard(kGateCard, kGateTime);
        return;
    }
    openPage();
}

// Only counts and logs; no page is really opened.
void AdSimulator::openPage() {
    ++pagesOpened_;
    PC_LOGI("ads: more apps page");
}

bool AdSimulator::gateOpen() const { return card_ == kGateCard; }

void AdSimulator::dismissed(const std::string& what) {
    // The flag is cleared before the callback, so whatever the game does inside it, one card gives
    // one reward.
    if (what == "reward" && rewardCardOpen_) {
        rewardCardOpen_ = false;
        ++rewardsGranted_;
        Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
    }
}

void AdSimulator::closeCard() {
    if (card_.empty()) return;
    // The name is copied first because clearing card_ would lose it. card_ is already empty when
    // the game hears of the dismissal, so a card it opens in reply stays.
    std::string what = card_;
    card_.clear();
    dismissed(what);
}

// On the gate a press starts the hold; any other card closes at once.
void AdSimulator::cardPressed() {
    if (card_ == kGateCard) {
        gate_.press(now_());
        return;
    }
    closeCard();
}

void AdSimulator::cardReleased() {
    if (card_ != kGateCard) return;
    gate_.release(now_());
    // Once passed, the card stays for update() to close, so the page is opened in one place only.
    if (gate_.passed()) return;  // update() opens the page
    PC_LOGI("ads: the grown-up gate was let go early; the store page stays shut");
    closeCard();
}

double AdSimulator::gateProgress() const { return gateOpen() ? gate_.progress(now_()) : 0; }

void AdSimulator::update() {
    if (config_.mode == AdMode::Off) return;
    double t = now_();
    // Shown in the frame before: closed now, as a click on its card would.
    std::vector<std::string> shown;
    // The list is emptied before the callbacks run: an ad asked for inside one waits for the next
    // update() and does not disturb this loop.
    shown.swap(dismissNext_);
    for (const std::string& what : shown) dismissed(what);
    // Tested before the timeout, so a hold that completes just as the card expires still opens the
    // page.
    if (card_ == kGateCard && gate_.update(t)) {
        closeCard();
        openPage();
    }
    // A timeout closes a card just as a click does, so a reward card left alone still grants its
    // reward. The gate closes without opening the page.
    if (!card_.empty() && t + 1e-9 >= cardUntil_) closeCard();
    if (rewardPending_ && t + 1e-9 >= rewardLoadAt_) {
        // Both flags are set before the callback, so a game that asks for the video from inside it
        // gets the card at once.
        rewardPending_ = false;
        rewardLoaded_ = true;
        Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(nullptr, nullptr);
    }
}

// Returns an error text, or an empty string when the command is fine, and changes nothing, so
// commands can be checked before they run.
std::string AdSimulator::checkCommand(const std::string& name, const std::vector<std::string>& args) {
    const std::string v = args.empty() ? "" : args[0];
    if (name == "interstitial" || name == "icon") {
        if (v != "ready" && v != "none" && v != "auto")
            return "ad " + name + ": expected ready, none or auto, got '" + v + "'";
    } else if (name == "banner-height") {
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        // The end pointer catches trailing text such as "12px", and the empty string needs its own
        // test because it also stops at a terminator. The upper limit also lets command() use
        // std::atoi without overflow.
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
    // Arguments are checked even in Off mode, where a valid command then does nothing.
    if (std::string err = checkCommand(name, args); !err.empty()) return err;
    if (config_.mode == AdMode::Off) return {};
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
            // Sends the reward straight to the game, with no card or load needed.
            ++rewardsGranted_;
            Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnUserEarnedReward(nullptr, nullptr);
        } else if (v == "loaded") {
            Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardADLoaded(nullptr, nullptr);
        } else {
            Java_com_sdk_quorra_QuorraRewardedAdmob_QuorraOnRewardAdFailedToLoad(nullptr, nullptr);
        }
    } else {
        // The same path as a click: an open reward card pays out, and the gate shuts without a
        // page.
        closeCard();
    }
    return {};
}

nlohmann::json AdSimulator::state() const {
    const bool on = config_.mode != AdMode::Off;
    nlohmann::json j;
    j["mode"] = adModeName(config_.mode);
    j["enabled"] = on;
    // The readiness functions do not look at Off mode, so it is masked here.
    j["interstitial_ready"] = on && interstitialReady();
    j["icon_ready"] = on && iconReady();
    j["banner_shown"] = bannerShown_;
    j["banner_height"] = bannerShown_ ? bannerHeight() : 0;
    j["rectangle_banner_shown"] = rectShown_;
    j["icon_rect"] = {iconRect_[0], iconRect_[1], iconRect_[2], iconRect_[3]};
    // No card is written as null, not as an empty string.
    j["card"] = card_.empty() ? nlohmann::json() : nlohmann::json(card_);
    j["interstitials_shown"] = interstitialsShown_;
    j["rewards_granted"] = rewardsGranted_;
    j["pages_opened"] = pagesOpened_;
    return j;
}

}  // namespace pc::cli
