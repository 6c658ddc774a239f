// The window size option: "WxH" in pixels, e.g. "576x768".
#pragma once

#include <string>

namespace pc {

inline constexpr int kDefaultWindowWidth = 576;
inline constexpr int kDefaultWindowHeight = 768;

// False (w, h untouched) unless the text is two whole numbers from 64 to
// 8192 joined by 'x'.
bool parseWindowSize(const std::string& text, int& w, int& h);

}  // namespace pc
