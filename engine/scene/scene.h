// Scene: the root of one screen's tree. Its content size is the design size.
// The stage owns the scenes on its stack; a scene owns its tree.
#pragma once

#include "engine/scene/node.h"

namespace pc {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
    std::string typeName() const override { return "Scene"; }
    // The class name of the first child that reports one (the screen's layer),
    // or "Scene".
    std::string screenName() const;

    // Covered by a pushed scene: every node of the tree is paused until the
    // scene is uncovered. Nodes added while covered start paused.
    bool isCovered() const { return covered_; }
    void setCovered(bool covered);

private:
    bool covered_ = false;
};

}  // namespace pc
