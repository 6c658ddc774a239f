// The child player: `--child N` plays N activities the way a young child
// does. It watches the hint hand and does what the hand shows, with a
// child's aim (child_finger.h, hint_follower.h); with no hand on screen it
// touches what it sees and waits a while before trying something else; it
// goes from the splash through the title to the hub, takes each activity in
// turn, plays it to its next button and on through the loading screen
// (side games are played when they open), and in the colouring paints one
// picture with every tool. When 60 s of game time pass with no progress
// (progress_watch.h) that is a stall: it is reported and the child goes home
// (the exit popup's yes) and on to the next activity.
//
// The report is one JSON line:
//   {"seed", "asked", "finished", "activities": [{"activity", "name", "scene", "finished",
//    "game_time", "touches", "scenes"}], "stalls": [{"activity", "scene", "step", "time",
//    "why", "hint", "touch"}], "errors": [...], "error_count", "launches", "frames",
//    "game_time", "touches", "strays", "scenes"}
// and the exit status is 0 when every activity asked for was finished with
// no stall and no error, 1 otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/puppycare/options.h"
#include "tools/puppycare/script.h"

namespace pc::cli {

class Launcher;

struct ChildRun {
    int status = 1;
    nlohmann::json report;
};

// Plays on the launcher's current program (the first launch already
// started), relaunching when the game quits itself.
ChildRun playChildOn(Launcher& launcher, int activities, uint32_t seed);

// The whole `--child N` run: the first launch, its script (to set the ads
// up, say), the play, the report line on stdout, then what the command line
// asked for at the end (dump, screenshot).
int playChild(const Options& o, uint32_t seed, const std::vector<Command>& script, const std::string& scriptName);

}  // namespace pc::cli
