#include "tools/puppycare/child_no_hint.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tools/puppycare/child_sight.h"
#include "tools/puppycare/child_trace.h"

namespace pc::cli {
namespace {
// A child holding a thing it picked up looks this long for where it goes.
constexpr double kHoldToLook = 0.6;

// What looks made to be touched: a thumbnail, a button, an item in a panel.
bool looksTouchable(const std::string& file) {
    for (const char* word : {"Thumb", "thumb", "Btn", "btn", "Button", "button", "Item", "Frame", "Level", "Next", "Done"})
        if (file.find(word) != std::string::npos) return true;
    return false;
}
}  // namespace

void NoHintTouches::forgetOnNewScene() {
    Scene* scene = senses_.scene();
    if (scene == touchedIn_) return;
    touchedIn_ = scene;
    fruitless_.clear();
    timesTouched_.clear();
    seenThings_.clear();
    lastTouched_.clear();
}

void NoHintTouches::touch(bool cameToSomething) {
    forgetOnNewScene();
    if (auto w = wish(senses_.scene())) {
        finger_.drag(w->first, w->second, false);
        childTrace(senses_.now(), "no hint: the wished thing at (%.0f, %.0f) to the mouth at (%.0f, %.0f)",
                   w->first.x, w->first.y, w->second.x, w->second.y);
        return;
    }
    std::vector<Node*> things = untried(cameToSomething);
    if (things.empty()) {
        senses_.wait(30);
        return;
    }
    const std::vector<int> weights = eyeCatching(things);
    // Names taken now: a touch may replace the scene and every node with it.
    Node* n = pick(things, weights);
    const std::string name = n->resourceName();
    lastTouched_ = name;
    ++timesTouched_[name];
    const Vec2 at = middleOf(n);
    if (rng_.range(0, 4) != 0 || things.size() < 2) {
        finger_.tap(at);
        childTrace(senses_.now(), "no hint: tap %s at (%.0f, %.0f) (one of %zu things, %zu tried)", name.c_str(),
                   at.x, at.y, things.size(), fruitless_.size());
        return;
    }
    Node* to = pick(things, weights);
    carry(name, at, to->resourceName(), middleOf(to));
}

// What did nothing is not tried again until something changes: the child
// tries something else (and when everything did nothing, anything again).
std::vector<Node*> NoHintTouches::untried(bool cameToSomething) {
    if (cameToSomething) fruitless_.clear();
    else if (!lastTouched_.empty()) fruitless_.insert(lastTouched_);
    lastTouched_.clear();
    std::vector<Node*> things = touchables(senses_.scene());
    std::vector<Node*> fresh;
    for (Node* n : things)
        if (!fruitless_.count(n->resourceName())) fresh.push_back(n);
    if (fresh.empty()) fruitless_.clear();
    else things = fresh;
    return things;
}

// What looks made to be touched draws the eye more than the rest of the
// picture, what has just come up more than what was there before, and what
// has not been touched yet more than what has.
std::vector<int> NoHintTouches::eyeCatching(const std::vector<Node*>& things) {
    const bool firstLook = seenThings_.empty();
    std::vector<int> weights;
    for (Node* n : things) {
        const std::string& name = n->resourceName();
        int base = looksTouchable(name) ? 60 : 3;
        if (!firstLook && !seenThings_.count(name)) base *= 4;
        weights.push_back(std::max(1, base / (1 + timesTouched_[name])));
    }
    for (Node* n : things) seenThings_.insert(n->resourceName());
    return weights;
}

Node* NoHintTouches::pick(const std::vector<Node*>& things, const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int pick = rng_.range(0, total - 1);
    for (size_t i = 0; i < things.size(); ++i)
        if ((pick -= weights[i]) < 0) return things[i];
    return things.back();
}

// Picked up: the child holds it a moment and looks; what lights up is where
// it goes, else it takes it to the other thing it chose.
void NoHintTouches::carry(const std::string& name, Vec2 at, const std::string& toName, Vec2 toAt) {
    changes_.mark(senses_.scene());
    std::optional<Vec2> place;
    auto look = [&] {
        place = changes_.appeared(senses_.scene(), finger_.lastPoint());
        return place ? ChildFinger::Look::Found : ChildFinger::Look::Nothing;
    };
    if (finger_.pressAndLook(at, kHoldToLook, look)) {
        finger_.drag(finger_.lastPoint(), *place, true, true);
        childTrace(senses_.now(), "no hint: %s picked up, taken where something came up at (%.0f, %.0f)",
                   name.c_str(), place->x, place->y);
        return;
    }
    finger_.drag(at, toAt, rng_.range(0, 1) == 0);
    childTrace(senses_.now(), "no hint: drag %s to %s", name.c_str(), toName.c_str());
}

}  // namespace pc::cli
