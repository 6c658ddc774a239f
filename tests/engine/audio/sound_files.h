// Test sound files made on the spot: MPEG audio frames of silence (a valid
// header, empty side info, zero main data: every decoder plays them as
// silence) and a PCM WAV file, in a fresh temporary folder that is also the
// asset root.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pc::test {

struct MpegFrame {
    uint8_t header[4];
    size_t bytes;    // frame length the header stands for
    size_t sideInfo; // side-info bytes after the header
    double seconds;  // playing time of one frame
};

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417 bytes, 1152 samples.
inline constexpr MpegFrame kMpeg1{{0xFF, 0xFB, 0x90, 0x00}, 417, 32, 1152.0 / 44100};
// MPEG-2 layer III, 64 kbit/s, 22.05 kHz, mono: 208 bytes, 576 samples.
inline constexpr MpegFrame kMpeg2{{0xFF, 0xF3, 0x80, 0xC0}, 208, 9, 576.0 / 22050};

std::string silentFrames(const MpegFrame& f, int count);
// A first frame carrying an "Info" tag, as encoders write; it holds no audio.
std::string infoFrame(const MpegFrame& f);
// An ID3v2 tag around `body` (tests put audio-like bytes in it).
std::string id3v2Tag(const std::string& body);
std::string pcmWav(int rate, int channels, int frames);

// A temporary folder, removed afterwards, set as the only asset root.
class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes `bytes` as `name` in the folder; returns the full path.
    std::string put(const std::string& name, const std::string& bytes) const;
    std::string dir_;
};

}  // namespace pc::test
