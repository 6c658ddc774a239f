// Synthesised sound cues and the background tune. Each cue kind has its own
// shape (click, pop, chime, rub, ...); the name's hash varies pitch and
// timing so two cues of one kind still sound apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::assetgen {

constexpr int kSoundRate = 44100;

// Mono PCM for a cue; `seconds` <= 0 takes the kind's natural length.
std::vector<int16_t> synthCue(const std::string& cue, const std::string& name, double seconds);

// A gentle, seamlessly looping tune of about `seconds` (whole bars).
std::vector<int16_t> synthMusic(const std::string& name, double seconds);

// Scales PCM so its peak sits at `peak` of full scale.
void normalize(std::vector<int16_t>& pcm, double peak);

}  // namespace pc::assetgen
