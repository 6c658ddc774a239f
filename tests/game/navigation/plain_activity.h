// A plain activity for the navigation tests: a background and the control
// panel with its next button shown, nothing else, so home, back and next
// work as in every activity and nothing of a real one gets in the way.
#pragma once

#include "app/design_space.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "screens/trelli_setting_panal.h"

namespace pc::test {

class Plain_Activity : public Layer {
public:
    static Ptr<Scene> createScene() {
        auto scene = Scene::create();
        scene->addChild(createNode<Plain_Activity>());
        return scene;
    }
    bool init() override {
        addChild(LayerColor::create(Color4B(214, 236, 255, 255)));
        auto settings = Trelli_Setting_Panal::create();
        settings->Level_Complatestn();
        panel = settings.get();
        addChild(settings, 10);
        viewScale(this);
        return true;
    }
    std::string className() const override { return "Plain_Activity"; }
    std::string typeName() const override { return "Plain_Activity"; }

    Trelli_Setting_Panal* panel = nullptr;
};

}  // namespace pc::test
