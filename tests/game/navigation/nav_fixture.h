// Fixture for the navigation scene tests: the generated pack, a silent
// audio engine on virtual time, a store in a fresh folder, a service bridge
// whose interstitial and icon answers the test sets, and the navigation
// hooks installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/files.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/layer.h"
#include "engine/storage/key_value_store.h"
#include "screens/navigation_install.h"
#include "tests/support/harness.h"

namespace pc::test {

class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::setAssetRoots({PC_TEST_ASSETS});
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("pc_nav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        Files::setDataDir(dataDir_.string());
        audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
        audio->setTimeSource([this] { return h.time(); });
        store = std::make_unique<KeyValueStore>((dataDir_ / "store.json").string());
        bridge.setTimeSource([this] { return h.time(); });
        registerAds();
        pc::game::resetGlobals();
        pc::game::installNavigation();
        audio->playBackgroundMusic("MM_Bg.mp3", true);
    }

    void registerAds() {
        const std::string q = "com/sdk/quorra/Quorra", app = "org/puppycare/AppActivity";
        auto yes = [](bool on) { return BridgeValue(std::string(on ? "YES" : "NO")); };
        bridge.registerMethod(q, "isLoadinterstitialAd", "()Ljava/lang/String;",
                              [this, yes](const auto&) { return yes(interstitialReady); });
        bridge.registerMethod(q, "isIconLoaded", "()Ljava/lang/String;",
                              [this, yes](const auto&) { return yes(iconReady); });
        bridge.registerMethod(q, "showIconAd", "(IIII)V", [](const auto&) { return BridgeValue{}; });
        bridge.registerMethod(q, "showRectangleBanner", "(I)V", [](const auto&) { return BridgeValue{}; });
        for (const char* m : {"bannerAdTop", "hideBanner", "interstitialAd", "rectangleBannerHide",
                              "moreApps", "ShowAlertAD"})
            bridge.registerMethod(q, m, "()V", [](const auto&) { return BridgeValue{}; });
        for (const char* m : {"Review_Popup", "AppOpenMethod"})
            bridge.registerMethod(app, m, "()V", [](const auto&) { return BridgeValue{}; });
    }

    // The running scene's layer class ("" when there is none).
    std::string running() const {
        Scene* s = h.scene();
        if (!s) return "";
        for (const auto& c : s->getChildren())
            if (auto* l = dynamic_cast<Layer*>(c.get())) return l->className();
        return "";
    }

    // The bridge calls of one method, in order.
    std::vector<BridgeCall> calls(const std::string& method) const {
        std::vector<BridgeCall> out;
        for (const auto& c : bridge.calls())
            if (c.method == method) out.push_back(c);
        return out;
    }
    // Methods called, in order, from index `from` of the log.
    std::vector<std::string> methodsSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < bridge.calls().size(); ++i) out.push_back(bridge.calls()[i].method);
        return out;
    }

    // Effects started with this file, in order.
    std::vector<AudioCall> played(const std::string& file) const {
        std::vector<AudioCall> out;
        for (const auto& c : audio->recording()->calls())
            if (c.what == "playEffect" && c.file == file) out.push_back(c);
        return out;
    }
    size_t audioCallCount(const std::string& what) const {
        size_t n = 0;
        for (const auto& c : audio->recording()->calls()) n += c.what == what;
        return n;
    }

    // Runs frames until the running layer is `cls` or `maxSeconds` pass;
    // returns the frame on which it became so (0 when it never did).
    uint64_t framesUntil(const std::string& cls, double maxSeconds) {
        int limit = static_cast<int>(maxSeconds * 60) + 1;
        for (int i = 0; i < limit; ++i) {
            h.frames(1);
            if (running() == cls) return h.stage().frame();
        }
        return 0;
    }

    Harness h;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    ServiceBridge bridge;
    bool interstitialReady = false;
    bool iconReady = false;

private:
    std::filesystem::path dataDir_;
};

}  // namespace pc::test
