// The game in a browser: the same start-up as the desktop program (stage,
// audio, store, service bridge, ad simulator drawn over the game), on the
// web platform. The page passes its query as options (?seed=7&ads=off
// becomes --seed 7 --ads off; only the documented ones count, see
// page_options.h); the content pack is the preloaded /assets.
//
// The page reads the state through puppycare_dump() (the same JSON as the
// command line's dump) and sends the browser's back button through
// puppycare_back().
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/app_init.h"
#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/service_bridge.h"
#include "engine/platform/web_platform.h"
#include "engine/platform/web_storage.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"
#include "screens/navigation_install.h"
#include "screens/scene_table.h"
#include "tools/puppycare/ad_overlay.h"
#include "tools/puppycare/ad_simulator.h"
#include "tools/puppycare/forwarding_renderer.h"
#include "tools/puppycare/options.h"
#include "tools/puppycare/state_dump.h"
#include "web/page_options.h"

namespace {

using namespace pc;
using namespace pc::cli;

constexpr const char* kAssets = "/assets";
constexpr const char* kDataDir = "/data";
constexpr const char* kStorageKey = "puppycare.store";
// How often the store is flushed and mirrored while the page is open (it is
// also mirrored when the page is hidden or closed).
constexpr int kSyncEveryFrames = 60;

class WebGame {
public:
    WebGame(const Options& o, uint32_t seed) : options_(o), seed_(seed), delegate_(&appInit()) {
        sharedRandom().seed(seed);
        pc::game::resetGlobals();
        Files::setAssetRoots({kAssets});
        std::error_code ec;
        std::filesystem::create_directories(kDataDir, ec);
        Files::setDataDir(kDataDir);
        mirror_ = std::make_unique<WebStoreMirror>(kStorageKey, Files::dataPath(KeyValueStore::kDefaultFile));
        mirror_->restore();
        audio_ = std::make_unique<AudioEngine>(AudioOutput::Device);
        audio_->setTimeSource([this] { return stage_.time(); });
        store_ = std::make_unique<KeyValueStore>(Files::dataPath(KeyValueStore::kDefaultFile));
        bridge_ = std::make_unique<ServiceBridge>();
        AdSimulator::Config ac;
        parseAdMode(o.ads, ac.mode);  // checked with the page's options
        ac.bannerHeight = o.bannerHeight;
        ads_ = std::make_unique<AdSimulator>(*bridge_, ac, [this] { return stage_.time(); });
    }

    // False when the browser has no WebGL 2 (the page says so).
    bool start() {
        platform_ = std::make_unique<WebPlatform>(stage_);
        if (!platform_->open()) return false;
        overlay_ = std::make_unique<AdOverlay>(*ads_);
        stackOverlay();
        platform_->onSurfaceReplaced = [this] { stackOverlay(); };
        platform_->touchFilter = [this] { return cardTakesTouch(); };
        platform_->hooks.onFrame = [this] { everyFrame(); };
        platform_->hooks.onBackground = [this] {
            delegate_->applicationDidEnterBackground();
            sync();
        };
        platform_->hooks.onForeground = [this] { delegate_->applicationWillEnterForeground(); };
        platform_->hooks.onQuit = [this] { sync(); };
        if (options_.frames && *options_.frames >= 0)
            platform_->holdAfter(static_cast<uint64_t>(*options_.frames));
        pc::game::installNavigation();
        const std::string scene = options_.scene;
        delegate_->applicationDidFinishLaunching(
            [scene] { return scene.empty() ? pc::game::createFirstScene() : pc::game::sceneTable().at(scene)(); });
        platform_->run();
        return true;
    }

    std::string dump() {
        return stateDump({&stage_, audio_.get(), store_.get(), bridge_.get(), ads_.get(), seed_}).dump();
    }
    void back() {
        platform_->key(KeyCode::Back, true);
        platform_->key(KeyCode::Back, false);
    }
    // The store now, into local storage (the page is being closed or hidden).
    void sync() {
        store_->flush();
        mirror_->save();
    }

private:
    // The simulated ads are drawn above the game, over the surface's renderer.
    // The surface made itself the stage's renderer when it opened.
    void stackOverlay() {
        between_.reset();
        if (!platform_->surface().isOpen()) return;
        between_ = std::make_unique<OverlayRenderer>(*stage_.renderer(), *overlay_, stage_);
        stage_.setRenderer(between_.get());
    }
    bool cardTakesTouch() {
        if (ads_->card().empty()) return false;
        PC_LOGI("ads: the %s card closed by a click", ads_->card().c_str());
        ads_->closeCard();
        return true;
    }
    void everyFrame() {
        ads_->update();
        if (++frames_ % kSyncEveryFrames == 0) sync();
    }

    Options options_;
    uint32_t seed_;
    Stage stage_;
    std::unique_ptr<WebStoreMirror> mirror_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ServiceBridge> bridge_;
    std::unique_ptr<AdSimulator> ads_;
    std::unique_ptr<AdOverlay> overlay_;
    std::unique_ptr<ForwardingRenderer> between_;
    std::unique_ptr<WebPlatform> platform_;
    AppDelegate* delegate_;
    uint64_t frames_ = 0;
};

// Lives for the page's life: the browser keeps calling into it.
WebGame* g_game = nullptr;

// The page shows this instead of a blank canvas.
EM_JS(void, pc_page_no_webgl, (), {
    if (typeof window.puppycareNoWebGL === 'function') window.puppycareNoWebGL();
});

}  // namespace

extern "C" {

// The state dump as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* puppycare_dump() {
    static std::string text;
    text = g_game ? g_game->dump() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void puppycare_back() {
    if (g_game) g_game->back();
}

EMSCRIPTEN_KEEPALIVE void puppycare_sync() {
    if (g_game) g_game->sync();
}

}  // extern "C"

int main(int argc, char** argv) {
    pc::web::PageOptions page = pc::web::pageOptions(std::vector<std::string>(argv + 1, argv + argc),
                                                     [](const std::string& s) { return pc::game::sceneTable().count(s) > 0; });
    for (const auto& w : page.warnings) std::fprintf(stderr, "puppycare: %s\n", w.c_str());
    const Options& o = page.options;
    uint32_t seed = o.seed ? *o.seed
                           : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    g_game = new WebGame(o, seed);
    if (!g_game->start()) {
        pc_page_no_webgl();
        return 2;
    }
    return 0;
}
