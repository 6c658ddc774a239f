#include "tools/puppycare/program.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/globals.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/renderer.h"
#include "screens/scene_table.h"
#include "tools/puppycare/script_runner.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {

Program::Program(const Options& o, uint32_t seed) : options_(o), seed_(seed) {
    sharedRandom().seed(seed);
    pc::game::resetGlobals();
    Files::setAssetRoots({o.assets});
    Files::setDataDir(o.dataDir);
    stage_.view().setFrameSize(Size(static_cast<float>(o.windowW), static_cast<float>(o.windowH)));

    audio_ = std::make_unique<AudioEngine>(o.headless ? AudioOutput::Silent : AudioOutput::Device);
    audio_->setTimeSource([this] { return stage_.time(); });
    store_ = std::make_unique<KeyValueStore>(Files::dataPath(KeyValueStore::kDefaultFile));
    bridge_ = std::make_unique<ServiceBridge>();
    AdSimulator::Config ac;
    ac.enabled = o.ads == "sim";
    ac.bannerHeight = o.bannerHeight;
    ads_ = std::make_unique<AdSimulator>(*bridge_, ac, [this] { return stage_.time(); });
}

Program::~Program() {
    // The platform (and its GL surface) goes before the stage it draws.
    platform_.reset();
}

bool Program::openPlatform() {
    if (options_.headless) {
        auto h = std::make_unique<HeadlessPlatform>(stage_);
        // Drawing is what screenshots need; without a GL driver the run goes
        // on logic-only.
        if (!h->openOffscreen(options_.windowW, options_.windowH))
            PC_LOGW("headless: no GL; running without drawing");
        headless_ = h.get();
        platform_ = std::move(h);
    } else {
        DesktopPlatform::Options d;
        d.width = options_.windowW;
        d.height = options_.windowH;
        auto w = std::make_unique<DesktopPlatform>(stage_, d);
        if (!w->open()) return false;
        desktop_ = w.get();
        platform_ = std::move(w);
    }
    platform_->hooks.onFrame = [this] { ads_->update(); };
    platform_->hooks.onBackground = [this] { delegate_.applicationDidEnterBackground(); };
    platform_->hooks.onForeground = [this] { delegate_.applicationWillEnterForeground(); };
    platform_->hooks.onQuit = [this] { store_->flush(); };
    return true;
}

void Program::startGame() {
    const std::string scene = options_.scene;
    delegate_.applicationDidFinishLaunching([scene] {
        if (scene.empty()) return pc::game::createFirstScene();
        return pc::game::sceneTable().at(scene)();
    });
}

void Program::frames(uint64_t n) {
    for (uint64_t i = 0; i < n && !ended(); ++i) {
        if (headless_)
            headless_->runFrames(1);
        else
            desktop_->turn(kFrameSeconds);
    }
}

bool Program::ended() const { return stage_.hasEnded() || (platform_ && platform_->isFinished()); }

nlohmann::json Program::dump() {
    return stateDump({&stage_, audio_.get(), store_.get(), bridge_.get(), ads_.get(), seed_});
}

bool Program::screenshot(const std::string& file) {
    Renderer* r = stage_.renderer();
    if (!r || r->isNull()) {
        PC_LOGE("screenshot: nothing is drawn in this run (no GL)");
        return false;
    }
    // Draw the frame again and read it before the buffers swap.
    auto swap = std::move(stage_.onAfterDraw);
    stage_.onAfterDraw = nullptr;
    stage_.draw();
    bool ok = r->saveScreenshot(file);
    stage_.onAfterDraw = std::move(swap);
    return ok;
}

int Program::benchFrames(long n) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n && !ended(); ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frames(1);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        if (sorted.empty()) return 0.0;
        size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    };
    double sum = 0;
    for (double v : ms) sum += v;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    nlohmann::json j = {{"scene", runningScreen(stage_)},
                        {"frames", ms.size()},
                        {"mean_ms", ms.empty() ? 0.0 : sum / static_cast<double>(ms.size())},
                        {"p50_ms", pct(0.50)},
                        {"p99_ms", pct(0.99)},
                        {"worst_ms", sorted.empty() ? 0.0 : sorted.back()},
                        {"peak_rss_kb", ru.ru_maxrss}};
    std::cout << j.dump() << std::endl;
    return 0;
}

int Program::finish(int status) {
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) {
        std::fprintf(stderr, "puppycare: could not write the screenshot %s\n", options_.screenshot.c_str());
        status = status ? status : 2;
    }
    if (!options_.dump.empty()) {
        std::string text = dump().dump(1) + "\n";
        if (options_.dump == "-") {
            std::cout << text << std::flush;
        } else if (!Files::writeAtomic(options_.dump, text)) {
            std::fprintf(stderr, "puppycare: could not write the dump %s\n", options_.dump.c_str());
            status = status ? status : 2;
        }
    }
    store_->flush();
    return status;
}

int Program::run(const std::vector<Command>& script, const std::string& scriptName) {
    if (!openPlatform()) return kExitNoDisplay;
    startGame();
    if (options_.benchFrames) return finish(benchFrames(*options_.benchFrames));
    if (!options_.script.empty()) return finish(runScript(*this, script, scriptName));
    if (options_.frames) {
        frames(static_cast<uint64_t>(*options_.frames));
        return finish(0);
    }
    int status = platform_->run();
    return finish(status);
}

}  // namespace pc::cli
