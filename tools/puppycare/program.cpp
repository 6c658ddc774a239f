/*
 * Runs one launch of the game, from setting up its services to writing what the command line asked
 * for at the end. The constructor prepares the process-wide state, store, sound and ad simulator;
 * start() then opens a platform, headless or windowed, and starts the game on it. Frames are
 * stepped by frames() or by the platform's own loop, and run() chooses between them and passes the
 * outcome to finish(). The stage is shared by nearly all of this: it supplies the time, and its
 * renderer may be wrapped, to skip drawing in headless runs or to add the ads in a window.
 */
#include "tools/puppycare/program.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/app_init.h"
#include "app/globals.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/renderer.h"
#include "screens/navigation_install.h"
#include "screens/scene_table.h"
#include "tools/puppycare/ad_overlay.h"
#include "tools/puppycare/forwarding_renderer.h"
#include "tools/puppycare/script_runner.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {

// The random engine, globals and file roots belong to the process, so each launch sets them
// afresh. The data folder must be set before the store is made, because the store's path is
// derived from it.
Program::Program(const Options& o, uint32_t seed) : options_(o), seed_(seed), delegate_(&appInit()) {
    sharedRandom().seed(seed);
    pc::game::resetGlobals();
    Files::setAssetRoots({o.assets});
    Files::setDataDir(o.dataDir);
    stage_.view().setFrameSize(Size(static_cast<float>(o.windowW), static_cast<float>(o.windowH)));

    audio_ = std::make_unique<AudioEngine>(o.headless ? AudioOutput::Silent : AudioOutput::Device);
    // Sound and ads both read the stage's time, so they follow the same clock as the game.
    audio_->setTimeSource([this] { return stage_.time(); });
    store_ = std::make_unique<KeyValueStore>(Files::dataPath(KeyValueStore::kDefaultFile));
    bridge_ = std::make_unique<ServiceBridge>();
    AdSimulator::Config ac;
    parseAdMode(o.ads, ac.mode);  // checked with the command line
    ac.bannerHeight = o.bannerHeight;
    // Someone has to hold the gate: it stands in the window only.
    ac.gateBeforeLeaving = !o.headless;
    ads_ = std::make_unique<AdSimulator>(*bridge_, ac, [this] { return stage_.time(); });
}

Program::~Program() {
    // SDL's filter holds this object's address and outlives it unless removed, so it goes before
    // anything it could reach.
    if (desktop_) SDL_SetEventFilter(nullptr, nullptr);
    // The platform (and its GL surface) goes before the stage it draws; the
    // stage lets go of the overlay's renderer and the surface's swap first.
    if (between_) {
        stage_.setRenderer(nullptr);
        stage_.onAfterDraw = nullptr;
    }
    // The overlay's label textures go while their GL context still exists.
    between_.reset();
    overlay_.reset();
    platform_.reset();
}

namespace {
// A click (or finger) on an open ad card is the card's, down and up, and
// never reaches the game.
int adCardFilter(void* program, SDL_Event* e) {
    auto* p = static_cast<Program*>(program);
    if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_FINGERDOWN) return p->cardTakesTouch() ? 0 : 1;
    if (e->type == SDL_MOUSEBUTTONUP || e->type == SDL_FINGERUP) return p->cardTakesRelease() ? 0 : 1;
    return 1;
}
}  // namespace

// True when the card consumed the press. The gate is read before cardPressed(), so the state the
// finger landed on decides who gets the release.
bool Program::cardTakesTouch() {
    if (ads_->card().empty()) return false;
    PC_LOGI("ads: a click on the %s card", ads_->card().c_str());
    // Only the gate keeps the finger: a card closed by the press lets its
    // release through, as it always has.
    cardHeld_ = ads_->gateOpen();
    ads_->cardPressed();
    return true;
}

// Takes only the release that pairs with a press held by the gate, and clears the mark so that the
// next release goes to the game.
bool Program::cardTakesRelease() {
    if (!cardHeld_) return false;
    cardHeld_ = false;
    ads_->cardReleased();
    return true;
}

// Wraps the stage's renderer so that headless frames are not drawn until drawNow() asks for one.
// skipper_ is a plain pointer to the object between_ owns, valid only as long as that is.
void Program::skipUnseenFrames() {
    Renderer* r = stage_.renderer();
    if (!r) return;
    auto skipper = std::make_unique<FrameSkippingRenderer>(*r);
    skipper_ = skipper.get();
    // A frame-time report measures whole frames, drawn and presented.
    skipper_->setDrawFrames(options_.benchFrames.has_value());
    // With drawing skipped there is nothing to present, so the hook after drawing is dropped too;
    // a benchmark keeps it.
    if (!options_.benchFrames) stage_.onAfterDraw = nullptr;
    between_ = std::move(skipper);
    stage_.setRenderer(between_.get());
}

// The overlay is made first because the wrapping renderer keeps using it. The filter is installed
// even when the stage has no renderer.
void Program::showAdsInWindow() {
    overlay_ = std::make_unique<AdOverlay>(*ads_);
    if (Renderer* r = stage_.renderer()) {
        between_ = std::make_unique<OverlayRenderer>(*r, *overlay_, stage_);
        stage_.setRenderer(between_.get());
    }
    SDL_SetEventFilter(adCardFilter, this);
}

// False only when the window cannot be opened; a headless run without GL still succeeds. Exactly
// one of headless_ and desktop_ is set on success, each a plain pointer into what platform_ owns.
bool Program::openPlatform() {
    if (options_.headless) {
        auto h = std::make_unique<HeadlessPlatform>(stage_);
        // Drawing is what screenshots need; without a GL driver the run goes
        // on logic-only.
        if (!h->openOffscreen(options_.windowW, options_.windowH))
            PC_LOGW("headless: no GL; running without drawing");
        else
            skipUnseenFrames();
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
        showAdsInWindow();
    }
    platform_->hooks.onFrame = [this] { ads_->update(); };
    platform_->hooks.onBackground = [this] { delegate_->applicationDidEnterBackground(); };
    platform_->hooks.onForeground = [this] { delegate_->applicationWillEnterForeground(); };
    platform_->hooks.onQuit = [this] { store_->flush(); };
    return true;
}

// The scene is built inside the callback given to the delegate, where its build time is kept for
// the benchmark's first-frame figure. The name is looked up in the scene table only when one was
// given.
void Program::startGame() {
    pc::game::installNavigation();
    const std::string scene = options_.scene;
    delegate_->applicationDidFinishLaunching([this, scene] {
        auto t0 = std::chrono::steady_clock::now();
        auto first = scene.empty() ? pc::game::createFirstScene() : pc::game::sceneTable().at(scene)();
        buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        return first;
    });
}

// Needs an opened platform. The end is tested before each frame, so fewer than n may run when the
// game quits.
void Program::frames(uint64_t n) {
    for (uint64_t i = 0; i < n && !ended(); ++i) {
        if (headless_)
            headless_->runFrames(1);
        else
            desktop_->turn(kFrameSeconds);
    }
}

bool Program::quit() { return store_->flush(); }
const nlohmann::json& Program::storeContents() const { return store_->contents(); }
const std::string& Program::storePath() const { return store_->path(); }

// Can be asked before the platform is opened, when only the stage decides.
bool Program::ended() const { return stage_.hasEnded() || (platform_ && platform_->isFinished()); }

nlohmann::json Program::dump() {
    return stateDump({&stage_, audio_.get(), store_.get(), bridge_.get(), ads_.get(), seed_});
}

bool Program::start() {
    if (!openPlatform()) return false;
    startGame();
    return true;
}

// Switches a skipping renderer on for this one draw, then back to its usual setting, and puts the
// hook back so later frames are presented as before. False when there is no real renderer.
bool Program::drawNow() {
    Renderer* r = stage_.renderer();
    if (!r || r->isNull()) return false;
    // Drawn again and left in the back buffer: no swap.
    auto swap = std::move(stage_.onAfterDraw);
    stage_.onAfterDraw = nullptr;
    if (skipper_) skipper_->setDrawFrames(true);
    stage_.draw();
    if (skipper_) skipper_->setDrawFrames(options_.benchFrames.has_value());
    stage_.onAfterDraw = std::move(swap);
    return true;
}

// Redraws first, since in a headless run the last frame was probably never drawn.
bool Program::screenshot(const std::string& file) {
    if (!drawNow()) {
        PC_LOGE("screenshot: nothing is drawn in this run (no GL)");
        return false;
    }
    return stage_.renderer()->saveScreenshot(file);
}

namespace {

struct Spread {
    double mean = 0, p50 = 0, p99 = 0, worst = 0;
};

// Takes its own copy because it sorts. Empty input gives zeros, which also keeps size() - 1 from
// wrapping round.
Spread spread(std::vector<double> ms) {
    Spread s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    // Nearest rank, rounded: for 100 samples p99 is 0.99 * 99 + 0.5 = 98.51, so index 98, the
    // second largest.
    auto pct = [&](double p) { return ms[static_cast<size_t>(p * static_cast<double>(ms.size() - 1) + 0.5)]; };
    double sum = 0;
    for (double v : ms) sum += v;
    s.mean = sum / static_cast<double>(ms.size());
    s.p50 = pct(0.50);
    s.p99 = pct(0.99);
    s.worst = ms.back();
    return s;
}

}  // namespace

int Program::benchFrames(long n) {
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    // Whole frames (until the driver has drawn them) and the game's own share
    // (update and draw submission, which is what a phone's CPU does while its
    // GPU draws).
    std::vector<double> whole, game;
    whole.reserve(static_cast<size_t>(n));
    game.reserve(static_cast<size_t>(n));
    double calls = 0, maxCalls = 0;
    for (long i = 0; i < n && !ended(); ++i) {
        auto t0 = Clock::now();
        frames(1);
        // Taken before finish() waits for the driver, so this is the game's share; the second
        // reading below includes that wait.
        game.push_back(msSince(t0));
        if (Renderer* r = stage_.renderer()) {
            r->finish();
            calls += r->lastDrawCalls();
            maxCalls = std::max(maxCalls, static_cast<double>(r->lastDrawCalls()));
        }
        whole.push_back(msSince(t0));
    }
    // The scene was built before the first frame: its cost and the first
    // frame's are the scene's entry, as a child meets it.
    const double firstFrame = buildMs_ + (game.empty() ? 0 : game.front());
    Spread w = spread(whole), g = spread(game);
    rusage ru{};
    // The peak is the whole process's, start-up included, not that of the measured frames alone.
    getrusage(RUSAGE_SELF, &ru);
    nlohmann::json j = {{"scene", runningScreen(stage_)},
                        {"frames", whole.size()},
                        {"mean_ms", w.mean},
                        {"p50_ms", w.p50},
                        {"p99_ms", w.p99},
                        {"worst_ms", w.worst},
                        {"game_mean_ms", g.mean},
                        {"game_p99_ms", g.p99},
                        {"game_worst_ms", g.worst},
                        {"first_frame_ms", firstFrame},
                        {"draw_calls", {{"mean", whole.empty() ? 0 : calls / static_cast<double>(whole.size())},
                                        {"max", maxCalls}}},
                        {"peak_rss_kb", ru.ru_maxrss}};
    std::cout << j.dump() << std::endl;
    return 0;
}

// A failed output turns status 0 into 2, but an earlier non-zero status is kept, so a failing
// script is not masked. One failed output does not stop the other or the final store write.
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

// The first mode that applies wins: benchmark, script, frame count, then the platform's own loop.
// "--frames 0" still counts as given, so it runs no frames and goes straight to finish().
int Program::run(const std::vector<Command>& script, const std::string& scriptName) {
    if (!start()) return kExitNoDisplay;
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
