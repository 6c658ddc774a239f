// Short sound cues shared by every screen, and the random spoken praise.
// Every cue plays once on the effect channel (pitch 1, pan 0, gain 1).
#pragma once

void TAP_SOUND();
void PanalCome_SOUND();  // a panel slides in
void PanalOut_SOUND();   // a panel slides out
// One of seven praise voices at random; a new praise stops the one before.
void Appriciation();

namespace pc::game {
// Plays `file` once with the cue parameters; returns the effect id.
unsigned playCue(const char* file);
// Plays `file` looping with the cue parameters until stopped; returns its id
// (0 without audio). Stopping 0 does nothing.
unsigned playLoop(const char* file);
void stopLoop(unsigned id);
// The praise voices, index 1..7 as drawn by Appriciation().
extern const char* const kPraiseFiles[8];
}  // namespace pc::game
