/*
 * Splits the text at its first 'x' and range-checks each side, storing the sizes only when both
 * pass.
 */
#include "engine/platform/window_size.h"

#include <charconv>

namespace pc {
namespace {
constexpr int kMinSide = 64, kMaxSide = 8192;

bool parseSide(const char* first, const char* last, int& out) {
    if (first == last) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // from_chars stops at the first non-digit, so end != last rejects leftovers: "576x768x2" fails
    // because its height side is "768x2".
    if (ec != std::errc() || end != last || v < kMinSide || v > kMaxSide) return false;
    out = v;
    return true;
}
}  // namespace

bool parseWindowSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int pw, ph;
    const char* s = text.data();
    if (!parseSide(s, s + x, pw) || !parseSide(s + x + 1, s + text.size(), ph)) return false;
    w = pw;
    h = ph;
    return true;
}

}  // namespace pc
