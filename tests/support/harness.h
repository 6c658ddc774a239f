// In-process harness for scene tests: a headless stage (no GL unless asked),
// virtual time in whole frames of 1/60 s, touches in design coordinates,
// keys, and finding nodes in the running scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/stage.h"

namespace pc::test {

class Harness {
public:
    Harness();
    ~Harness();

    Stage& stage() { return *stage_; }
    Scene* scene() const { return stage_->getRunningScene(); }
    void run(const Ptr<Scene>& scene);

    // Frames of exactly 1/60 s.
    void frames(int n);
    // Whole frames for the span, rounded to the nearest frame.
    void advance(double seconds);
    double time() const { return stage_->time(); }

    // Touches are delivered at the start of the next frame; each of these
    // runs that frame.
    void press(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void release(float x, float y, int id = 0);
    void cancel(float x, float y, int id = 0);
    // Press, one frame, release, one frame.
    void tap(float x, float y, int id = 0);
    // Press, then one move a frame along the line for `seconds`, release.
    void drag(Vec2 from, Vec2 to, double seconds, int id = 0);
    void key(KeyCode code);  // pressed and released, one frame each

    // Depth-first search of the running scene (or of `root`).
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& pred, Node* root = nullptr) const;
    template <class T>
    T* findByType(Node* root = nullptr) const {
        auto all = findAll([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, root);
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }
    template <class T>
    std::vector<T*> findAllOfType(Node* root = nullptr) const {
        std::vector<T*> out;
        for (Node* n : findAll([](Node* x) { return dynamic_cast<T*>(x) != nullptr; }, root))
            out.push_back(static_cast<T*>(n));
        return out;
    }
    // Nodes whose resourceName() (picture or frame) is `file`.
    Node* findByFile(const std::string& file, Node* root = nullptr) const;

private:
    Stage* stage_;
};

}  // namespace pc::test
