// Logging: one line per event on stderr, "[level] text". The level filter and
// an optional capture hook (for tests that check a fault was reported once)
// are the only state.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace pc {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void setLogLevel(LogLevel level);
LogLevel logLevel();

// Every line that passes the filter is also handed to the sink, if one is set.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

void logLine(LogLevel level, const std::string& text);
void logf(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

#define PC_LOGD(...) ::pc::logf(::pc::LogLevel::Debug, __VA_ARGS__)
#define PC_LOGI(...) ::pc::logf(::pc::LogLevel::Info, __VA_ARGS__)
#define PC_LOGW(...) ::pc::logf(::pc::LogLevel::Warn, __VA_ARGS__)
#define PC_LOGE(...) ::pc::logf(::pc::LogLevel::Error, __VA_ARGS__)

}  // namespace pc
