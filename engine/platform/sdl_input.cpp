/*
 * Turns one SDL event at a time into zero or more platform events, appended to out without
 * clearing it. translate() picks the helper by event type; mouse and finger state is kept between
 * calls so that an end or a cancel matches an earlier begin. The minimised and focused flags
 * together decide background, and app and window events alike go through backgroundChanged(),
 * which reports a change of the combined state rather than of one flag.
 */
#include "engine/platform/sdl_input.h"

#include <SDL2/SDL_touch.h>

#include "engine/platform/sdl_keys.h"

namespace pc {

void InputTranslator::translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(e.button, out);
            break;
        case SDL_MOUSEMOTION:
            // Hovering is not a touch, so motion with the button up is dropped. The position kept
            // below is what a later cancel reports.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(PlatformEvent::touch(TouchPhase::Moved, 0, mouseAt_));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) finger(e.tfinger, e.type, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            out.push_back(PlatformEvent::keyEvent(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN));
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            // Read before the flag changes, so backgroundChanged() can tell a real change from a
            // repeat.
            bool wasBack = isBackground();
            minimised_ = e.type == SDL_APP_WILLENTERBACKGROUND;
            backgroundChanged(wasBack, out);
            break;
        }
        case SDL_QUIT:
            out.push_back(PlatformEvent::of(PlatformEvent::Kind::Quit));
            break;
        default:
            break;
    }
}

void InputTranslator::mouseButton(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    mouseAt_ = Vec2(static_cast<float>(b.x), static_cast<float>(b.y));
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseDown_) return;  // a lost up or down: keep the pairs matched
    mouseDown_ = down;
    out.push_back(PlatformEvent::touch(down ? TouchPhase::Began : TouchPhase::Ended, 0, mouseAt_));
}

// Gives the id a held finger already has. Without create an unknown finger yields -1, which makes
// finger() drop a motion or release that has no begin on record.
int InputTranslator::fingerId(SDL_FingerID f, bool create) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second.first;
    if (!create) return -1;
    // The lowest id from 1 that no finger holds.
    int id = 1;
    // With ids 1 and 3 held, 1 is taken and 2 is free, so the new finger gets 2.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v.first == id) taken = true;
        if (!taken) break;
    }
    fingers_[f] = {id, {}};
    return id;
}

void InputTranslator::finger(const SDL_TouchFingerEvent& f, uint32_t type, std::vector<PlatformEvent>& out) {
    // SDL gives 0 to 1 across the window: (0.5, 0.25) in 576 by 768 is (288, 192).
    Vec2 at(f.x * window_.width, f.y * window_.height);
    int id = fingerId(f.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) return;
    TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                       : type == SDL_FINGERUP ? TouchPhase::Ended
                                              : TouchPhase::Moved;
    if (phase == TouchPhase::Ended)
        fingers_.erase(f.fingerId);
    else
        fingers_[f.fingerId].second = at;
    out.push_back(PlatformEvent::touch(phase, id, at));
}

// The state is cleared as well as reported, so a real release arriving later finds nothing held
// and adds no second end.
void InputTranslator::cancelHeld(std::vector<PlatformEvent>& out) {
    if (mouseDown_) out.push_back(PlatformEvent::touch(TouchPhase::Cancelled, 0, mouseAt_));
    mouseDown_ = false;
    for (auto& [f, v] : fingers_) out.push_back(PlatformEvent::touch(TouchPhase::Cancelled, v.first, v.second));
    fingers_.clear();
}

void InputTranslator::windowEvent(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out) {
    bool wasBack = isBackground();
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_ = Size(static_cast<float>(w.data1), static_cast<float>(w.data2));
            out.push_back(PlatformEvent::resize(window_));
            return;
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(PlatformEvent::of(PlatformEvent::Kind::Quit));
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: return;
    }
    backgroundChanged(wasBack, out);
}

// Minimising sends Background once; losing focus after that changes nothing. Restoring without
// focus is still background, and Foreground comes when focus returns. The cancels go out ahead of
// Background, so the touches end first.
void InputTranslator::backgroundChanged(bool wasBack, std::vector<PlatformEvent>& out) {
    if (wasBack == isBackground()) return;
    if (isBackground()) cancelHeld(out);
    out.push_back(PlatformEvent::of(isBackground() ? PlatformEvent::Kind::Background
                                                   : PlatformEvent::Kind::Foreground));
}

}  // namespace pc
