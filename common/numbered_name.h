// Asset names of a numbered series: numberedName("LSV_Frame_%d.png", 3).
#pragma once

#include <string>

namespace pc::game {
std::string numberedName(const char* pattern, int n);
}
