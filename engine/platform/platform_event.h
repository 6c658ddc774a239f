// What the window system tells the loop, already in the engine's terms: a
// touch in window pixels, a key by its engine code, background/foreground,
// a new window size, or the request to quit.
#pragma once

#include "engine/core/math.h"
#include "engine/event/event_hub.h"
#include "engine/event/key.h"

namespace pc {

struct PlatformEvent {
    enum class Kind { Touch, Key, Background, Foreground, Resize, Quit };
    Kind kind = Kind::Quit;
    TouchPhase phase = TouchPhase::Began;  // Touch
    int id = 0;                            // Touch: 0 is the mouse, fingers from 1
    Vec2 window;                           // Touch: pixels, origin top-left
    KeyCode key = KeyCode::None;           // Key
    bool pressed = false;                  // Key
    Size size;                             // Resize

    static PlatformEvent touch(TouchPhase p, int id, Vec2 w) {
        PlatformEvent e;
        e.kind = Kind::Touch;
        e.phase = p;
        e.id = id;
        e.window = w;
        return e;
    }
    static PlatformEvent keyEvent(KeyCode k, bool down) {
        PlatformEvent e;
        e.kind = Kind::Key;
        e.key = k;
        e.pressed = down;
        return e;
    }
    static PlatformEvent of(Kind k) {
        PlatformEvent e;
        e.kind = k;
        return e;
    }
    static PlatformEvent resize(Size s) {
        PlatformEvent e = of(Kind::Resize);
        e.size = s;
        return e;
    }
};

}  // namespace pc
