// ComingSoon: what an activity that is not built yet opens: its name, a
// "coming soon" line and the control panel (home and back work as in every
// activity; next leads on at once, except after the last activity).
#pragma once

#include "engine/scene/layer.h"

namespace pc {
class Scene;
}

class ComingSoon : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene(int level);
    explicit ComingSoon(int level) : level_(level) {}
    bool init() override;
    std::string className() const override { return "ComingSoon"; }
    std::string typeName() const override { return "ComingSoon"; }
    int level() const { return level_; }

private:
    int level_;
};
