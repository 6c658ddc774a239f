/*
 * Filters, formats and writes log lines: logf turns printf arguments into text for logLine, which
 * prints it and then hands it to the sink, under one process-wide level.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <vector>

namespace pc {
namespace {
LogLevel g_level = LogLevel::Info;
LogSink g_sink;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }
void setLogSink(LogSink sink) { g_sink = std::move(sink); }

void logLine(LogLevel level, const std::string& text) {
    if (level < g_level || level == LogLevel::Off) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    if (g_sink) g_sink(level, text);
}

void logf(LogLevel level, const char* fmt, ...) {
    if (level < g_level) return;
    va_list ap;
    va_start(ap, fmt);
    // Measuring uses up a va_list, so the first pass takes a copy. "x=%d" with 42 measures 4 and
    // gets 5 bytes, with room for the final zero.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? n + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    va_end(ap);
    logLine(level, buf.data());
}

}  // namespace pc
