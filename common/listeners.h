// The listeners a screen registers on its own layer: one one-by-one touch
// listener and one key listener, bound to the layer so they stop with it;
// and the engine's one event switch the scenes turn off while they animate.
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

// What an activity scene listens to on its layer: touches it claims one by
// one and swallows (a cancelled touch ends like a lifted one), and key
// releases, whatever the key. Returns the key listener.
struct SceneInput {
    std::function<bool(Touch*)> began;
    std::function<void(Touch*)> moved;
    std::function<void(Touch*)> ended;
    std::function<void()> keyReleased;
};
KeyListener* listenAsScene(Node* layer, SceneInput input);
// The same for a scene with the usual handlers: OnTouchBegan, OnTouchMove,
// OnTouchEnd and onKeyRealeased.
template <class Screen>
KeyListener* listenAsScene(Screen* scene) {
    return listenAsScene(scene, {.began = [scene](Touch* t) { return scene->OnTouchBegan(t); },
                                 .moved = [scene](Touch* t) { scene->OnTouchMove(t); },
                                 .ended = [scene](Touch* t) { scene->OnTouchEnd(t); },
                                 .keyReleased = [scene] { scene->onKeyRealeased(); }});
}

// The engine's one event switch: off blocks every touch and key everywhere.
void setEvents(bool on);

}  // namespace pc::game
