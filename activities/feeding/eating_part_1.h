// Eating_Part_1: the feeding activity's first stage. Six foods stand on the
// table; the bubble asks for one at a time and the child drags it to the
// puppy's mouth. After the sixth food the scene gives way to the food choice.
#pragma once

#include "activities/feeding/eating_stage.h"

namespace pc {
class Scene;
}

class Eating_Part_1 : public Eating_Stage {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Eating_Part_1> create();
    bool init() override;
    std::string className() const override { return "Eating_Part_1"; }
    std::string typeName() const override { return "Eating_Part_1"; }

    void Enter_Effect() { Enter_Effect_Update(); }
    void View_Done();

    bool OnTouchBegan(pc::Touch* touch) override;
    void OnTouchEnd(pc::Touch* touch) override;

    std::array<pc::Sprite*, 7> Plate{};  // 0..6
    static constexpr int kFoods = 6;

protected:
    int foodCount() const override { return kFoods; }
    std::string popupPicture(int food) const override;
    void feed() override;
    void letGoOfFood() override;

private:
    void buildPlatesAndFoods();
};
