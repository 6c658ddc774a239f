// The state dump: one JSON object with the clock, the scene stack, the
// game's globals, the store, the audio, the ad bridge's calls and the
// running scene's tree (docs/scripts.md lists the fields).
#pragma once

#include <nlohmann/json.hpp>

namespace pc {
class Stage;
class AudioEngine;
class KeyValueStore;
class ServiceBridge;
}  // namespace pc

namespace pc::cli {

class AdSimulator;

struct DumpSources {
    Stage* stage = nullptr;
    AudioEngine* audio = nullptr;
    KeyValueStore* store = nullptr;
    ServiceBridge* bridge = nullptr;
    AdSimulator* ads = nullptr;
    uint32_t seed = 0;
};

nlohmann::json stateDump(const DumpSources& s);
// The running scene's screen name ("" when none).
std::string runningScreen(Stage& stage);

}  // namespace pc::cli
