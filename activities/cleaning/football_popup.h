// Football_Popup: the side game the cleaning room pushes when the football
// is tapped. The child wipes the mud off a flat ball with a towel, then pumps
// it up in four strokes; the game then sets View_Done_Check and pops itself.
//
// The game state lives in Drag_Image's tag: -1 towel, 1 towel done and pump
// not yet taken, 2 pump. The pump handle's tag: -1 up, 0 down.
#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class ProgressTimer;
class Touch;
}  // namespace pc

class Football_Popup : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Football_Popup> create();
    bool init() override;
    std::string className() const override { return "Football_Popup"; }
    std::string typeName() const override { return "Football_Popup"; }

    void Enter_Effect();
    void Tool_Indication();
    void Frame_Animation();
    void Progres_BarCome();
    void Progres_BarOut();
    void View_Done();
    void Enable_touch();
    void Disable_touch();

    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    // Keys have no effect of their own here (the control panel handles them).
    void onKeyRealeased() {}

    pc::Sprite* Board = nullptr;
    pc::Sprite* Ball = nullptr;
    pc::Sprite* Dirt = nullptr;
    pc::Sprite* Panel = nullptr;
    pc::Sprite* Towel_Item = nullptr;
    pc::Sprite* Pump_Item = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    pc::Sprite* Progress_Back = nullptr;
    pc::ProgressTimer* Progress_Fill = nullptr;
    pc::Sprite* Pump_Body = nullptr;
    pc::Sprite* Pump_Handle = nullptr;
    pc::Sprite* Pump_Hose = nullptr;

    int Log_Counter = 1;
    float Stroke_Start = 0;
    int Strokes = 0;
    bool Carrying = false;
    pc::Vec2 Touch_Point;

    static constexpr int kFullStrokes = 4;

private:
    void buildLayout();
    void rubBall();
    void moveHandle(float touchY);
    void towelDone();
};
