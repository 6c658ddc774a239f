// Floating-point std::from_chars / std::to_chars for the browser build:
// emscripten's C++ library (libc++ 14) has only the integer ones. Included
// ahead of every source of the web build (cmake/web.cmake); the desktop uses
// its standard library's. Same contract as the standard's for what the
// engine uses: from_chars takes no leading space or '+' and no hex; to_chars
// without a format gives the shortest text that reads back as the same value.
// The desktop tests check pc::web_charconv against its standard library.
#pragma once

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace pc::web_charconv {

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    bool digits = p < last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!digits) return {first, std::errc::invalid_argument};
    // No hex in the general format: "0x1" reads as 0, stopping at 'x'.
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = (first[0] == '-') ? T(-0.0) : T(0);
        return {p + 1, std::errc()};
    }
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE || (std::isfinite(v) && !std::isfinite(static_cast<T>(v))))
        return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(v);
    return {stop, std::errc()};
}

template <typename T>
std::to_chars_result format(char* first, char* last, T value) {
    char buf[64];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buf, nullptr)) == value || std::isnan(value)) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

}  // namespace pc::web_charconv

#ifdef __EMSCRIPTEN__
namespace std {
inline from_chars_result from_chars(const char* f, const char* l, double& v) { return pc::web_charconv::parse(f, l, v); }
inline from_chars_result from_chars(const char* f, const char* l, float& v) { return pc::web_charconv::parse(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v) { return pc::web_charconv::format(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, float v) { return pc::web_charconv::format(f, l, v); }
}  // namespace std
#endif
