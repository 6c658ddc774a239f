// Milk_Popup: the side game that makes the milk (food 1). The child scoops
// powder from the tin with the spoon, tips it into the glass, pours water
// from the jug and stirs; the water turns into milk, View_Done_Check is set
// and the game pops itself.
//
// The spoon's drop target is the hint hand itself: a drop counts when the
// spoon's tip meets the hand that taps where the spoon must go. The spoon's
// tag is its step (-1 scoop, 1 full, 2 powder in, 3 stirring) and the jug
// thumb's tag the jug's (-1, 5 ready to take, 6 poured).
#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class ProgressTimer;
class ParticleSystem;
class Touch;
}  // namespace pc
class Hand_Indication;

class Milk_Popup : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Milk_Popup> create();
    bool init() override;
    std::string className() const override { return "Milk_Popup"; }
    std::string typeName() const override { return "Milk_Popup"; }

    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    void onKeyRealeased() {}
    void Tool_Indication(int type);
    void View_Done();

    pc::Rect spoonTip() const;

    pc::Sprite* Powder_Tin = nullptr;
    pc::Sprite* Glass = nullptr;
    pc::Sprite* Spoon = nullptr;
    pc::Sprite* Glass_Powder = nullptr;
    pc::Sprite* Jug_Thumb = nullptr;
    pc::Sprite* Jug = nullptr;
    pc::ProgressTimer* Jug_Water = nullptr;
    pc::ProgressTimer* Glass_Water = nullptr;
    pc::ProgressTimer* Glass_Milk = nullptr;
    pc::ParticleSystem* Water_Stream = nullptr;
    Hand_Indication* Hint = nullptr;
    pc::Vec2 Spoon_Home;
    bool Dragging = false;
    unsigned Sound = 0;
    pc::Vec2 Touch_Point;

    static constexpr int kJugReady = 5, kJugPoured = 6;

private:
    void buildLayout();
    void spoonArrives();
    void spoonComesBack();
    void tapSpoon();
    void pourWater();
    void scoop();
    void tipPowder();
    void stir();
};
