// SDL's video subsystem, started on a chosen driver (or SDL_VIDEODRIVER's)
// and stopped when this goes. Starting it is how the loop finds out whether
// there is a display at all.
#pragma once

#include <string>

namespace pc {

class VideoSystem {
public:
    VideoSystem() = default;
    ~VideoSystem() { stop(); }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    // driver: e.g. "offscreen"; null for the default. False, with SDL's
    // reason in error(), when it cannot start.
    bool start(const char* driver = nullptr);
    void stop();
    bool isUp() const { return up_; }
    const std::string& error() const { return error_; }

private:
    bool up_ = false;
    std::string error_;
};

}  // namespace pc
