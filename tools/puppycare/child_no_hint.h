// What a child touches when no hint hand shows. A wish bubble with its food
// on screen means that food to the puppy's mouth. Otherwise it touches
// something it sees (child_sight.h): what looks made to be touched most
// likely, what has just come up more than what was there, what it has not
// touched yet more than what it has, and what did nothing not again until
// something changes. Mostly it taps it; one time in four it presses it,
// holds it a moment and looks, and takes it where a picture lights up
// meanwhile, or else to another thing it sees.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "tools/puppycare/child_finger.h"
#include "tools/puppycare/screen_changes.h"

namespace pc {
class Node;
class Scene;
}  // namespace pc

namespace pc::cli {

class NoHintTouches {
public:
    struct Senses {
        std::function<Scene*()> scene;  // the running scene (a touch may replace it)
        std::function<double()> now;    // game time, for the trace
        std::function<void(int)> wait;  // frames
    };

    NoHintTouches(Random& rng, ChildFinger& finger, ScreenChanges& changes, Senses senses)
        : rng_(rng), finger_(finger), changes_(changes), senses_(std::move(senses)) {}

    // One touch. `cameToSomething`: the last try made progress, so what it
    // touched before is worth touching again.
    void touch(bool cameToSomething);

private:
    void forgetOnNewScene();
    std::vector<Node*> untried(bool cameToSomething);
    std::vector<int> eyeCatching(const std::vector<Node*>& things);
    Node* pick(const std::vector<Node*>& things, const std::vector<int>& weights);
    void carry(const std::string& name, Vec2 at, const std::string& toName, Vec2 toAt);

    Random& rng_;
    ChildFinger& finger_;
    ScreenChanges& changes_;
    Senses senses_;
    // Pictures touched that did nothing, in the scene touched.
    std::set<std::string> fruitless_;
    std::map<std::string, int> timesTouched_;
    std::set<std::string> seenThings_;  // every picture looked at so far
    std::string lastTouched_;
    WeakPtr<Scene> touchedIn_;
};

}  // namespace pc::cli
