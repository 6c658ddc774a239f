// Short sound cues shared by every screen, and the random spoken praise.
// Every cue plays once on the effect channel (pitch 1, pan 0, gain 1).
#pragma once

#include <optional>

#include "engine/core/ref.h"

namespace pc {
class Node;
class CallFunc;
}  // namespace pc

void TAP_SOUND();
void PanalCome_SOUND();  // a panel slides in
void PanalOut_SOUND();   // a panel slides out
// One of seven praise voices at random; a new praise stops the one before.
void Appriciation();

namespace pc::game {
// Plays `file` once with the cue parameters; returns the effect id.
unsigned playCue(const char* file);
// Plays `file` looping with the cue parameters until stopped; returns its id
// (0 without audio). stopLoop also ends a cue before its end; stopping 0
// does nothing.
unsigned playLoop(const char* file);
void stopLoop(unsigned id);

// How long the rubbing cues last: a tool that rubs starts its cue again only
// once the one before has played out.
constexpr float kTowelRubLength = 0.79f;  // "MP_towel_rub.mp3"
constexpr float kBrushLength = 0.86f;     // "brush.mp3"
constexpr float kWebLength = 0.86f;       // "Web_Sfx.mp3"
// Plays `file` unless `pacer` still runs the wait of the one before, and then
// runs a wait of `seconds` on it. The cue's id when it played, else nothing.
std::optional<unsigned> playPaced(Node* pacer, const char* file, float seconds);
// An action that plays `file` as a cue when a sequence reaches it.
Ptr<CallFunc> cueAction(const char* file);

// The praise voices, index 1..7 as drawn by Appriciation().
extern const char* const kPraiseFiles[8];
}  // namespace pc::game
