/*
 * Feeds sounds built in memory to soundLength and compares the playing time it finds with the time
 * known from how they were built. A table of good files runs as one named test per entry; a second
 * table holds input that must give no length.
 */
#include "engine/audio/sound_length.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/sound_files.h"

using namespace pc;
using namespace pc::test;

namespace {

// `what` becomes part of the test name, so it must be unique and use just letters, digits and
// underscores.
struct LengthCase {
    const char* what;
    std::string bytes;
    double seconds;
};

class SoundLengthOf : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SoundLengthOf, ReadsThePlayingTime) {
    auto len = soundLength(GetParam().bytes);
    // Ends the test before an empty result is dereferenced.
    ASSERT_TRUE(len.has_value());
    EXPECT_NEAR(*len, GetParam().seconds, 1e-9);
}

// Tags, junk and a cut-off last frame add no time: the info_frame file has five frames but lasts
// four. For wav_stereo, 4000 frames at 8000 per second give 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundLengthOf,
    ::testing::Values(
        LengthCase{"mpeg1", silentFrames(kMpeg1, 20), 20 * kMpeg1.seconds},
        LengthCase{"mpeg2_mono", silentFrames(kMpeg2, 7), 7 * kMpeg2.seconds},
        LengthCase{"one_frame", silentFrames(kMpeg1, 1), kMpeg1.seconds},
        // The tag's body looks like audio; it must be skipped, not counted.
        LengthCase{"id3_tag", id3v2Tag(silentFrames(kMpeg1, 3)) + silentFrames(kMpeg1, 5), 5 * kMpeg1.seconds},
        LengthCase{"info_frame", infoFrame(kMpeg1) + silentFrames(kMpeg1, 4), 4 * kMpeg1.seconds},
        LengthCase{"truncated_last", silentFrames(kMpeg1, 6) + silentFrames(kMpeg1, 1).substr(0, 100),
                   6 * kMpeg1.seconds},
        LengthCase{"id3v1_trailer", silentFrames(kMpeg1, 3) + "TAG" + std::string(125, ' '), 3 * kMpeg1.seconds},
        LengthCase{"junk_before_audio", std::string(50, 'x') + silentFrames(kMpeg1, 2), 2 * kMpeg1.seconds},
        LengthCase{"wav_stereo", pcmWav(8000, 2, 4000), 0.5},
        LengthCase{"wav_mono", pcmWav(22050, 1, 22050), 1.0}),
    [](const auto& info) { return std::string(info.param.what); });

// No length is an empty result, not 0 seconds, even for a well-formed WAV without samples. The
// bad_header_bits case starts with the sync bits of a frame, but its bit rate and sample rate
// fields are not valid, so matching the sync alone is not enough.
TEST(SoundLength, RejectsWhatIsNotSound) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "this is not a sound at all, just words"},
        {"tag_only", id3v2Tag(std::string(40, '\0'))},
        {"lone_sync_bytes", std::string("\xFF\xFB\x90", 3)},
        {"wav_without_data", pcmWav(8000, 1, 0)},
        {"bad_header_bits", std::string("\xFF\xFF\xFF\xFF") + std::string(500, '\0')},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(soundLength(bytes).has_value()) << what;
}

}  // namespace
