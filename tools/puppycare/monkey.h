// The monkey: random play the way a small child plays. It sends taps, drags
// of random length, scribbles (many moves under one finger), two fingers at
// once, the back key, other keys, background/foreground and waits, mostly at
// points inside the boxes of the nodes the running scene shows, and follows
// the game wherever it goes (home, next, popups).
//
// It watches for what must never happen: an uncaught exception, a frame in
// which the game runs for more than 1 s, a screen whose node count grows
// past its budget (the budgets are in monkey.cpp), and, through a crash
// reporter, assertions, sanitizer reports, fatal signals and hangs. At the end (or at a
// crash) it prints one JSON line on stdout:
//   {"seed": S, "events": N, "frames": F, "scenes": [...], "errors": [...],
//    "ended": true when the game itself quit before the last event,
//    "peak_nodes": {screen: the most nodes it held after an event}}
// The events depend only on the seed and the game, never on the wall clock.
#pragma once

#include <cstdint>

namespace pc::cli {

class Program;

// Plays `events` random events on the running game; the exit status: 0 when
// nothing went wrong, 1 when an error was seen.
int runMonkey(Program& p, uint64_t events, uint32_t seed);

}  // namespace pc::cli
