// Eating_Part_2: the food choice. Four foods on a panel; the bubble asks for
// one. The first tap on the wanted food pushes its side game (milk, juice,
// sandwich or burger), which prepares it; back here the prepared food is
// dragged to the mouth. After the fourth feed the activity is complete and
// the control panel shows the next button; the requests go on.
//
// A food's opacity says whether its side game has been played for the
// current request: 255 not yet, 254 prepared (back to 255 once eaten).
#pragma once

#include "activities/feeding/eating_stage.h"

namespace pc {
class Scene;
}

class Eating_Part_2 : public Eating_Stage {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Eating_Part_2> create();
    bool init() override;
    std::string className() const override { return "Eating_Part_2"; }
    std::string typeName() const override { return "Eating_Part_2"; }

    void Enter_Effect();
    void View_Done();

    bool OnTouchBegan(pc::Touch* touch) override;
    void OnTouchEnd(pc::Touch* touch) override;

    pc::Sprite* Food_Panel = nullptr;
    std::array<pc::Sprite*, 4> Milk_Glass{};   // 1..3
    std::array<pc::Sprite*, 4> Juice_Glass{};  // 1..3
    static constexpr int kFoods = 4;
    static constexpr uint8_t kPrepared = 254;

protected:
    int foodCount() const override { return kFoods; }
    std::string popupPicture(int food) const override;
    void afterRequestShown() override;
    Eating_Cue eatingCue() const override;
    void feed() override;
    void letGoOfFood() override;

private:
    void openSideGame(int i);
    void showWayToMouth(int i);
    void drink(std::array<pc::Sprite*, 4>& glass);
    void afterFeed();
};
