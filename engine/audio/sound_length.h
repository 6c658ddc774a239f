// Sound length: the playing time of an MP3 (MPEG audio layers I-III, with
// or without an ID3v2 tag and an Xing/Info frame) or a PCM WAV file, read
// from the frame headers alone so no decoder is needed. The recording
// backend uses it to know when a non-looping sound ends.
#pragma once

#include <optional>
#include <string>

namespace pc {

// Seconds of audio in the bytes, or nothing when they are neither.
std::optional<double> soundLength(const std::string& bytes);

}  // namespace pc
