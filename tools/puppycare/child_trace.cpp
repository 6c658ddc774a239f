/*
 * Reads each environment setting once, at its first use, and writes trace lines to stderr only
 * while tracing is on.
 */
#include "tools/puppycare/child_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace pc::cli {

bool childTracing() {
    // Any value turns tracing on, even 0 or an empty one.
    static const bool on = std::getenv("PUPPYCARE_CHILD_TRACE") != nullptr;
    return on;
}

const char* childShots() {
    static const char* dir = std::getenv("PUPPYCARE_CHILD_SHOTS");
    // Here an empty value counts as unset.
    return dir && *dir ? dir : nullptr;
}

void childTrace(double gameTime, const char* format, ...) {
    if (!childTracing()) return;
    std::fprintf(stderr, "[child %8.2f] ", gameTime);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace pc::cli
