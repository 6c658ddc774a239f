// What an activity's scene tests stand on: the generated content pack, a
// fresh data folder of the test's own, the globals as a fresh process has
// them, silent audio on the harness's clock, a store in that folder and a
// bare service bridge. A fixture calls open() in SetUp and close() in
// TearDown.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/files.h"
#include "engine/platform/service_bridge.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/harness.h"

namespace pc::test {

class GameEnv {
protected:
    // `tag` names the folder, under the system's temporary one, that holds
    // the test's data folders (made unique by mkdtemp).
    void open(const std::string& tag) {
        Files::setAssetRoots({PC_TEST_ASSETS});
        auto base = std::filesystem::temp_directory_path() / tag;
        std::filesystem::create_directories(base);
        std::string tmpl = (base / "runXXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        dir = made ? made : (base / "run").string();
        Files::setDataDir(dir);
        pc::game::resetGlobals();
        audio = std::make_unique<AudioEngine>(AudioOutput::Silent);
        store = std::make_unique<KeyValueStore>(dir + "/store.json");
        bridge = std::make_unique<ServiceBridge>();
        h = std::make_unique<Harness>();
        audio->setTimeSource([this] { return h->time(); });
    }
    void close() {
        h.reset();
        bridge.reset();
        store.reset();
        audio.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string dir;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ServiceBridge> bridge;
    std::unique_ptr<Harness> h;
};

}  // namespace pc::test
