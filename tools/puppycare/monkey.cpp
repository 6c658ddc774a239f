#include "tools/puppycare/monkey.h"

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
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "screens/scene_table.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/child_moves.h"
#include "tools/puppycare/fault_watch.h"
#include "tools/puppycare/hint_watch.h"
#include "tools/puppycare/on_screen.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {
namespace {

// --- the monkey ----------------------------------------------------------------

class Monkey {
public:
    // Its own engine, apart from the game's, so the game draws the same numbers
    // as in a scripted run with this seed.
    Monkey(Launcher& launcher, uint32_t seed, double followHints)
        : launcher_(launcher),
          rng_(seed ^ 0x9e3779b9u),
          seed_(seed),
          followHints_(followHints),
          finger_(rng_, ChildFinger::Hands{[this](TouchPhase ph, Vec2 at) { touch(ph, 0, at); },
                                           [this](int n) { frames(n); }, [this] { return gestureOver(); }}),
          child_(rng_, finger_, eyes_,
                 {[this] { return p_; }, [this](int n) { frames(n); },
                  [this](ChildMoves::Move m) { nameChildEvent(m); }}) {}

    int run(uint64_t events) {
        p_ = launcher_.current();
        if (!p_) return 1;
        watch_.watch(p_);
        countLaunch();
        watch_.noteScene();
        while (events_ < events && !fatal_) {
            if (p_->ended() && !relaunch()) break;
            noteCrashEvents(++events_);
            const std::string began = screen();
            ++eventsPerScreen_[began];
            noteParts();
            if (!watch_.guarded([&] {
                oneEvent();
                if (p_->ended()) ++quits_[began + ": " + eventName_];
                if (events_ % kDumpEvery == 0) dumpInMemory();
            }))
                fatal_ = true;
            watch_.checkBudget();
        }
        return watch_.errorCount() == 0 ? 0 : 1;
    }

    nlohmann::json report() const {
        nlohmann::json r = {{"seed", seed_},
                            {"events", events_},
                            {"frames", watch_.frames()},
                            {"launches", launches_},
                            {"dumps", dumps_},
                            {"scenes", watch_.scenes()},
                            {"errors", watch_.errors()},
                            {"error_count", watch_.errorCount()},
                            {"events_per_screen", eventsPerScreen_},
                            {"events_per_part", eventsPerPart_},
                            {"peak_nodes", watch_.peakNodes()}};
        if (followHints_ > 0) {
            r["hints_followed"] = hintsFollowed_;
            r["child_moves"] = childMoves_;
            r["quits"] = quits_;
        }
        return r;
    }

private:
    using Step = void (Monkey::*)();
    struct Weighted {
        int weight;
        const char* name;
        Step step;
    };

    // What a child does, roughly how often; with --follow-hints, each event
    // is instead, with that chance, what the child player would do next.
    void oneEvent() {
        if (followHints_ > 0 && rng_.unit() < followHints_) return childMove();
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
                setEvent(w.name);
                return (this->*w.step)();
            }
            pick -= w.weight;
        }
    }

    void setEvent(const char* name) {
        eventName_ = name;
        watch_.setEvent(events_, name);
    }

    // The child player's next move (child_moves.h): named "hint" when it
    // follows the hand, "child" otherwise.
    void childMove() {
        gestureScene_ = p_->stage().getRunningScene();
        ChildMoves::Move m = child_.next();
        nameChildEvent(m);
        m = child_.play(m);
        ++childMoves_[ChildMoves::name(m)];
        if (m == ChildMoves::Move::Hint) ++hintsFollowed_;
    }

    void nameChildEvent(ChildMoves::Move m) { setEvent(m == ChildMoves::Move::Hint ? "hint" : "child"); }

    // A child's gesture ends when the game does or its scene goes.
    bool gestureOver() const { return p_->ended() || p_->stage().getRunningScene() != gestureScene_; }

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
        for (int i = 0; i < n && !p_->ended(); ++i) {
            watch_.frame();
            // The eye on the hints is needed only to follow them.
            if (followHints_ > 0) eyes_.look(p_->stage());
        }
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
            watch_.error("relaunch", "the game could not be started again");
            return false;
        }
        watch_.watch(p_);
        countLaunch();
        if (saved && p_->storeContents() != before)
            watch_.error("store-lost", "the store read at launch " + std::to_string(launches_) +
                                           " differs from the one the launch before left");
        watch_.noteScene();
        return true;
    }

    void countLaunch() {
        launches_ = static_cast<uint64_t>(launcher_.launches());
        noteCrashLaunches(launches_);
    }

    // The same code as the `dump` command, so reading the state at any
    // moment is played too; the text is thrown away.
    void dumpInMemory() {
        std::string text = p_->dump().dump();
        ++dumps_;
        if (text.empty() || text.front() != '{') watch_.error("dump", "the state dump is not a JSON object");
    }

    std::string screen() { return runningScreen(p_->stage()); }

    // The scene table's entries that play shows inside another screen (the
    // hint overlay, the control panel, the exit popup): each visible layer
    // of the running scene that has such a name, with something of it on
    // the screen, counts the event once.
    void noteParts() {
        const Scene* s = p_->stage().getRunningScene();
        if (!s) return;
        std::set<std::string> shown;
        const std::string own = s->screenName();
        visibleTableLayers(*s, own, shown);
        for (const std::string& name : shown) ++eventsPerPart_[name];
    }

    static void visibleTableLayers(const Node& n, const std::string& screen, std::set<std::string>& out) {
        for (const auto& c : n.getChildren()) {
            if (!c->isVisible()) continue;
            if (const auto* l = dynamic_cast<const Layer*>(c.get())) {
                const std::string name = l->className();
                if (name != screen && pc::game::sceneTable().count(name) && !out.count(name)) {
                    // A popup said "no" to stays, parked out of view: not shown.
                    // (Its children: a layer's own box is the screen's wherever its parts are.)
                    std::vector<Rect> boxes;
                    for (const auto& part : c->getChildren()) collectBoxes(part.get(), boxes);
                    if (!boxes.empty()) out.insert(name);
                }
            }
            visibleTableLayers(*c, screen, out);
        }
    }

    // Every K events a dump; one relaunch in K leaves a half-written store.
    static constexpr uint64_t kDumpEvery = 500;
    static constexpr int kInterruptedWriteOneIn = 4;

    Launcher& launcher_;
    Program* p_ = nullptr;
    Random rng_;
    uint32_t seed_;
    double followHints_;
    FaultWatch watch_;
    HintWatch eyes_;
    ChildFinger finger_;
    ChildMoves child_;
    const Scene* gestureScene_ = nullptr;
    const char* eventName_ = "";
    uint64_t events_ = 0, launches_ = 0, dumps_ = 0, hintsFollowed_ = 0;
    bool fatal_ = false;
    std::map<std::string, uint64_t> eventsPerScreen_;  // by the screen each event began on
    std::map<std::string, uint64_t> eventsPerPart_;    // by the scene-table parts shown as it began
    std::map<std::string, uint64_t> childMoves_;       // the child half's moves, by what they did
    std::map<std::string, uint64_t> quits_;            // "screen: event" that ended a launch
};

}  // namespace

int runMonkey(Launcher& launcher, uint64_t events, uint32_t seed, double followHints) {
    armCrashReporter(seed);
    Monkey monkey(launcher, seed, followHints);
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
