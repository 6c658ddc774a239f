// The monkey: random play the way a small child plays. It sends taps, drags
// of random length, scribbles (many moves under one finger), two fingers at
// once, the back key, other keys, background/foreground and waits, mostly at
// points inside the boxes of the nodes the running scene shows, and follows
// the game wherever it goes (home, next, popups). When the game quits itself
// (the title screen quits on any key) the monkey starts it again over the
// same data folder, as a child taps the icon again, until every event has
// been played; every 500 events it takes a state dump in memory. With
// --follow-hints P, each event with the chance P is the child player's next
// move instead (child_moves.h: the hand followed, the play buttons, a touch
// on what it sees...), so random play gets past the steps that random
// touches alone never finish; that half never quits the game.
//
// It watches for what must never happen (fault_watch.h: exceptions, slow
// frames, node budgets, input locked or a lonely pause for 30 s, and through
// a crash reporter assertions, sanitizer reports, fatal signals and hangs)
// and for a store that a relaunch does not read back whole. At the end (or
// at a crash) it prints one JSON line on stdout:
//   {"seed": S, "events": N, "frames": F, "launches": L, "dumps": D, "scenes": [...],
//    "errors": [...], "error_count": E,
//    "events_per_screen": {screen: events begun on it},
//    "events_per_part": {a scene-table entry shown inside another screen
//                        (hint overlay, control panel, exit popup): events
//                        begun with it on screen},
//    "peak_nodes": {screen: the most nodes it held after an event}}
// (and with --follow-hints: "hints_followed", "child_moves": {what the
// child half did: events}, "quits": {"screen: event" that ended a launch}).
// The events depend only on the seed and the game, never on the wall clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/puppycare/options.h"
#include "tools/puppycare/script.h"

namespace pc::cli {

class Program;

// The game, launch after launch, over one data folder. The first launch is
// the one the command line describes (its --scene, its script); the later
// ones start as the phone starts the game, at the first scene. Only one
// launch is alive at a time.
class Launcher {
public:
    Launcher(const Options& o, uint32_t seed);
    ~Launcher();

    // Starts the first launch; null when there is no display for it.
    Program* first();
    // Quits the running launch (its store written, as on a clean exit) and
    // starts the next; null when it could not start.
    Program* next();
    Program* current() { return program_.get(); }
    int launches() const { return launches_; }

private:
    Program* launch(Options o, uint32_t seed);

    Options options_;
    uint32_t seed_;
    int launches_ = 0;
    std::unique_ptr<Program> program_;
};

// Plays `events` random events, relaunching the game whenever it quits;
// with `followHints` > 0 each event, with that chance, is the child
// player's next move instead (child_moves.h). The exit status: 0 when
// nothing went wrong, 1 when an error was seen.
int runMonkey(Launcher& launcher, uint64_t events, uint32_t seed, double followHints = 0);

// The whole `--monkey N` run: the first launch, its script, the play, and
// at the end what the command line asked for (dump, screenshot).
int playMonkey(const Options& o, uint32_t seed, const std::vector<Command>& script, const std::string& scriptName);

// What a launch that died while writing its store leaves: the temp file of
// the atomic write, cut in the middle. The store file itself is untouched.
void leaveHalfWrittenStore(const std::string& storePath);

}  // namespace pc::cli
