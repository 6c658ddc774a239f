/*
 * Formats one int into a printf-style pattern, cutting the result at 127 characters.
 */
#include "common/numbered_name.h"

#include <cstdio>

namespace pc::game {

std::string numberedName(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

}  // namespace pc::game
