// MP3 encoding of mono 16-bit PCM with the LAME library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::assetgen {

// The MP3 bytes of `pcm` (mono, `rate` Hz); empty on failure.
std::string encodeMp3(const std::vector<int16_t>& pcm, int rate, int kbps);

}  // namespace pc::assetgen
