#include "tools/puppycare/fault_watch.h"

#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/on_screen.h"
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

// A frame slower than this is a fault a child would notice as a frozen game.
// It is the real time the game's own thread ran in that frame: on a machine
// busy with other work a frame may wait seconds for a processor, which says
// nothing about the game.
constexpr double kSlowFrameSeconds = 1.0;
// A frame that burns this much processor time (all threads), or does not end
// within the real-time limit (a deadlock), is a hang.
constexpr long kHangCpuSeconds = 30;
constexpr unsigned kHangRealSeconds = 120;
// The longest any screen keeps input off, or stays paused with nothing to
// resume it, is a few seconds; these are far past that.
constexpr double kLockedSeconds = 30;
constexpr double kPausedSeconds = 30;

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

// Starts and stops a watch; true once `on` has held for `limit` s.
bool stuckFor(double& since, bool on, double now, double limit) {
    if (!on) {
        since = -1;
        return false;
    }
    if (since < 0) since = now;
    return now - since >= limit;
}

bool popupOnScreen(Node* n) {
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

}  // namespace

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

void noteCrashEvents(uint64_t events) { g_crash.events = events; }
void noteCrashFrames(uint64_t frames) { g_crash.frames = frames; }
void noteCrashLaunches(uint64_t launches) { g_crash.launches = launches; }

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

size_t nodeBudget(const std::string& screen) {
    auto it = nodeBudgets().find(screen);
    return it == nodeBudgets().end() ? kDefaultNodeBudget : it->second;
}

size_t countNodes(const Node* n) {
    size_t total = 1;
    for (const auto& c : n->getChildren()) total += countNodes(c.get());
    return total;
}

void FaultWatch::watch(Program* p) {
    p_ = p;
    lastScene_.clear();
    lockedSince_ = pausedSince_ = -1;
}

void FaultWatch::frame() {
    auto t0 = std::chrono::steady_clock::now();
    double cpu0 = threadSeconds();
    armHangTimers();
    p_->frames(1);
    disarmHangTimers();
    double running = threadSeconds() - cpu0;
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    noteCrashFrames(++frames_);
    if (running > kSlowFrameSeconds)
        error("slow-frame", "a frame took " + std::to_string(real) + " s of real time, " +
                                std::to_string(running) + " s of it running the game");
    noteScene();
    checkStuck();
    checkPaused();
}

// A game that still runs but can no longer be played: the event dispatcher
// off, or the engine paused with no popup on screen to resume it, for far
// longer than any screen does it on purpose.
void FaultWatch::checkStuck() {
    Stage& st = p_->stage();
    double now = st.time();
    if (!stuckFor(lockedSince_, !st.events().isEnabled(), now, kLockedSeconds)) return;
    lockedSince_ = now;  // counted again only after as long again
    error("input-locked", "no touch or key has reached the game for " + std::to_string(kLockedSeconds) + " s");
}

void FaultWatch::checkPaused() {
    Stage& st = p_->stage();
    Scene* s = st.getRunningScene();
    bool alone = st.isPaused() && s && !popupOnScreen(s);
    if (!stuckFor(pausedSince_, alone, st.time(), kPausedSeconds)) return;
    pausedSince_ = st.time();
    error("paused", "the game has been paused for " + std::to_string(kPausedSeconds) +
                            " s with no popup on screen to go on from");
}

void FaultWatch::noteScene() {
    std::string name = runningScreen(p_->stage());
    if (name.empty() || name == lastScene_) return;
    lastScene_ = name;
    if (visited_.insert(name).second) {
        scenes_.push_back(name);
        noteCrashScene(name);
    }
}

void FaultWatch::checkBudget() {
    Scene* s = p_->stage().getRunningScene();
    if (!s) return;
    size_t count = countNodes(s);
    std::string screen = runningScreen(p_->stage());
    size_t& peak = peakNodes_[screen];
    peak = std::max(peak, count);
    if (count > nodeBudget(screen))
        error("node-budget", std::to_string(count) + " nodes, budget " + std::to_string(nodeBudget(screen)));
}

bool FaultWatch::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        error("exception", std::string("uncaught exception: ") + e.what());
    } catch (...) {
        error("exception", "uncaught exception of unknown type");
    }
    return false;
}

void FaultWatch::error(const std::string& kind, const std::string& message) {
    ++errorCount_;
    std::string screen = runningScreen(p_->stage());
    if (!reported_.insert(kind + "/" + screen).second) return;
    errors_.push_back({{"kind", kind},
                       {"scene", screen},
                       {"event", event_},
                       {"frame", frames_},
                       {"during", eventName_},
                       {"message", message}});
}

}  // namespace pc::cli
