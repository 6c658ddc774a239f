// What every shell scene test stands on: the generated content pack, a
// headless stage, silent audio on the stage's clock, a store in a fresh
// folder, a service bridge with whatever answers a test registers, and the
// globals as a fresh process has them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "screens/navigation.h"
#include "tests/support/harness.h"

namespace pc::test {

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        Files::setAssetRoots({PC_TEST_ASSETS});
        game::resetGlobals();
        Quorra::removeQuorraRewardListener();
        game::setExitPopupOpener(nullptr);
        game::setNextSceneFactory(nullptr);
        sharedRandom().seed(1);
        dir = std::filesystem::temp_directory_path() /
              ("pc-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
        audio->setTimeSource([this] { return h.time(); });
        store = std::make_unique<KeyValueStore>((dir / "store.json").string());
        bridge = std::make_unique<ServiceBridge>();
        bridge->setTimeSource([this] { return h.time(); });
    }
    ~ShellTest() override {
        game::setExitPopupOpener(nullptr);
        game::setNextSceneFactory(nullptr);
        Quorra::removeQuorraRewardListener();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The ad side answers a string query with `answer`.
    void answer(const std::string& method, const std::string& value) {
        bridge->registerMethod(Quorra::kClass, method, "()Ljava/lang/String;",
                               [value](const std::vector<BridgeValue>&) { return BridgeValue(value); });
    }
    size_t callsOf(const std::string& method) const {
        size_t n = 0;
        for (const auto& c : bridge->calls()) n += c.method == method;
        return n;
    }
    RecordingBackend& rec() { return *audio->recording(); }
    // Every effect started so far with this file, by id.
    std::vector<unsigned> effectsOf(const std::string& file) {
        std::vector<unsigned> ids;
        for (const auto& c : rec().calls())
            if (c.what == std::string("playEffect") && c.file == file) ids.push_back(c.id);
        return ids;
    }

    static int& counter() {
        static int n = 0;
        return n;
    }

    Harness h;
    std::filesystem::path dir;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ServiceBridge> bridge;
};

}  // namespace pc::test
