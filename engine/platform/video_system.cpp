/*
 * Keeps SDL's counted video subsystem balanced: up_ is set by a successful start, so a repeated
 * start adds no count and stop() gives back just the one taken.
 */
#include "engine/platform/video_system.h"

#include <SDL2/SDL.h>

namespace pc {

bool VideoSystem::start(const char* driver) {
    if (up_) return true;
    // The hint outranks SDL_VIDEODRIVER only for this start.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    up_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!up_) error_ = SDL_GetError();
    return up_;
}

void VideoSystem::stop() {
    if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    up_ = false;
}

}  // namespace pc
