/*
 * Builds small sound files in memory, byte by byte, and keeps them in a temporary folder for the
 * tests. The MPEG helpers return strings that can be joined into one stream, such as a tag
 * followed by frames; SoundFolder::put then writes such a string where the engine finds it by
 * name.
 */
#include "tests/engine/audio/sound_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"

namespace pc::test {

std::string silentFrames(const MpegFrame& f, int count) {
    std::string frame(f.bytes, '\0');
    // The rest of the frame stays zero. A count of 0 gives an empty string.
    frame.replace(0, 4, reinterpret_cast<const char*>(f.header), 4);
    std::string out;
    for (int i = 0; i < count; ++i) out += frame;
    return out;
}

std::string infoFrame(const MpegFrame& f) {
    std::string frame = silentFrames(f, 1);
    // The tag sits right after the side info: at byte 36 for kMpeg1, which is 4 + 32.
    frame.replace(4 + f.sideInfo, 4, "Info");
    return frame;
}

std::string id3v2Tag(const std::string& body) {
    size_t bodyBytes = body.size();
    std::string tag = "ID3";
    tag += '\x04';
    tag += '\0';
    tag += '\0';
    // The size is stored in four bytes of 7 bits, highest first, and leaves out the 10-byte tag
    // header. A body of 1251 bytes gives 0, 0, 9, 99, as 9 * 128 + 99 = 1251.
    for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((bodyBytes >> shift) & 0x7F);
    tag += body;
    return tag;
}

namespace {
// Lowest byte first, as WAV needs, whatever the byte order of the machine.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
}  // namespace

std::string pcmWav(int rate, int channels, int frames) {
    uint32_t block = static_cast<uint32_t>(channels * 2);
    uint32_t data = block * static_cast<uint32_t>(frames);
    std::string s = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
    // chunk's header, then the samples.
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, static_cast<uint16_t>(channels));
    put32(s, static_cast<uint32_t>(rate));
    put32(s, static_cast<uint32_t>(rate) * block);
    put16(s, static_cast<uint16_t>(block));
    put16(s, 16);
    s += "data";
    put32(s, data);
    s += std::string(data, '\0');
    return s;
}

void SoundFolder::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pc_audio_XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    Files::setAssetRoots({dir_});
}

void SoundFolder::TearDown() {
    Files::setAssetRoots({"."});
    std::error_code ec;
    // With an error code the removal does not throw from TearDown.
    std::filesystem::remove_all(dir_, ec);
}

std::string SoundFolder::put(const std::string& name, const std::string& bytes) const {
    std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace pc::test
