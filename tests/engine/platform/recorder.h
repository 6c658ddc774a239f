// A scene that writes down every touch and key it gets, for the loop tests.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/stage.h"

namespace pc::test {

// Sets an environment variable (null: unsets it) and puts the old value
// back when it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

struct Heard {
    std::string what;  // "began", "moved", "ended", "cancelled", "pressed", "released"
    Vec2 at;           // design space, touches only
    KeyCode key = KeyCode::None;
};

// Runs a scene on `stage` whose one listener claims every touch and hears
// every key; `log` must outlive the scene.
inline void runRecorder(Stage& stage, std::vector<Heard>& log) {
    auto scene = Scene::create();
    auto node = Node::create();
    scene->addChild(node);
    stage.runWithScene(scene);
    auto t = TouchListener::create();
    t->onTouchBegan = [&log](Touch* x, Event*) {
        log.push_back({"began", x->getLocation()});
        return true;
    };
    t->onTouchMoved = [&log](Touch* x, Event*) { log.push_back({"moved", x->getLocation()}); };
    t->onTouchEnded = [&log](Touch* x, Event*) { log.push_back({"ended", x->getLocation()}); };
    t->onTouchCancelled = [&log](Touch* x, Event*) { log.push_back({"cancelled", x->getLocation()}); };
    stage.events().addTouchListener(t, node.get());
    auto k = KeyListener::create();
    k->onKeyPressed = [&log](KeyCode c, Event*) { log.push_back({"pressed", {}, c}); };
    k->onKeyReleased = [&log](KeyCode c, Event*) { log.push_back({"released", {}, c}); };
    stage.events().addKeyListener(k, node.get());
}

}  // namespace pc::test
