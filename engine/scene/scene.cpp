/*
 * The root node of one screen, which takes the design size when built and pauses or resumes its
 * tree as it is covered or uncovered.
 */
#include "engine/scene/scene.h"

#include "engine/scene/layer.h"
#include "engine/scene/stage.h"

namespace pc {

Ptr<Scene> Scene::create() { return createNode<Scene>(); }

Scene::Scene() {
    setContentSize(designSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

std::string Scene::screenName() const {
    for (auto& c : getChildren())
        if (auto* l = dynamic_cast<Layer*>(c.get())) return l->className();
    return "Scene";
}

void Scene::setCovered(bool covered) {
    // A repeated value must not pause or resume the tree again.
    if (covered_ == covered) return;
    covered_ = covered;
    if (covered)
        pauseRecursive();
    else
        resumeRecursive();
}

}  // namespace pc
