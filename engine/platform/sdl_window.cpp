/*
 * Owns at most one SDL window, held as a raw pointer that is null whenever none is open.
 */
#include "engine/platform/sdl_window.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace pc {

bool SdlWindow::open(int width, int height, const std::string& title) {
    // Opening again replaces the old window, which would otherwise leak.
    close();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) PC_LOGE("window: cannot create it: %s", SDL_GetError());
    return window_ != nullptr;
}

void SdlWindow::close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace pc
