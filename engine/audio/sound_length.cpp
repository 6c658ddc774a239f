#include "engine/audio/sound_length.h"

#include <cstdint>
#include <cstring>

namespace pc {
namespace {

struct Frame {
    size_t bytes = 0;
    int samples = 0;
    int rate = 0;
    size_t sideInfo = 0;  // bytes between the header and an Xing/Info tag
};

const uint8_t* at(const std::string& s, size_t i) { return reinterpret_cast<const uint8_t*>(s.data()) + i; }

// kbit/s by [mpeg1 ? 0 : 1][layer 1..3 - 1][index 1..14 - 1]
constexpr int kBitrates[2][3][14] = {
    {{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
constexpr int kRates[3] = {44100, 48000, 32000};

// One MPEG audio frame header at p (4 bytes). Free-format bitrates are not
// accepted: their frame length cannot be read from the header.
bool readHeader(const uint8_t* p, Frame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int version = (p[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    int layerBits = (p[1] >> 1) & 3;
    int bitrateIdx = (p[2] >> 4) & 15;
    int rateIdx = (p[2] >> 2) & 3;
    if (version == 1 || layerBits == 0 || bitrateIdx == 0 || bitrateIdx == 15 || rateIdx == 3) return false;
    int layer = 4 - layerBits;
    bool mpeg1 = version == 3;
    bool mono = ((p[3] >> 6) & 3) == 3;
    int padding = (p[2] >> 1) & 1;
    long bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIdx - 1] * 1000L;
    f.rate = kRates[rateIdx] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layer == 1) {
        f.samples = 384;
        f.bytes = static_cast<size_t>((12 * bitrate / f.rate + padding) * 4);
    } else {
        f.samples = (layer == 3 && !mpeg1) ? 576 : 1152;
        f.bytes = static_cast<size_t>(f.samples / 8 * bitrate / f.rate + padding);
    }
    f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return f.bytes > 4;
}

size_t skipId3v2(const std::string& s) {
    if (s.size() < 10 || std::memcmp(s.data(), "ID3", 3) != 0) return 0;
    const uint8_t* p = at(s, 6);
    size_t size = (size_t(p[0] & 0x7F) << 21) | (size_t(p[1] & 0x7F) << 14) | (size_t(p[2] & 0x7F) << 7) |
                  size_t(p[3] & 0x7F);
    bool footer = (*at(s, 5) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

// The first offset at or after `from` where a frame header is followed by
// another one (or by the end of the data), so stray 0xFF bytes in a tag or
// junk are not taken for audio.
std::optional<size_t> findFirstFrame(const std::string& s, size_t from) {
    constexpr size_t kSearch = 64 * 1024;
    for (size_t i = from; i + 4 <= s.size() && i < from + kSearch; ++i) {
        Frame f;
        if (!readHeader(at(s, i), f)) continue;
        size_t next = i + f.bytes;
        Frame g;
        if (next == s.size() || (next + 4 <= s.size() && readHeader(at(s, next), g))) return i;
    }
    return std::nullopt;
}

bool isInfoFrame(const std::string& s, size_t pos, const Frame& f) {
    size_t tag = pos + 4 + f.sideInfo;
    if (tag + 4 > s.size()) return false;
    return std::memcmp(at(s, tag), "Xing", 4) == 0 || std::memcmp(at(s, tag), "Info", 4) == 0;
}

std::optional<double> mp3Length(const std::string& s) {
    auto first = findFirstFrame(s, skipId3v2(s));
    if (!first) return std::nullopt;
    double seconds = 0;
    size_t pos = *first;
    Frame f;
    bool any = false;
    // A frame cut short at the end is not counted: decoders drop it too.
    while (pos + 4 <= s.size() && readHeader(at(s, pos), f) && pos + f.bytes <= s.size()) {
        if (pos != *first || !isInfoFrame(s, pos, f)) {
            seconds += static_cast<double>(f.samples) / f.rate;
            any = true;
        }
        pos += f.bytes;
    }
    if (!any) return std::nullopt;
    return seconds;
}

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::optional<double> wavLength(const std::string& s) {
    if (s.size() < 12 || std::memcmp(s.data(), "RIFF", 4) != 0 || std::memcmp(at(s, 8), "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t rate = 0, blockAlign = 0;
    for (size_t pos = 12; pos + 8 <= s.size();) {
        const uint8_t* c = at(s, pos);
        size_t size = le32(c + 4);
        size_t body = pos + 8;
        if (std::memcmp(c, "fmt ", 4) == 0 && body + 16 <= s.size()) {
            rate = le32(at(s, body + 4));
            blockAlign = le16(at(s, body + 12));
        } else if (std::memcmp(c, "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            // A writer that never came back to fill in the size leaves it
            // too large: the data runs to the end of the file.
            size_t have = std::min(size, s.size() - body);
            if (have < blockAlign) return std::nullopt;
            return static_cast<double>(have / blockAlign) / rate;
        }
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> soundLength(const std::string& bytes) {
    if (auto w = wavLength(bytes)) return w;
    return mp3Length(bytes);
}

}  // namespace pc
