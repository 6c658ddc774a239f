#include "tools/puppycare/monkey.h"

#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/state_dump.h"

// Present only when a sanitizer runtime is linked in.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace pc::cli {
namespace {

// --- node budgets --------------------------------------------------------------
// The most nodes a screen may hold at any moment. A child's longest session
// taps for an hour; a screen that adds a node per tap and never removes it
// passes any fixed count in that time, so a budget is a few times the
// screen's biggest honest moment, not a tight fit.
//
// Screens with the control panel also keep every exit popup the child has
// said "no" to: the popup parks itself out of view and stays (18 nodes), and
// the next home press builds a new one. The default allows a hundred of
// those on top of the busiest activity seen (about 160 nodes).
constexpr size_t kParkedPopupNodes = 18;
constexpr size_t kDefaultNodeBudget = 4 * 160 + 100 * kParkedPopupNodes;
// Screens without the panel: a few times their peak under the monkey.
const std::map<std::string, size_t>& nodeBudgets() {
    static const std::map<std::string, size_t> budgets = {
        {"lodingscreen", 100},     // splash: background, bar, two buttons (peak 7)
        {"MainScreen", 150},       // title: puppy, clouds, buttons, icon ad (peak 13)
        {"LevelScreen", 300},      // hub: eight frames, clouds, buttons (peak 33)
        {"Loading_AD", 100},       // between-activity loading bar (peak 9)
        {"Hand_Indication", 100},  // the hint overlay alone (peak 5)
        {"Exit_PopUp_Ad_View", 200},  // the popup alone; it opens no other (peak 19)
    };
    return budgets;
}

size_t nodeBudget(const std::string& screen) {
    auto it = nodeBudgets().find(screen);
    return it == nodeBudgets().end() ? kDefaultNodeBudget : it->second;
}

// A frame slower than this is a fault a child would notice as a frozen game.
// It is the real time the game's own thread ran in that frame: on a machine
// busy with other work a frame may wait seconds for a processor, which says
// nothing about the game.
constexpr double kSlowFrameSeconds = 1.0;
// A frame that burns this much processor time (all threads), or does not end
// within the real-time limit (a deadlock), is a hang.
constexpr long kHangCpuSeconds = 30;
constexpr unsigned kHangRealSeconds = 120;

// --- crash reporter --------------------------------------------------------------
// What a fatal signal, a sanitizer or the hang alarm prints: the report line
// is written with write(2) from fixed buffers, which is all a dying process
// can safely do.
struct CrashState {
    bool armed = false;
    uint32_t seed = 0;
    volatile uint64_t events = 0;
    volatile uint64_t frames = 0;
    volatile uint64_t launches = 0;
    char scenes[8192] = {};
    size_t scenesLen = 0;
};
CrashState g_crash;

void put(const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

void putNumber(uint64_t v) {
    char buf[24];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && i > 0);
    put(buf + i);
}

void crashLine(const char* kind, const char* message) {
    if (!g_crash.armed) return;
    g_crash.armed = false;
    put("{\"seed\":");
    putNumber(g_crash.seed);
    put(",\"events\":");
    putNumber(g_crash.events);
    put(",\"frames\":");
    putNumber(g_crash.frames);
    put(",\"launches\":");
    putNumber(g_crash.launches);
    put(",\"scenes\":[");
    put(g_crash.scenes);
    put("],\"errors\":[{\"kind\":\"");
    put(kind);
    put("\",\"message\":\"");
    put(message);
    put("\",\"event\":");
    putNumber(g_crash.events);
    put("}],\"error_count\":1}\n");
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "fatal signal SIGSEGV";
        case SIGABRT: return "fatal signal SIGABRT (an assertion or std::terminate)";
        case SIGFPE: return "fatal signal SIGFPE";
        case SIGBUS: return "fatal signal SIGBUS";
        case SIGILL: return "fatal signal SIGILL";
        default: return "fatal signal";
    }
}

// A signal sent to the whole process group can land on two threads at once
// (the GL driver has its own); the first writes the line and ends the
// process, the others wait for that.
std::atomic<bool> g_dying{false};

void onFatalSignal(int sig) {
    if (g_dying.exchange(true)) {
        for (;;) ::pause();
    }
    crashLine("crash", signalName(sig));
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onHang(int sig) {
    crashLine("hang", sig == SIGALRM ? "a frame did not finish within 120 s of real time"
                                     : "a frame used 30 s of processor time without finishing");
    ::_exit(3);
}

// Both hang limits start again with each frame.
void armHangTimers() {
    itimerval cpu{};
    cpu.it_value.tv_sec = kHangCpuSeconds;
    ::setitimer(ITIMER_PROF, &cpu, nullptr);
    ::alarm(kHangRealSeconds);
}

void disarmHangTimers() {
    itimerval off{};
    ::setitimer(ITIMER_PROF, &off, nullptr);
    ::alarm(0);
}

double threadSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void onSanitizerDeath() { crashLine("sanitizer", "sanitizer report (see stderr)"); }

void armCrashReporter(uint32_t seed) {
    g_crash.seed = seed;
    g_crash.armed = true;
    ::signal(SIGALRM, onHang);
    ::signal(SIGPROF, onHang);
    ::signal(SIGABRT, onFatalSignal);
    // A sanitizer reports faults itself and then calls us; its own signal
    // handlers must stay in place for that.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(onSanitizerDeath);
        return;
    }
    for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) ::signal(sig, onFatalSignal);
}

void disarmCrashReporter() {
    g_crash.armed = false;
    disarmHangTimers();
}

// Screen names are class names; anything else is left out of the line.
void noteCrashScene(const std::string& name) {
    std::string item = g_crash.scenesLen ? ",\"" : "\"";
    for (char c : name)
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) item += c;
    item += '"';
    if (g_crash.scenesLen + item.size() + 1 > sizeof g_crash.scenes) return;
    std::memcpy(g_crash.scenes + g_crash.scenesLen, item.data(), item.size());
    g_crash.scenesLen += item.size();
    g_crash.scenes[g_crash.scenesLen] = '\0';
}

size_t countNodes(const Node* n) {
    size_t total = 1;
    for (const auto& c : n->getChildren()) total += countNodes(c.get());
    return total;
}

// --- the monkey ----------------------------------------------------------------

class Monkey {
public:
    // Its own engine, apart from the game's, so the game draws the same numbers
    // as in a scripted run with this seed.
    Monkey(Launcher& launcher, uint32_t seed) : launcher_(launcher), rng_(seed ^ 0x9e3779b9u), seed_(seed) {}

    int run(uint64_t events) {
        p_ = launcher_.current();
        if (!p_) return 1;
        countLaunch();
        noteScene();
        while (events_ < events && !fatal_) {
            if (p_->ended() && !relaunch()) break;
            g_crash.events = ++events_;
            ++eventsPerScreen_[screen()];
            try {
                oneEvent();
                if (events_ % kDumpEvery == 0) dumpInMemory();
            } catch (const std::exception& e) {
                error("exception", std::string("uncaught exception: ") + e.what());
                fatal_ = true;
            } catch (...) {
                error("exception", "uncaught exception of unknown type");
                fatal_ = true;
            }
            checkBudget();
        }
        return errorCount_ == 0 ? 0 : 1;
    }

    nlohmann::json report() const {
        return {{"seed", seed_},
                {"events", events_},
                {"frames", frames_},
                {"launches", launches_},
                {"dumps", dumps_},
                {"scenes", scenes_},
                {"errors", errors_},
                {"error_count", errorCount_},
                {"events_per_screen", eventsPerScreen_},
                {"peak_nodes", peakNodes_}};
    }

private:
    using Step = void (Monkey::*)();
    struct Weighted {
        int weight;
        const char* name;
        Step step;
    };

    // What a child does, roughly how often.
    void oneEvent() {
        static const Weighted table[] = {
            {36, "tap", &Monkey::tap},
            {18, "drag", &Monkey::drag},
            {10, "scribble", &Monkey::scribble},
            {6, "two fingers", &Monkey::twoFingers},
            {8, "back key", &Monkey::backKey},
            {2, "other key", &Monkey::otherKey},
            {4, "background", &Monkey::background},
            {16, "wait", &Monkey::wait},
        };
        int total = 0;
        for (const auto& w : table) total += w.weight;
        int pick = rng_.range(0, total - 1);
        for (const auto& w : table) {
            if (pick < w.weight) {
                eventName_ = w.name;
                return (this->*w.step)();
            }
            pick -= w.weight;
        }
    }

    void tap() {
        Vec2 at = point();
        touch(TouchPhase::Began, 0, at);
        frames(rng_.range(0, 3));
        touch(TouchPhase::Ended, 0, at);
    }

    // A straight drag of 1 frame to 2 s; now and then the system takes the
    // finger away (a call, a notification) and the touch is cancelled.
    void drag() {
        Vec2 from = point(), to = point();
        touch(TouchPhase::Began, 0, from);
        int steps = rng_.range(1, 120);
        for (int i = 1; i <= steps && !p_->ended(); ++i)
            touch(TouchPhase::Moved, 0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        touch(rng_.range(0, 15) == 0 ? TouchPhase::Cancelled : TouchPhase::Ended, 0, to);
    }

    // Rubbing: one finger down, many short strokes in random directions.
    void scribble() {
        Vec2 at = point();
        touch(TouchPhase::Began, 0, at);
        int strokes = rng_.range(2, 12);
        for (int s = 0; s < strokes && !p_->ended(); ++s) {
            Vec2 to = rng_.range(0, 1) ? point() : clampToScreen(at + Vec2(rng_.rangef(-80, 80), rng_.rangef(-80, 80)));
            int steps = rng_.range(1, 20);
            for (int i = 1; i <= steps; ++i)
                touch(TouchPhase::Moved, 0, at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)));
            at = to;
        }
        touch(TouchPhase::Ended, 0, at);
    }

    // Two hands on the screen at once, both moving, let go in either order.
    void twoFingers() {
        Vec2 a = point(), b = point();
        p_->stage().queueTouch(TouchPhase::Began, 0, a);
        touch(TouchPhase::Began, 1, b);
        int steps = rng_.range(0, 30);
        for (int i = 0; i < steps && !p_->ended(); ++i) {
            a = clampToScreen(a + Vec2(rng_.rangef(-20, 20), rng_.rangef(-20, 20)));
            b = clampToScreen(b + Vec2(rng_.rangef(-20, 20), rng_.rangef(-20, 20)));
            p_->stage().queueTouch(TouchPhase::Moved, 0, a);
            touch(TouchPhase::Moved, 1, b);
        }
        bool firstUp = rng_.range(0, 1) == 0;
        touch(TouchPhase::Ended, firstUp ? 0 : 1, firstUp ? a : b);
        touch(TouchPhase::Ended, firstUp ? 1 : 0, firstUp ? b : a);
    }

    void backKey() { key(KeyCode::Back); }

    void otherKey() {
        static const KeyCode keys[] = {KeyCode::Menu, KeyCode::Enter, KeyCode::Space, keyFromChar('a'),
                                       KeyCode::Up};
        key(keys[rng_.range(0, static_cast<int>(std::size(keys)) - 1)]);
    }

    void key(KeyCode code) {
        p_->stage().queueKey(code, true);
        frames(1);
        p_->stage().queueKey(code, false);
        frames(1);
    }

    // The phone rings or the child presses home, then comes back.
    void background() {
        p_->platform().enterBackground();
        frames(rng_.range(1, 60));
        p_->platform().enterForeground();
        frames(1);
    }

    // Mostly short pauses; sometimes long enough for timed steps to finish.
    void wait() { frames(rng_.range(0, 3) ? rng_.range(1, 30) : rng_.range(30, 480)); }

    // --- input and frames ------------------------------------------------------

    void touch(TouchPhase phase, int id, Vec2 at) {
        p_->stage().queueTouch(phase, id, at);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n && !p_->ended(); ++i) frame();
    }

    void frame() {
        auto t0 = std::chrono::steady_clock::now();
        double cpu0 = threadSeconds();
        armHangTimers();
        p_->frames(1);
        disarmHangTimers();
        double running = threadSeconds() - cpu0;
        double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        g_crash.frames = ++frames_;
        if (running > kSlowFrameSeconds)
            error("slow-frame", "a frame took " + std::to_string(real) + " s of real time, " +
                                    std::to_string(running) + " s of it running the game");
        noteScene();
        checkStuck();
        checkPaused();
    }

    // A game that still runs but can no longer be played: the event
    // dispatcher off, or the engine paused with no popup on screen to
    // resume it, for far longer than any screen does it on purpose.
    void checkStuck() {
        Stage& st = p_->stage();
        double now = st.time();
        if (!stuckFor(lockedSince_, !st.events().isEnabled(), now, kLockedSeconds)) return;
        lockedSince_ = now;  // counted again only after as long again
        error("input-locked", "no touch or key has reached the game for " + std::to_string(kLockedSeconds) + " s");
    }

    // Starts and stops the watch; true once `on` has held for `limit` s.
    static bool stuckFor(double& since, bool on, double now, double limit) {
        if (!on) {
            since = -1;
            return false;
        }
        if (since < 0) since = now;
        return now - since >= limit;
    }

    void checkPaused() {
        Stage& st = p_->stage();
        Scene* s = st.getRunningScene();
        bool alone = st.isPaused() && s && !popupOnScreen(s);
        if (!stuckFor(pausedSince_, alone, st.time(), kPausedSeconds)) return;
        pausedSince_ = st.time();
        error("paused", "the game has been paused for " + std::to_string(kPausedSeconds) +
                                " s with no popup on screen to go on from");
    }

    static bool popupOnScreen(Node* n) {
        if (!n->isVisible()) return false;
        if (n->typeName() == "Exit_PopUp_Ad_View") {
            std::vector<Rect> boxes;
            collectBoxes(n, boxes);
            return !boxes.empty();
        }
        for (const auto& c : n->getChildren())
            if (popupOnScreen(c.get())) return true;
        return false;
    }

    // --- where the child touches -----------------------------------------------

    // Inside a shown node's box most of the time, anywhere otherwise.
    Vec2 point() {
        if (rng_.range(0, 4) != 0) {
            std::vector<Rect> boxes;
            if (Scene* s = p_->stage().getRunningScene()) collectBoxes(s, boxes);
            if (!boxes.empty()) {
                const Rect& r = boxes[static_cast<size_t>(rng_.range(0, static_cast<int>(boxes.size()) - 1))];
                return {rng_.rangef(r.minX(), r.maxX()), rng_.rangef(r.minY(), r.maxY())};
            }
        }
        return {rng_.rangef(0, kScreen.size.width), rng_.rangef(0, kScreen.size.height)};
    }

    // The on-screen part of every visible node's box (hidden subtrees and
    // parked nodes are out of reach).
    static void collectBoxes(Node* n, std::vector<Rect>& out) {
        if (!n->isVisible()) return;
        Rect b = n->getWorldBoundingBox();
        float x0 = std::max(b.minX(), 0.f), y0 = std::max(b.minY(), 0.f);
        float x1 = std::min(b.maxX(), kScreen.maxX()), y1 = std::min(b.maxY(), kScreen.maxY());
        if (x1 > x0 && y1 > y0) out.emplace_back(x0, y0, x1 - x0, y1 - y0);
        for (const auto& c : n->getChildren()) collectBoxes(c.get(), out);
    }

    static Vec2 clampToScreen(Vec2 v) {
        return {std::clamp(v.x, 0.f, kScreen.maxX()), std::clamp(v.y, 0.f, kScreen.maxY())};
    }

    // --- launches and dumps -----------------------------------------------------

    // The game quit itself: start it again over the same data folder, as a
    // child taps the icon again. Now and then the previous launch is taken
    // to have died in the middle of writing its store (a half-written temp
    // file beside it); the next launch must read every value all the same.
    bool relaunch() {
        nlohmann::json before = p_->storeContents();
        std::string storePath = p_->storePath();
        // A store that could not be written lives in memory only, and is
        // rightly gone at the next launch.
        bool saved = p_->quit();
        if (rng_.range(0, kInterruptedWriteOneIn - 1) == 0) leaveHalfWrittenStore(storePath);
        p_ = launcher_.next();
        if (!p_) {
            error("relaunch", "the game could not be started again");
            return false;
        }
        countLaunch();
        lastScene_.clear();
        lockedSince_ = pausedSince_ = -1;
        if (saved && p_->storeContents() != before)
            error("store-lost", "the store read at launch " + std::to_string(launches_) +
                                    " differs from the one the launch before left");
        noteScene();
        return true;
    }

    void countLaunch() { g_crash.launches = launches_ = static_cast<uint64_t>(launcher_.launches()); }

    // The same code as the `dump` command, so reading the state at any
    // moment is played too; the text is thrown away.
    void dumpInMemory() {
        std::string text = p_->dump().dump();
        ++dumps_;
        if (text.empty() || text.front() != '{') error("dump", "the state dump is not a JSON object");
    }

    std::string screen() { return runningScreen(p_->stage()); }

    // --- what is watched -------------------------------------------------------

    void noteScene() {
        std::string name = runningScreen(p_->stage());
        if (name.empty() || name == lastScene_) return;
        lastScene_ = name;
        if (visited_.insert(name).second) {
            scenes_.push_back(name);
            noteCrashScene(name);
        }
    }

    void checkBudget() {
        Scene* s = p_->stage().getRunningScene();
        if (!s) return;
        size_t count = countNodes(s);
        std::string screen = runningScreen(p_->stage());
        size_t& peak = peakNodes_[screen];
        peak = std::max(peak, count);
        if (count > nodeBudget(screen))
            error("node-budget", std::to_string(count) + " nodes, budget " + std::to_string(nodeBudget(screen)));
    }

    // Each kind of fault is reported once per screen, at its first event.
    void error(const std::string& kind, const std::string& message) {
        ++errorCount_;
        std::string screen = runningScreen(p_->stage());
        if (!reported_.insert(kind + "/" + screen).second) return;
        errors_.push_back({{"kind", kind},
                           {"scene", screen},
                           {"event", events_},
                           {"frame", frames_},
                           {"during", eventName_},
                           {"message", message}});
    }

    static constexpr Rect kScreen{0, 0, 768, 1024};

    // The longest any screen keeps input off, or stays paused with nothing to
    // resume it, is a few seconds; these are far past that.
    static constexpr double kLockedSeconds = 30;
    static constexpr double kPausedSeconds = 30;
    // Every K events a dump; one relaunch in K leaves a half-written store.
    static constexpr uint64_t kDumpEvery = 500;
    static constexpr int kInterruptedWriteOneIn = 4;

    Launcher& launcher_;
    Program* p_ = nullptr;
    Random rng_;
    uint32_t seed_;
    uint64_t events_ = 0, frames_ = 0, launches_ = 0, errorCount_ = 0, dumps_ = 0;
    double lockedSince_ = -1, pausedSince_ = -1;  // game time each began, -1 when not
    bool fatal_ = false;
    const char* eventName_ = "";
    std::string lastScene_;
    std::set<std::string> visited_;
    std::vector<std::string> scenes_;
    std::set<std::string> reported_;
    std::map<std::string, size_t> peakNodes_;  // per screen, after each event
    std::map<std::string, uint64_t> eventsPerScreen_;  // by the screen each event began on
    nlohmann::json errors_ = nlohmann::json::array();
};

}  // namespace

int runMonkey(Launcher& launcher, uint64_t events, uint32_t seed) {
    armCrashReporter(seed);
    Monkey monkey(launcher, seed);
    int status = monkey.run(events);
    disarmCrashReporter();
    std::cout << monkey.report().dump() << std::endl;
    return status;
}

void leaveHalfWrittenStore(const std::string& storePath) {
    std::string text;
    if (!Files::readAll(storePath, text)) text = "{\"FIRST_TIME\": true, \"FirstTimeRateUs\": true}";
    std::ofstream(storePath + ".tmp", std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
}

}  // namespace pc::cli
