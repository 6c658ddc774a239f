// The child player with no hint hand on screen: what it touches, and how.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tools/puppycare/child_session.h"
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

// With no hint, the child touches something it sees: mostly a tap on it,
// sometimes it takes it to another thing it sees.
void ChildSession::noHintTouch(bool cameToSomething) {
    if (scene() != touchedIn_) {
        touchedIn_ = scene();
        fruitless_.clear();
        timesTouched_.clear();
        seenThings_.clear();
        lastTouched_.clear();
    }
    if (auto w = wish()) {
        finger_.drag(w->first, w->second, false);
        childTrace(now(), "no hint: the wished thing at (%.0f, %.0f) to the mouth at (%.0f, %.0f)", w->first.x,
                   w->first.y, w->second.x, w->second.y);
        return;
    }
    // What did nothing is not tried again until something changes: the
    // child tries something else.
    if (cameToSomething) fruitless_.clear();
    else if (!lastTouched_.empty()) fruitless_.insert(lastTouched_);
    lastTouched_.clear();
    std::vector<Node*> things = touchables();
    std::vector<Node*> untried;
    for (Node* n : things)
        if (!fruitless_.count(n->resourceName())) untried.push_back(n);
    if (untried.empty()) fruitless_.clear();
    else things = untried;
    if (things.empty()) {
        frames(30);
        return;
    }
    // What looks made to be touched draws the eye more than the rest of the
    // picture, what has just come up more than what was there before, and
    // what has not been touched yet more than what has.
    const bool firstLook = seenThings_.empty();
    std::vector<int> weights;
    int total = 0;
    for (Node* n : things) {
        const std::string& name = n->resourceName();
        int base = looksTouchable(name) ? 60 : 3;
        if (!firstLook && !seenThings_.count(name)) base *= 4;
        total += weights.emplace_back(std::max(1, base / (1 + timesTouched_[name])));
    }
    for (Node* n : things) seenThings_.insert(n->resourceName());
    auto any = [&] {
        int pick = rng_.range(0, total - 1);
        for (size_t i = 0; i < things.size(); ++i)
            if ((pick -= weights[i]) < 0) return things[i];
        return things.back();
    };
    // Names taken now: a touch may replace the scene and every node with it.
    Node* n = any();
    const std::string name = n->resourceName();
    lastTouched_ = name;
    ++timesTouched_[name];
    Rect b = n->getWorldBoundingBox();
    Vec2 at(b.midX(), b.midY());
    if (rng_.range(0, 4) != 0 || things.size() < 2) {
        finger_.tap(at);
        childTrace(now(), "no hint: tap %s at (%.0f, %.0f) (one of %zu things, %zu tried)", name.c_str(), at.x, at.y,
                   things.size(), fruitless_.size());
        return;
    }
    // Picked up: the child holds it a moment and looks; what lights up is
    // where it goes, else it takes it to something else it sees.
    Node* to = any();
    const std::string toName = to->resourceName();
    const Rect tb = to->getWorldBoundingBox();
    changes_.mark(scene());
    std::optional<Vec2> place;
    auto look = [&] {
        place = changes_.appeared(scene(), finger_.lastPoint());
        return place ? ChildFinger::Look::Found : ChildFinger::Look::Nothing;
    };
    if (finger_.pressAndLook(at, kHoldToLook, look)) {
        finger_.drag(finger_.lastPoint(), *place, true, true);
        childTrace(now(), "no hint: %s picked up, taken where something came up at (%.0f, %.0f)", name.c_str(),
                   place->x, place->y);
        return;
    }
    finger_.drag(at, Vec2(tb.midX(), tb.midY()), rng_.range(0, 1) == 0);
    childTrace(now(), "no hint: drag %s to %s", name.c_str(), toName.c_str());
}

}  // namespace pc::cli
