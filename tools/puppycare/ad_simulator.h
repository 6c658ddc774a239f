// The desktop stand-in for the phone's ad side. It registers every static
// method the game's ad bridges call and answers as a phone usually does,
// deterministically on virtual time:
//   - the interstitial and the icon ad report ready from 2.0 s after start;
//   - the top banner is `bannerHeight` pixels high while shown, 0 hidden;
//   - a rewarded video loads 1.0 s after it is asked for (the loaded
//     callback fires) and grants its reward when its card closes (2.0 s);
//   - interstitials and the app-open ad show a card for 2.0 s; the rating
//     request a small card; more-apps is a log line.
// With ads off every method is a neutral no-op. The script's `ad` command
// changes readiness, the banner height and rewards at run time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pc {
class ServiceBridge;
}

namespace pc::cli {

class AdSimulator {
public:
    struct Config {
        bool enabled = true;   // false: --ads off
        int bannerHeight = 100;
    };
    AdSimulator(ServiceBridge& bridge, Config c, std::function<double()> now);

    // Called once a frame: timed readiness, cards closing, reward callbacks.
    void update();
    // The script's `ad NAME VALUE...`; "" when applied, else the reason.
    std::string command(const std::string& name, const std::vector<std::string>& args);
    // Whether `ad NAME VALUE...` is well formed; "" when it is, else the reason.
    static std::string checkCommand(const std::string& name, const std::vector<std::string>& args);

    nlohmann::json state() const;

    // What is on screen, for the window's drawing.
    bool bannerShown() const { return bannerShown_; }
    int bannerHeight() const { return bannerHeight_; }
    bool rectangleShown() const { return rectShown_; }
    const std::string& card() const { return card_; }  // "" when none
    void closeCard();

private:
    enum class Ready { Auto, Yes, No };
    bool interstitialReady() const;
    bool iconReady() const;
    void registerAll(ServiceBridge& b);
    void openCard(const std::string& what);

    Config config_;
    std::function<double()> now_;
    Ready interstitial_ = Ready::Auto, icon_ = Ready::Auto;
    int bannerHeight_;
    bool bannerShown_ = false;
    bool rectShown_ = false;
    int iconRect_[4] = {0, 0, 0, 0};
    std::string card_;
    double cardUntil_ = 0;
    bool rewardPending_ = false;  // a rewarded video was asked for
    double rewardLoadAt_ = 0;
    bool rewardLoaded_ = false;
    bool rewardCardOpen_ = false;
    int rewardsGranted_ = 0;
    int interstitialsShown_ = 0;
};

}  // namespace pc::cli
