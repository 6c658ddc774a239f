// The desktop stand-in for the phone's ad side. It registers every static
// method the game's ad bridges call and answers as a phone usually does,
// deterministically on virtual time. Three modes (`--ads`):
//
// sim (the default): ads as the phone shows them.
//   - the interstitial and the icon ad report ready from 2.0 s after start;
//   - the top banner is `bannerHeight` pixels high while shown, 0 hidden;
//   - a rewarded video loads 1.0 s after it is asked for (the loaded
//     callback fires) and grants its reward when its card closes (2.0 s);
//   - interstitials and the app-open ad show a card for 2.0 s; the rating
//     request a small card;
//   - more-apps opens the store page (a log line); in the window, where a
//     person can hold it, the grown-up gate comes first (hold three
//     seconds), and only past it does the page open.
// off: every method is a neutral no-op.
// family: a phone whose ads are always loaded, with nothing ever drawn.
//   Every answer keeps the flows' timings, but a shown ad closes at once,
//   through the same dismissal a click on its card takes (so the same
//   callbacks, in the same order, at the start of the next frame, as an ad
//   dismissed at once in sim); banners take no room (height 0); a rewarded
//   video pays at once; there is no icon ad to frame; the rating request and
//   more-apps do nothing, and nothing leaves the game. An ad the phone has
//   nothing loaded for (`ad interstitial none`) is a no-op when shown.
//
// The script's `ad` command changes readiness, the banner height and
// rewards at run time (in sim and family).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/puppycare/grown_up_gate.h"

namespace pc {
class ServiceBridge;
}

namespace pc::cli {

enum class AdMode { Sim, Off, Family };
// "sim", "off", "family"; false for anything else.
bool parseAdMode(const std::string& name, AdMode& out);
const char* adModeName(AdMode m);

class AdSimulator {
public:
    struct Config {
        AdMode mode = AdMode::Sim;
        int bannerHeight = 100;
        bool gateBeforeLeaving = false;  // sim: the grown-up gate before the store page
    };
    AdSimulator(ServiceBridge& bridge, Config c, std::function<double()> now);

    // Called once a frame, before the game's step: timed readiness, cards
    // closing, ads dismissed at once, the gate's hold, reward callbacks.
    void update();
    // The script's `ad NAME VALUE...`; "" when applied, else the reason.
    std::string command(const std::string& name, const std::vector<std::string>& args);
    // Whether `ad NAME VALUE...` is well formed; "" when it is, else the reason.
    static std::string checkCommand(const std::string& name, const std::vector<std::string>& args);

    nlohmann::json state() const;
    AdMode mode() const { return config_.mode; }

    // What is on screen, for the window's drawing.
    bool bannerShown() const { return bannerShown_; }
    // The banner's room in pixels while shown (0 in family mode).
    int bannerHeight() const;
    bool rectangleShown() const { return rectShown_; }
    const std::string& card() const { return card_; }  // "" when none
    // A click on the open card: most cards close; the gate starts its hold.
    void cardPressed();
    // The finger leaves the card: a gate not yet passed closes, refused.
    void cardReleased();
    void closeCard();
    bool gateOpen() const;
    // 0..1 of the gate's hold (0 when no gate is open).
    double gateProgress() const;
    // Store pages and links opened (each past the gate).
    int pagesOpened() const { return pagesOpened_; }

private:
    enum class Ready { Auto, Yes, No };
    bool interstitialReady() const;
    bool iconReady() const;
    bool family() const { return config_.mode == AdMode::Family; }
    void registerAll(ServiceBridge& b);
    // An ad is shown: a card in sim; in family, dismissed at the next update.
    void show(const std::string& what);
    void openCard(const std::string& what, double seconds);
    // What closing an ad does, however it closes: the reward's payout.
    void dismissed(const std::string& what);
    void openMoreApps();
    void openPage();

    Config config_;
    std::function<double()> now_;
    Ready interstitial_ = Ready::Auto, icon_ = Ready::Auto;
    int bannerHeight_;
    bool bannerShown_ = false;
    bool rectShown_ = false;
    int iconRect_[4] = {0, 0, 0, 0};
    std::string card_;
    double cardUntil_ = 0;
    std::vector<std::string> dismissNext_;  // family: shown this frame, closed at the next update
    bool rewardPending_ = false;  // a rewarded video was asked for
    double rewardLoadAt_ = 0;
    bool rewardLoaded_ = false;
    bool rewardCardOpen_ = false;
    int rewardsGranted_ = 0;
    int interstitialsShown_ = 0;
    GrownUpGate gate_;
    int pagesOpened_ = 0;
};

}  // namespace pc::cli
