// Translation of SDL events into platform events: the left mouse button is
// one finger (id 0; began, moved while held, ended), SDL finger events are
// touches too (ids from 1, their normalised position scaled to the window);
// mouse events SDL makes up from touches, and touches it makes up from the
// mouse, are dropped so one tap is one touch. Keys map through keyFromSdl,
// without auto-repeat. Minimised or unfocused = background, restored and
// focused = foreground; touches still down when the window goes to the
// background are cancelled. Closing the window is Quit.
#pragma once

#include <SDL2/SDL_events.h>

#include <map>
#include <vector>

#include "engine/platform/platform_event.h"

namespace pc {

class InputTranslator {
public:
    // The window's size in pixels, for finger positions.
    void setWindowSize(Size s) { window_ = s; }
    Size windowSize() const { return window_; }
    void translate(const SDL_Event& e, std::vector<PlatformEvent>& out);
    bool isBackground() const { return minimised_ || !focused_; }

private:
    void mouseButton(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out);
    void finger(const SDL_TouchFingerEvent& f, uint32_t type, std::vector<PlatformEvent>& out);
    void windowEvent(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out);
    int fingerId(SDL_FingerID f, bool create);
    void cancelHeld(std::vector<PlatformEvent>& out);
    void backgroundChanged(bool wasBack, std::vector<PlatformEvent>& out);

    Size window_{576, 768};
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // id, last position
    bool minimised_ = false;
    bool focused_ = true;
};

}  // namespace pc
