// Juice_View: the side game that makes the strawberry juice (food 2). A
// blender slides in; the child takes the lid off, tips in the strawberries,
// pours the milk, puts the lid on, runs the blender for at least 3 s, takes
// the lid off, pours the juice into the bottle and puts the lid back. Then
// View_Done_Check is set and the game pops itself.
//
// Bg's tag is the step (-1 at start, then 1, 3, 4, 5, 6, 8, 9, 10; see
// juice_touch.cpp); every touch does only what the current step allows.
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

class Juice_View : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Juice_View> create();
    bool init() override;
    std::string className() const override { return "Juice_View"; }
    std::string typeName() const override { return "Juice_View"; }

    // --- building and the timed steps (juice_view.cpp) ----------------------
    void Mixture_Create();
    void Milk_Bottle_Create();
    void Start_Effect();
    void Mixture_Enter();
    void Plate_Enter();
    void Plate_Exit();
    void Tool_Indication(int type);
    void Scale_Action(float delay, int repeat, pc::Sprite* sprite);
    void Liquid_Frame_Animaton(pc::Sprite* sprite);
    void View_Complete();

    // --- touches (juice_touch.cpp) ------------------------------------------
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    void onKeyRealeased() {}

    int step() const;

    pc::Vec2 Touch_Point;
    pc::Sprite* Bg = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    pc::Sprite* Bowl = nullptr;
    pc::Sprite* Bowl_Strawberry = nullptr;
    pc::Sprite* Bowl_Front = nullptr;
    pc::Sprite* Lid_Marker = nullptr;
    pc::Sprite* Mixture_Base = nullptr;
    pc::Sprite* Jug_Back = nullptr;
    pc::Sprite* Lid = nullptr;
    pc::Sprite* Jug_Front = nullptr;
    pc::Sprite* Switch = nullptr;
    pc::Sprite* Liquid = nullptr;
    pc::Sprite* Jug_Strawberry = nullptr;
    pc::ProgressTimer* Milk_Level = nullptr;
    pc::ParticleSystem* Milk_Stream = nullptr;
    pc::Sprite* Pouring_Jug = nullptr;
    pc::Sprite* Pouring_Jug_Liquid = nullptr;
    pc::Sprite* Pouring_Jug_Front = nullptr;
    pc::Sprite* Bottle = nullptr;
    pc::ProgressTimer* Bottle_Fill = nullptr;
    pc::ParticleSystem* Juice_Stream = nullptr;
    pc::Sprite* Milk_Packet = nullptr;
    Hand_Indication* Hint = nullptr;
    pc::Vec2 Lid_Home;
    pc::Vec2 Lid_Aside;
    bool Dragging = false;
    unsigned Mixer_Sound = 0;
    // Where the finger is in the blender's own space: the lid, jug and
    // switch are tested there, from the touch itself, so the test is where
    // the child sees them whether or not the layer is shrunk for the banner.
    pc::Vec2 In_Blender;

private:
    void setStep(int s);
    bool inLidArea() const;
    bool inJugArea() const;
    void takeLidOff(int nextStep);
    void putLidOn();
    void switchOn();
    void switchOff();
    void dropStrawberries();
    void pourMilk();
    void pourJuice();
};
