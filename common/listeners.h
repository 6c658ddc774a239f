// The listeners a screen registers on its own layer: one one-by-one touch
// listener and one key listener, bound to the layer so they stop with it.
#pragma once

#include <functional>

#include "engine/event/event_hub.h"

namespace pc {
class Node;
}

namespace pc::game {

struct TouchCallbacks {
    std::function<bool(Touch*)> began = nullptr;  // true claims the touch
    std::function<void(Touch*)> moved = nullptr;
    std::function<void(Touch*)> ended = nullptr;
    std::function<void(Touch*)> cancelled = nullptr;
    bool swallow = false;
};

// Registers the callbacks for touches on `owner`; the hub keeps the listener.
TouchListener* listenToTouches(Node* owner, TouchCallbacks c);
// Registers `released` for every key release that reaches `owner`.
KeyListener* listenToKeyReleases(Node* owner, std::function<void(KeyCode)> released);

}  // namespace pc::game
