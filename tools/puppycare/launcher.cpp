#include "engine/platform/desktop_platform.h"
#include "tools/puppycare/monkey.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/script_runner.h"

namespace pc::cli {
namespace {
// Each launch seeds the game's random engine afresh, from the run's seed and
// the launch's number, so a run is the same every time and the first launch
// plays as a plain run with that seed.
uint32_t launchSeed(uint32_t seed, int launch) { return seed ^ (static_cast<uint32_t>(launch) * 0x9e3779b9u); }
}  // namespace

Launcher::Launcher(const Options& o, uint32_t seed) : options_(o), seed_(seed) {}
Launcher::~Launcher() = default;

Program* Launcher::launch(Options o, uint32_t seed) {
    program_.reset();
    auto p = std::make_unique<Program>(o, seed);
    ++launches_;
    if (!p->start()) return nullptr;
    program_ = std::move(p);
    return program_.get();
}

Program* Launcher::first() { return launch(options_, seed_); }

Program* Launcher::next() {
    if (program_) program_->quit();
    Options o = options_;
    o.scene.clear();
    o.script.clear();
    return launch(o, launchSeed(seed_, launches_));
}

int playMonkey(const Options& o, uint32_t seed, const std::vector<Command>& script, const std::string& scriptName) {
    Launcher launcher(o, seed);
    Program* p = launcher.first();
    if (!p) return kExitNoDisplay;
    // The script, if any, sets the first launch up (ads, a screen); then the monkey plays.
    int status = o.script.empty() ? 0 : runScript(*p, script, scriptName);
    if (!status) status = runMonkey(launcher, static_cast<uint64_t>(*o.monkey), seed, o.followHints);
    if (Program* last = launcher.current()) return last->finish(status);
    return status;
}

}  // namespace pc::cli
