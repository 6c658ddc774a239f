// Standard base64 with padding, for plist <data> and embedded pictures.
#include <cstdint>

#include "engine/core/plist.h"

namespace pc {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

// The output length is known up front: each started group of three bytes takes four characters, so
// 4 bytes give (4 + 2) / 3 * 4 = 8.
std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts through uint8_t stop a negative char from spreading its sign bits over the
        // other bytes. "Man" packs to 0x4d616e, whose six-bit parts 19, 22, 5 and 46 give "TWFu".
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                     uint8_t(bytes[i + 2]);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    // Missing bytes count as zero bits, and '=' stands for the characters that only they would
    // fill: "M" alone becomes "TQ==".
    if (rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// out is assigned only on success, so a failed decode leaves the caller's string as it was.
bool base64Decode(std::string_view text, std::string& out) {
    std::string result;
    result.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0, count = 0, pad = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++pad;
            ++count;
            continue;
        }
        int d = digit(c);
        if (d < 0 || pad > 0) return false;  // nothing but padding may follow padding
        // acc is not cleared between bytes: bits says how many low bits are still pending, and
        // older ones shift out at the top.
        acc = (acc << 6) | uint32_t(d);
        bits += 6;
        ++count;
        if (bits >= 8) {
            bits -= 8;
            result += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    // Whole groups of four; at most two '=' and only where a group was short.
    if (count % 4 != 0 || pad > 2) return false;
    if (pad > 0 && static_cast<size_t>(count / 4 * 3 - pad) != result.size()) return false;
    out = std::move(result);
    return true;
}

}  // namespace pc
