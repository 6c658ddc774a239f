// What must never happen while a player (the monkey, the child) plays: an
// uncaught exception, a frame in which the game runs for more than 1 s, a
// screen whose node count grows past its budget, input locked or the game
// paused with no popup to resume it for 30 s, and, through a crash reporter,
// assertions, sanitizer reports, fatal signals and hangs. The players run
// every frame through FaultWatch::frame() and report its errors.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pc {
class Node;
}

namespace pc::cli {

class Program;

// --- the crash reporter ---------------------------------------------------------
// A fatal signal, a sanitizer's death or a hang prints one report line on
// stdout (in the players' shape: seed, events, frames, launches, scenes,
// errors) and the process ends. Only one run at a time arms it.
void armCrashReporter(uint32_t seed);
void disarmCrashReporter();
// What the crash line says: the events (or touches) and frames played so
// far, the launches, and each screen seen for the first time.
void noteCrashEvents(uint64_t events);
void noteCrashFrames(uint64_t frames);
void noteCrashLaunches(uint64_t launches);
void noteCrashScene(const std::string& name);

// The most nodes a screen may hold at any moment (the table is in
// fault_watch.cpp).
size_t nodeBudget(const std::string& screen);
size_t countNodes(const Node* n);

// --- the watch --------------------------------------------------------------------
class FaultWatch {
public:
    // The program played now; after a relaunch, the new one.
    void watch(Program* p);
    // The event (or touch) being played: named in the errors it causes.
    void setEvent(uint64_t number, const char* kind) {
        event_ = number;
        eventName_ = kind;
    }

    // One frame, timed: a slow frame, input locked and a lonely pause are
    // errors; every screen seen is noted.
    void frame();
    // After each event: the node budget and the peak count per screen.
    void checkBudget();
    // Each kind of fault is reported once per screen, at its first event.
    void error(const std::string& kind, const std::string& message);
    // Plays `step`; an exception escaping it is an error. False when one did
    // (the player can go no further).
    bool guarded(const std::function<void()>& step);

    uint64_t frames() const { return frames_; }
    uint64_t errorCount() const { return errorCount_; }
    const nlohmann::json& errors() const { return errors_; }
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::map<std::string, size_t>& peakNodes() const { return peakNodes_; }
    // The screen the watch last saw ("" before the first frame).
    const std::string& lastScene() const { return lastScene_; }
    void noteScene();

private:
    void checkStuck();
    void checkPaused();

    Program* p_ = nullptr;
    uint64_t frames_ = 0, errorCount_ = 0, event_ = 0;
    const char* eventName_ = "";
    double lockedSince_ = -1, pausedSince_ = -1;  // game time each began, -1 when not
    std::string lastScene_;
    std::set<std::string> visited_;
    std::vector<std::string> scenes_;
    std::set<std::string> reported_;
    std::map<std::string, size_t> peakNodes_;
    nlohmann::json errors_ = nlohmann::json::array();
};

}  // namespace pc::cli
