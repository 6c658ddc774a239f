// A plain SDL window without GL, for desktop runs that do not draw (logic
// only, window tests). Needs the video subsystem up (VideoSystem).
#pragma once

#include <string>

struct SDL_Window;

namespace pc {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() { close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shown and resizable; false, logged, when SDL cannot make it.
    bool open(int width, int height, const std::string& title);
    void close();
    SDL_Window* get() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace pc
