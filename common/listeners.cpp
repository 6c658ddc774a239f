/*
 * Wraps plain callbacks in engine listeners and registers them on the current stage's event hub,
 * bound to a node. listenAsScene builds a layer's touch and key listeners from the two simpler
 * functions. Without a current stage nothing is registered or switched.
 */
#include "common/listeners.h"

#include "engine/scene/stage.h"

namespace pc::game {

TouchListener* listenToTouches(Node* owner, TouchCallbacks c) {
    auto l = TouchListener::create();
    l->setSwallowTouches(c.swallow);
    // A callback left empty is not wrapped, so the listener's own handler stays as created.
    if (c.began) l->onTouchBegan = [f = std::move(c.began)](Touch* t, Event*) { return f(t); };
    if (c.moved) l->onTouchMoved = [f = std::move(c.moved)](Touch* t, Event*) { f(t); };
    if (c.ended) l->onTouchEnded = [f = std::move(c.ended)](Touch* t, Event*) { f(t); };
    if (c.cancelled) l->onTouchCancelled = [f = std::move(c.cancelled)](Touch* t, Event*) { f(t); };
    if (Stage* s = Stage::current()) s->events().addTouchListener(l, owner);
    return l.get();
}

KeyListener* listenToKeyReleases(Node* owner, std::function<void(KeyCode)> released) {
    auto l = KeyListener::create();
    l->onKeyReleased = [f = std::move(released)](KeyCode k, Event*) { f(k); };
    if (Stage* s = Stage::current()) s->events().addKeyListener(l, owner);
    return l.get();
}

KeyListener* listenAsScene(Node* layer, SceneInput input) {
    // Copied, not moved: the same handler serves both lifted and cancelled touches.
    auto ended = input.ended;
    listenToTouches(layer, {.began = std::move(input.began),
                            .moved = std::move(input.moved),
                            .ended = ended,
                            .cancelled = ended,
                            .swallow = true});
    // The handler is tested at each release, so a scene may leave keyReleased empty.
    return listenToKeyReleases(layer, [key = std::move(input.keyReleased)](KeyCode) {
        if (key) key();
    });
}

void setEvents(bool on) {
    if (Stage* s = Stage::current()) s->events().setEnabled(on);
}

}  // namespace pc::game
