// The cost of entering each scene, played the way a child goes through the
// game: the splash, the title, the hub, the teeth cleaning, its next button,
// the between-activity loading screen and the dress-up, on the offscreen GL
// window with every frame drawn. For each scene entry it prints the game's
// own time of the worst of the frames around it (the frame that builds the
// scene and the first frames that draw it), then the peak memory, then the
// worst entry reached through a loading screen (every entry after start-up).
//
// Goal: that last figure under 16 ms (aim for 8 ms); peak RSS under 150 MB.
// Run:  SDL_VIDEODRIVER=offscreen build/release/bench/scene_entry_bench
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/teeth/teeth_clean_view.h"
#include "app/globals.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/scene/stage.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/trelli_setting_panal.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/state_dump.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesAfterEntry = 3;  // the first draws of a new scene count as its entry

struct Entry {
    std::string scene;
    double worstMs = 0;
};

class PlayThrough {
public:
    explicit PlayThrough(pc::cli::Program& p) : p_(p) {}

    // One frame, timed; a new running scene opens an entry.
    void frame() {
        auto t0 = Clock::now();
        p_.frames(1);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (pc::Renderer* r = p_.stage().renderer()) r->finish();  // the driver's share is not the game's
        std::string now = pc::cli::runningScreen(p_.stage());
        if (now != current_) {
            current_ = now;
            entries_.push_back({now, ms});
            after_ = kFramesAfterEntry;
        } else if (after_ > 0) {
            --after_;
            entries_.back().worstMs = std::max(entries_.back().worstMs, ms);
        }
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
    }
    // Until the running screen is `name` (or `limit` seconds pass).
    bool waitFor(const std::string& name, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (current_ == name && !p_.stage().isTransitionRunning()) return true;
            frame();
        }
        return current_ == name;
    }
    void tap(const pc::Node* n) {
        if (!n || !n->getParent()) return;
        pc::Vec2 at = n->getParent()->convertToWorldSpace(n->getPosition());
        p_.stage().queueTouch(pc::TouchPhase::Began, 0, at);
        frame();
        p_.stage().queueTouch(pc::TouchPhase::Ended, 0, at);
        frame();
    }
    template <class T>
    T* layer() {
        pc::Scene* s = p_.stage().getRunningScene();
        if (!s) return nullptr;
        for (const auto& c : s->getChildren())
            if (auto* l = dynamic_cast<T*>(c.get())) return l;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    pc::cli::Program& p_;
    std::string current_;
    std::vector<Entry> entries_;
    int after_ = 0;
};

bool play(PlayThrough& run) {
    if (!run.waitFor("MainScreen", 15)) return false;
    run.wait(4);  // the title's entry animations
    MainScreen* title = run.layer<MainScreen>();
    if (!title) return false;
    run.tap(title->playButton);
    if (!run.waitFor("LevelScreen", 5)) return false;
    run.wait(3);
    LevelScreen* hub = run.layer<LevelScreen>();
    if (!hub) return false;
    run.tap(hub->frames[5]);  // the teeth
    if (!run.waitFor("Teeth_Clean_View", 5)) return false;
    run.wait(3);
    // The activity's end, as its last tool calls it: the next button comes up.
    if (!TCV_stn) return false;
    TCV_stn->Level_Complatestn();
    run.wait(2);
    run.tap(TCV_stn ? TCV_stn->nextMenu : nullptr);
    if (!run.waitFor("Loading_AD", 5)) return false;
    if (!run.waitFor("Puppy_Dresssup_View", 12)) return false;
    run.wait(3);
    return true;
}

}  // namespace

int main() {
    pc::setLogSink([](pc::LogLevel, const std::string&) {});
    pc::cli::Options o;
    o.headless = true;
    o.assets = PC_BENCH_ASSETS;
    o.dataDir = (std::filesystem::temp_directory_path() / ("puppycare-entry-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(o.dataDir);
    o.benchFrames = 1;  // every frame drawn, as in a window
    int status = 0;
    {
        pc::cli::Program program(o, 1);
        if (!program.start()) {
            std::fprintf(stderr, "scene_entry_bench: no offscreen window\n");
            return 2;
        }
        PlayThrough run(program);
        if (!play(run)) {
            std::fprintf(stderr, "scene_entry_bench: the play-through did not reach the dress-up\n");
            status = 1;
        }
        double worst = 0;
        for (size_t i = 0; i < run.entries().size(); ++i) {
            const Entry& e = run.entries()[i];
            std::printf("scene entry %-22s %6.2f ms\n", e.scene.c_str(), e.worstMs);
            if (i > 0) worst = std::max(worst, e.worstMs);
        }
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        std::printf("peak RSS %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024);
        std::printf("worst scene-entry frame: %.2f ms\n", worst);
    }
    std::filesystem::remove_all(o.dataDir);
    return status;
}
