#include "tools/puppycare/child.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <map>

#include "app/globals.h"
#include "engine/platform/desktop_platform.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tools/puppycare/child_session.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/child_trace.h"
#include "tools/puppycare/monkey.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/script_runner.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {
namespace {

// 60 s of game time with nothing new on screen: the child is stuck.
constexpr double kStallSeconds = 60;
// Longer than any activity takes a child, even a slow one.
constexpr double kTooLongSeconds = 1200;
// Going home takes a few taps; past this the game is taken to be stuck and
// started again, as a parent would.
constexpr double kGivingUpSeconds = 60;
// With no hint, a child waits this long (game time) for something to
// happen before it touches something else; after a touch that did
// something it goes on sooner.
constexpr float kPatienceMin = 2, kPatienceMax = 10;
constexpr float kEagerMin = 0.5f, kEagerMax = 1.5f;
// After doing what a hint showed, a look at what came of it.
constexpr float kReactMin = 0.3f, kReactMax = 1.0f;
// One try in so many begins with a touch somewhere else.
constexpr int kStrayOneIn = 12;
// Progress is looked for every so many frames.
constexpr uint64_t kLookEvery = 4;

struct ActivityName {
    int level;
    const char* name;
};
// The first scene of each activity, as the hub opens it.
const std::map<std::string, ActivityName>& activityTable() {
    static const std::map<std::string, ActivityName> table = {
        {"WemboBathView1", {1, "bath"}},         {"Eating_Part_1", {2, "feeding"}},
        {"House_Making", {3, "house"}},          {"Cleaning_Room", {4, "cleaning"}},
        {"Doctor_View", {5, "doctor"}},          {"Teeth_Clean_View", {6, "teeth"}},
        {"Puppy_Dresssup_View", {7, "dressup"}}, {"Color_Levelscreen", {8, "colouring"}},
        {"ColorView", {8, "colouring"}},
    };
    return table;
}

// Side games, which pop themselves when won.
bool isSideGame(const std::string& screen) {
    return screen == "Juice_View" || screen == "Milk_Popup" || screen == "Sandwich_Burger" ||
           screen == "Football_Popup" || screen == "Frame_Jigsaw" || screen == "X_Ray_Jigsaw";
}

nlohmann::json point(Vec2 v) { return nlohmann::json::array({std::lround(v.x), std::lround(v.y)}); }

}  // namespace

ChildSession::ChildSession(Launcher& launcher, int activities, uint32_t seed)
    : launcher_(launcher),
      asked_(activities),
      seed_(seed),
      // Its own engine, apart from the game's, so the game draws the same
      // numbers as in a scripted run with this seed.
      rng_(seed ^ 0x6b43a9b5u),
      finger_(rng_, ChildFinger::Hands{[this](TouchPhase ph, Vec2 at) { deliver(ph, at); },
                                       [this](int n) { frames(n); }, [this] { return gestureOver(); }}),
      follower_(rng_, finger_, eyes_,
                {[this] { changes_.mark(scene()); }, [this](Vec2 at) { return changes_.appeared(scene(), at); }}),
      noHint_(rng_, finger_, changes_,
              {[this] { return scene(); }, [this] { return now(); }, [this](int n) { frames(n); }}),
      colouring_(rng_, finger_,
                 {[this] { return scene(); }, [this] { return now(); }, [this](int n) { frames(n); },
                  [this] { react(); }, [this] { lastTry_ = now(); }}) {}

double ChildSession::now() const { return p_->stage().time(); }
Scene* ChildSession::scene() const { return p_->stage().getRunningScene(); }

void ChildSession::frame() {
    if (p_->ended()) return;
    watch_.frame();
    eyes_.look(p_->stage());
    if (++framesSinceLook_ >= kLookEvery) {
        framesSinceLook_ = 0;
        progress_.look(p_->stage(), eyes_);
    }
}

void ChildSession::frames(int n) {
    for (int i = 0; i < n && !p_->ended(); ++i) frame();
}

// A touch on an open ad card closes the card and never reaches the game, as
// on a phone; the release of a touch a card took goes with it.
void ChildSession::deliver(TouchPhase phase, Vec2 at) {
    bool card = phase == TouchPhase::Began                                      ? p_->cardTakesTouch()
                : phase == TouchPhase::Ended || phase == TouchPhase::Cancelled ? p_->cardTakesRelease()
                                                                                : false;
    if (!card) p_->stage().queueTouch(phase, 0, at);
    noteCrashEvents(finger_.touches());
    watch_.setEvent(finger_.touches(), "touch");
    frame();
}

bool ChildSession::gestureOver() { return p_->ended() || scene() != gestureScene_; }

void ChildSession::react() { frames(static_cast<int>(rng_.rangef(kReactMin, kReactMax) * 60)); }

int ChildSession::run() {
    p_ = launcher_.current();
    if (!p_) return 1;
    watch_.watch(p_);
    noteCrashLaunches(static_cast<uint64_t>(launcher_.launches()));
    watch_.noteScene();
    progress_.restart(now());
    while (!fatal_ && !nothingLeft_ && static_cast<int>(done_.size()) < asked_) {
        if (p_->ended() && !relaunch()) break;
        if (!watch_.guarded([this] {
            turn();
            watch_.checkBudget();
        }))
            fatal_ = true;
    }
    if (current_) endActivity();
    bool allFinished = static_cast<int>(done_.size()) == asked_;
    for (const auto& a : done_) allFinished = allFinished && a.finished;
    return allFinished && stalls_.empty() && watch_.errorCount() == 0 ? 0 : 1;
}

// The game quit itself: the child starts it again (the store carried over).
bool ChildSession::relaunch() {
    // A side game played on its own ends the program when it pops: won.
    if (current_ && isSideGame(current_->scene) && ::View_Done_Check) {
        markFinished();
        endActivity();
    }
    p_->quit();
    p_ = launcher_.next();
    if (!p_) {
        watch_.error("relaunch", "the game could not be started again");
        fatal_ = true;
        return false;
    }
    watch_.watch(p_);
    noteCrashLaunches(static_cast<uint64_t>(launcher_.launches()));
    watch_.noteScene();
    follower_.forget();
    progress_.restart(now());
    givingUp_ = false;
    return true;
}

void ChildSession::turn() {
    gestureScene_ = scene();
    const std::string screen = runningScreen(p_->stage());
    if (!p_->ads().card().empty()) {
        // An ad covers the game: the child waits for it to go.
        frames(6);
        return;
    }
    if (givingUp_ && screen == "LevelScreen") givingUp_ = false;
    if (givingUp_) {
        if (now() - givingUpSince_ > kGivingUpSeconds) {
            // Home does not come: the game is closed and started again.
            watch_.error("stuck-home", "the child could not get back to the hub in " +
                                           std::to_string(static_cast<int>(kGivingUpSeconds)) + " s");
            if (current_) endActivity();
            p_->stage().end();
            return;
        }
        goHome();
        return;
    }
    if (betweenActivities(screen)) return;
    if (!current_) beginActivity(screen);
    if (std::find(current_->scenes.begin(), current_->scenes.end(), screen) == current_->scenes.end())
        current_->scenes.push_back(screen);
    if (exitPopupOpen(scene())) {
        answerPopup();
        return;
    }
    if (Node* next = shownNextButton(scene())) {
        // Finished: the child goes on, through the loading screen; the last
        // activity asked for ends here.
        markFinished();
        if (static_cast<int>(done_.size()) + 1 >= asked_) {
            endActivity();
            return;
        }
        tapNode(next);
        frames(30);
        return;
    }
    if (isSideGame(current_->scene) && ::View_Done_Check) {
        markFinished();
        endActivity();
        return;
    }
    if (colouring(screen)) return;
    playActivity();
}

void ChildSession::playActivity() {
    checkStall();
    if (givingUp_) return;
    followOrWait();
}

void ChildSession::followOrWait() {
    const auto& hints = eyes_.hints();
    if (!hints.empty()) {
        waitingSince_ = -1;
        if (rng_.range(0, kStrayOneIn - 1) == 0) stray();
        if (eyes_.hints().empty()) return;
        const bool cameToSomething = madeProgressSince(lastTry_);
        lastTry_ = now();
        if (const char* shots = childShots())
            p_->screenshot(std::string(shots) + "/" + std::to_string(std::lround(now() * 100)) + ".png");
        const char* how = follower_.follow(eyes_.hints(), cameToSomething);
        if (childTracing()) {
            const Hint& h = *follower_.lastFollowed();
            childTrace(now(), "%s hint (%.0f, %.0f) -> (%.0f, %.0f), try %d: %s, finger up at (%.0f, %.0f) on %s",
                       hintKindName(h.kind), h.from.x, h.from.y, h.to.x, h.to.y, follower_.attempts() + 1, how,
                       finger_.lastPoint().x, finger_.lastPoint().y, whatIsAt(scene(), finger_.lastPoint()).dump().c_str());
        }
        react();
        return;
    }
    if (waitingSince_ < 0) {
        waitingSince_ = now();
        const bool eager = lastTry_ >= 0 && madeProgressSince(lastTry_);
        patience_ = eager ? rng_.rangef(kEagerMin, kEagerMax) : rng_.rangef(kPatienceMin, kPatienceMax);
    }
    if (now() - waitingSince_ < patience_) {
        frames(1);
        return;
    }
    waitingSince_ = -1;
    const bool cameToSomething = madeProgressSince(lastTry_);
    lastTry_ = now();
    noHint_.touch(cameToSomething);
    react();
}

// The colouring has no next button: it is finished when the picture has been
// painted with every tool.
bool ChildSession::colouring(const std::string& screen) {
    if (!isColouring(screen)) return false;
    checkStall();
    if (givingUp_) return true;
    if (colouring_.step(screen)) {
        if (const char* shots = childShots()) p_->screenshot(std::string(shots) + "/painted.png");
        markFinished();
        endActivity();
    }
    return true;
}

void ChildSession::checkStall() {
    const double t = now();
    if (t - current_->start > kTooLongSeconds) {
        stall("not finished after " + std::to_string(static_cast<int>(kTooLongSeconds)) + " s");
        return;
    }
    if (t - std::max(progress_.lastProgress(), current_->start) >= kStallSeconds)
        stall("no progress for " + std::to_string(static_cast<int>(kStallSeconds)) + " s");
}

void ChildSession::stall(const std::string& why) {
    // The hint the child was following, else the last one it saw.
    nlohmann::json hint = nullptr;
    const Hint* h = follower_.lastFollowed() ? follower_.lastFollowed() : eyes_.lastHint();
    if (h) {
        bool shown = false;
        for (const Hint& now : eyes_.hints()) shown = shown || now.same(*h);
        hint = {{"kind", hintKindName(h->kind)}, {"from", point(h->from)}, {"to", point(h->to)}, {"shown", shown}};
    }
    stalls_.push_back({{"activity", current_->name},
                       {"scene", runningScreen(p_->stage())},
                       {"step", eyes_.hintsSeen()},
                       {"time", std::lround(now() - current_->start)},
                       {"why", why},
                       {"hint", hint},
                       {"touch", {{"aimed", point(finger_.lastAim())},
                                  {"at", point(finger_.lastPoint())},
                                  {"hit", whatIsAt(scene(), finger_.lastPoint())}}}});
    givingUp_ = true;
    givingUpSince_ = now();
    childTrace(now(), "stall: %s", stalls_.back().dump().c_str());
    if (const char* shots = childShots()) {
        const std::string base = std::string(shots) + "/stall-" + std::to_string(std::lround(now() * 100));
        p_->screenshot(base + ".png");
        Files::writeAtomic(base + ".json", p_->dump().dump(1));
    }
}

void ChildSession::beginActivity(const std::string& screen) {
    Activity a;
    auto it = activityTable().find(screen);
    a.level = it != activityTable().end() ? it->second.level : ::isSelectedLevel;
    a.name = it != activityTable().end() ? it->second.name : screen;
    a.scene = screen;
    a.start = now();
    a.touchesAtStart = finger_.touches();
    played_.insert(a.level);
    current_ = a;
    childTrace(now(), "activity %d (%s) begins in %s", a.level, a.name.c_str(), screen.c_str());
    colouring_.restart();
    follower_.forget();
    progress_.restart(now());
}

// The moment the activity is done (its next button shows): its time and
// touches are counted up to here.
void ChildSession::markFinished() {
    Activity& a = *current_;
    if (a.finished) return;
    a.finished = true;
    a.time = now() - a.start;
    a.touches = finger_.touches() - a.touchesAtStart;
}

void ChildSession::endActivity() {
    Activity a = *current_;
    current_.reset();
    if (!a.finished) {
        a.time = now() - a.start;
        a.touches = finger_.touches() - a.touchesAtStart;
    }
    done_.push_back(a);
    childTrace(now(), "activity %d (%s) %s after %.1f s and %llu touches", a.level, a.name.c_str(),
               a.finished ? "finished" : "left unfinished", a.time, static_cast<unsigned long long>(a.touches));
}

nlohmann::json ChildSession::report() const {
    nlohmann::json activities = nlohmann::json::array();
    int finished = 0;
    for (const auto& a : done_) {
        finished += a.finished ? 1 : 0;
        activities.push_back({{"activity", a.level},
                              {"name", a.name},
                              {"scene", a.scene},
                              {"finished", a.finished},
                              {"game_time", std::lround(a.time * 10) / 10.0},
                              {"touches", a.touches},
                              {"scenes", a.scenes}});
    }
    return {{"seed", seed_},
            {"asked", asked_},
            {"finished", finished},
            {"activities", activities},
            {"stalls", stalls_},
            {"errors", watch_.errors()},
            {"error_count", watch_.errorCount()},
            {"launches", launcher_.launches()},
            {"frames", watch_.frames()},
            {"game_time", std::lround(static_cast<double>(watch_.frames()) / 6.0) / 10.0},
            {"touches", finger_.touches()},
            {"strays", strays_},
            {"scenes", watch_.scenes()}};
}

ChildRun playChildOn(Launcher& launcher, int activities, uint32_t seed) {
    armCrashReporter(seed);
    ChildSession session(launcher, activities, seed);
    ChildRun r;
    r.status = session.run();
    disarmCrashReporter();
    r.report = session.report();
    return r;
}

int playChild(const Options& o, uint32_t seed, const std::vector<Command>& script, const std::string& scriptName) {
    Launcher launcher(o, seed);
    Program* p = launcher.first();
    if (!p) return kExitNoDisplay;
    if (!o.script.empty()) {
        if (int status = runScript(*p, script, scriptName)) return p->finish(status);
    }
    ChildRun r = playChildOn(launcher, static_cast<int>(*o.child), seed);
    std::cout << r.report.dump() << std::endl;
    if (Program* last = launcher.current()) return last->finish(r.status);
    return r.status;
}

}  // namespace pc::cli
