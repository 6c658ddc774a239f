// One run of the game: the stage, audio, store, service bridge and ad
// simulator, the platform loop (window or headless), the start-up sequence,
// and what the command line asked for (a script, a number of frames, a
// frame-time report, a dump or a screenshot at the end).
#pragma once

#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"
#include "tools/puppycare/ad_simulator.h"
#include "tools/puppycare/options.h"
#include "tools/puppycare/script.h"

namespace pc {
class Platform;
class HeadlessPlatform;
class DesktopPlatform;
}  // namespace pc

namespace pc::cli {

class AdOverlay;
class ForwardingRenderer;
class FrameSkippingRenderer;

class Program {
public:
    // Everything on the command line has been checked before this.
    Program(const Options& o, uint32_t seed);
    ~Program();

    // Runs to the end; the exit status.
    int run(const std::vector<Command>& script, const std::string& scriptName);

    // The platform and the start-up sequence (run() does this first); false
    // when there is no display for the window.
    bool start();

    // --- used by the script runner ------------------------------------------
    void frames(uint64_t n);
    bool ended() const;
    Stage& stage() { return stage_; }
    AdSimulator& ads() { return *ads_; }
    Platform& platform() { return *platform_; }
    nlohmann::json dump();
    // False (and logged) when there is nothing to take the picture of.
    bool screenshot(const std::string& file);
    // Draws the current frame in full into the back buffer; false without GL.
    bool drawNow();
    // A touch begins: when an ad card is open it takes the touch (most
    // cards close; the grown-up gate starts its hold).
    bool cardTakesTouch();
    // The touch a card took ends there too.
    bool cardTakesRelease();

    // --- used by the monkey's relaunches ------------------------------------
    // The game is quitting: the store is written as on a clean exit; false
    // when it could not be.
    bool quit();
    const nlohmann::json& storeContents() const;
    const std::string& storePath() const;
    // The end of the run: the screenshot and dump the command line asked
    // for, the store written; the exit status.
    int finish(int status);

private:
    bool openPlatform();
    // The window draws the simulated ads above the game (headless does not).
    void showAdsInWindow();
    // Headless frames are not drawn unless a screenshot needs one.
    void skipUnseenFrames();
    void startGame();
    int benchFrames(long n);

    Options options_;
    uint32_t seed_;
    double buildMs_ = 0;  // building the first scene (frame-time report)
    Stage stage_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ServiceBridge> bridge_;
    std::unique_ptr<AdSimulator> ads_;
    std::unique_ptr<AdOverlay> overlay_;
    // Between the stage and the GL renderer: the ad overlay (window) or the
    // frame skipper (headless).
    std::unique_ptr<ForwardingRenderer> between_;
    FrameSkippingRenderer* skipper_ = nullptr;
    std::unique_ptr<Platform> platform_;
    HeadlessPlatform* headless_ = nullptr;
    DesktopPlatform* desktop_ = nullptr;
    // In the process-wide slot (app_init.h), not owned here.
    AppDelegate* delegate_;
    bool cardHeld_ = false;  // the finger now down went to an ad card
};

}  // namespace pc::cli
