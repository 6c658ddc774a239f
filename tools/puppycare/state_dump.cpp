/*
 * Gathers the state of the game into one JSON object by asking each part for its own share. The
 * stage is required. The other sources may be null and then leave an empty object or array, so the
 * top-level keys stay the same whatever is attached. The stage's time and the floats in ad calls
 * go through number(), which rounds them.
 */
#include "tools/puppycare/state_dump.h"

#include "app/globals_json.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"
#include "tools/puppycare/ad_simulator.h"
#include "tools/puppycare/tree_dump.h"

namespace pc::cli {
namespace {

nlohmann::json bridgeValue(const BridgeValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using T = std::decay_t<decltype(x)>;
            // An empty value becomes null. A float of 0.1 widens to a double slightly above 0.1,
            // and number() brings it back to 0.1.
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, float>) return number(x);
            else return x;
        },
        v);
}

// In family mode each call says so: what the game asked for is all there,
// and none of it was shown.
nlohmann::json adCalls(const ServiceBridge& b, const AdSimulator* ads) {
    // Read once, at the time of the dump, and applied to the whole list. Without a simulator no
    // call is marked.
    const bool family = ads && ads->mode() == AdMode::Family;
    nlohmann::json calls = nlohmann::json::array();
    for (const BridgeCall& c : b.calls()) {
        nlohmann::json args = nlohmann::json::array();
        for (const auto& a : c.args) args.push_back(bridgeValue(a));
        nlohmann::json call = {{"t", number(c.t)}, {"class", c.cls}, {"method", c.method},
                               {"signature", c.signature}, {"args", args}, {"result", bridgeValue(c.result)}};
        if (family) call["mode"] = "family";
        calls.push_back(std::move(call));
    }
    return calls;
}

}  // namespace

std::string runningScreen(Stage& stage) {
    Scene* s = stage.getRunningScene();
    return s ? s->screenName() : "";
}

nlohmann::json stateDump(const DumpSources& s) {
    nlohmann::json j;
    Stage& stage = *s.stage;
    j["time"] = number(stage.time());
    j["frame"] = stage.frame();
    j["events_enabled"] = stage.events().isEnabled();
    j["paused"] = stage.isPaused();
    j["seed"] = s.seed;
    nlohmann::json scenes = nlohmann::json::array();
    for (auto& sc : stage.sceneStack()) scenes.push_back(sc->screenName());
    j["scenes"] = scenes;
    j["running"] = runningScreen(stage);
    j["globals"] = pc::game::globalsJson();
    j["store"] = s.store ? s.store->contents() : nlohmann::json::object();
    j["audio"] = s.audio ? s.audio->snapshot() : nlohmann::json::object();
    j["ads"] = {{"calls", s.bridge ? adCalls(*s.bridge, s.ads) : nlohmann::json::array()},
                {"state", s.ads ? s.ads->state() : nlohmann::json::object()}};
    Scene* running = stage.getRunningScene();
    // With no running scene the tree is null, not an empty object.
    j["tree"] = running ? treeJson(running) : nlohmann::json();
    return j;
}

}  // namespace pc::cli
