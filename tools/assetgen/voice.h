// Spoken praise words: espeak-ng synthesis into PCM. The synthesiser keeps
// global state, so calls are serialised inside.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::assetgen {

// Mono PCM of `words` at the synthesiser's rate (stored in `rate`);
// false with a reason when the voice data cannot be used.
bool speak(const std::string& words, std::vector<int16_t>& pcm, int& rate, std::string& why);

// Releases the synthesiser (optional; at the end of a run).
void shutdownVoice();

}  // namespace pc::assetgen
