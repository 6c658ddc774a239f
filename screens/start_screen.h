// StartScreen: the plain first screen of a run while the splash and title
// screens are not there yet. It says so, and carries the control panel so
// the home button and the back key work as in every activity.
#pragma once

#include "engine/scene/layer.h"

namespace pc {
class Scene;
}

class StartScreen : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<StartScreen> create();
    bool init() override;
    std::string className() const override { return "StartScreen"; }
    std::string typeName() const override { return "StartScreen"; }
};
