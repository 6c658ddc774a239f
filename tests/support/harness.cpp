/*
 * Drives a Stage by hand, with time moving only when a method steps it. Input is queued first and
 * one fixed step then delivers it, so its effects can be checked as soon as the call returns.
 * Searches start at the running scene, so without a root they find nothing until run() has given
 * the stage one.
 */
#include "tests/support/harness.h"

#include <cmath>

#include "engine/core/clock.h"

namespace pc::test {

Harness::Harness() : stage_(new Stage) {}
Harness::~Harness() { delete stage_; }

void Harness::run(const Ptr<Scene>& scene) { stage_->runWithScene(scene); }

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) stage_->step(static_cast<float>(kFrameSeconds));
}

void Harness::advance(double seconds) { frames(static_cast<int>(framesFor(seconds))); }

void Harness::press(float x, float y, int id) {
    stage_->queueTouch(TouchPhase::Began, id, {x, y});
    frames(1);
}
void Harness::move(float x, float y, int id) {
    stage_->queueTouch(TouchPhase::Moved, id, {x, y});
    frames(1);
}
void Harness::release(float x, float y, int id) {
    stage_->queueTouch(TouchPhase::Ended, id, {x, y});
    frames(1);
}
void Harness::cancel(float x, float y, int id) {
    stage_->queueTouch(TouchPhase::Cancelled, id, {x, y});
    frames(1);
}

void Harness::tap(float x, float y, int id) {
    press(x, y, id);
    release(x, y, id);
}

// Takes at least one move, so a zero duration still reaches `to`. For 0.1 s from x 0 to 60 there
// are 6 moves, at 10, 20 and so on to 60, and 8 frames with press and release.
void Harness::drag(Vec2 from, Vec2 to, double seconds, int id) {
    press(from.x, from.y, id);
    int steps = std::max<int>(1, static_cast<int>(framesFor(seconds)));
    for (int i = 1; i <= steps; ++i) {
        Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
        move(p.x, p.y, id);
    }
    release(to.x, to.y, id);
}

void Harness::key(KeyCode code) {
    stage_->queueKey(code, true);
    frames(1);
    stage_->queueKey(code, false);
    frames(1);
}

// Children are pushed in reverse so that the first child is popped first, which gives parent
// before children and siblings in order. The waiting list holds raw pointers, so `pred` must not
// remove nodes.
std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& pred, Node* root) const {
    std::vector<Node*> out;
    Node* start = root ? root : scene();
    if (!start) return out;
    std::vector<Node*> todo{start};
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        if (pred(n)) out.push_back(n);
        const auto& kids = n->getChildren();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(it->get());
    }
    return out;
}

Node* Harness::findByName(const std::string& name, Node* root) const {
    auto all = findAll([&](Node* n) { return n->getName() == name; }, root);
    return all.empty() ? nullptr : all.front();
}

Node* Harness::findByFile(const std::string& file, Node* root) const {
    auto all = findAll([&](Node* n) { return n->resourceName() == file; }, root);
    return all.empty() ? nullptr : all.front();
}

}  // namespace pc::test
