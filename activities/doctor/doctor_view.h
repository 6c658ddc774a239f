// Doctor_View: the doctor check-up. The puppy lies on the examination table
// covered with small ailments; a panel of twelve tools on three pages rises
// from the bottom and offers them strictly one after the other. Each tool is
// dragged onto the puppy and treats one kind of ailment; the last, the x-ray,
// opens the x-ray jigsaw, and winning it ends the activity through the
// control panel.
//
// The treatment step lives in Drag_Image's tag (-1 for the spray, then 0..10;
// tag + 2 is the tool number) and every ailment keeps its state in its own
// tag or opacity. The puppy is drawn through an inverted clip so the x-ray
// picture behind it shows through a window that follows the x-ray tool.
// Members are public so the overlays' callbacks and the scene tests can read
// the state.
#pragma once

#include <array>
#include <string>

#include "common/tool_tray.h"
#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class ProgressTimer;
class ParticleSystem;
class ClippingNode;
class Touch;
}  // namespace pc

class Doctor_View : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Doctor_View> create();
    bool init() override;
    std::string className() const override { return "Doctor_View"; }
    std::string typeName() const override { return "Doctor_View"; }

    // --- building (doctor_build.cpp) -----------------------------------------
    void Character_Create();
    void Panel_Create();
    void Mask_Xray();

    // --- the panel, the bar, the plate and the tool sequence (doctor_panel.cpp)
    void Enter_Effect();
    void Main_Panel_Effect(int page);
    void Progress_In_Out(int how);
    void Plate_In_Out(int how);
    void Tool_End();
    void Enable_Next_Tool();
    void Scale_Action(float delay, int times, pc::Node* node, float duration, bool withSound, float scale);
    void Enable_touch();
    void Disable_touch();
    void View_Done();

    // --- hints (doctor_hints.cpp) --------------------------------------------
    void Tool_Indication(int what);
    void Tool_Pick_Indication(int tool);

    // --- touches (doctor_touch.cpp) ------------------------------------------
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    // Every key is left to the control panel (the back key opens its popup).
    void onKeyRealeased() {}

    // --- the treatment steps, called on each move (doctor_steps_*.cpp) -------
    void First_Spray_Tool();
    void Second_Tube_Tool();
    void Third_Plucker_Move();
    void Forth_EarBird_Move();
    void Fifth_Eye_Drop_Move();
    void Six_Bandage_Move();
    void Seven_Injection_Move();
    void Eight_Thermometer_Move();
    void Nine_Stetoscope_Move();
    void Ten_Pill_Move();
    void Eleven_IceBag_Move();
    void Twelve_Xray_Move();

    // --- nodes (non-owning; the layer and its children own them) ------------
    pc::Sprite* Bg = nullptr;
    pc::Sprite* Body = nullptr;
    pc::Sprite* Lips = nullptr;
    pc::Sprite* Tail = nullptr;
    std::array<pc::Sprite*, 5> Cut{};         // 1..4
    std::array<pc::Sprite*, 5> Bandage{};     // 1..4
    std::array<pc::Sprite*, 3> Eye{};         // 1..2
    pc::Sprite* Bump = nullptr;
    pc::Sprite* Injection_Spot = nullptr;
    std::array<pc::Sprite*, 5> Sore{};        // 1..4
    std::array<pc::Sprite*, 5> Cream{};       // 1..4
    std::array<pc::Sprite*, 5> Pimple{};      // 1..4
    std::array<pc::Sprite*, 6> Thorn{};       // 1..5
    std::array<pc::Sprite*, 6> Thorn_Mark{};  // 1..5
    pc::Sprite* Plate = nullptr;
    std::array<pc::Sprite*, 6> Plate_Thorn{};  // 1..5
    pc::Sprite* Heart = nullptr;
    std::array<pc::Sprite*, 13> Panel_Item{};  // 1..12
    pc::Sprite* Panel = nullptr;
    pc::Sprite* Next_Arrow = nullptr;
    pc::Sprite* Prev_Arrow = nullptr;
    pc::Sprite* Xray_Body = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    pc::Sprite* Progress_Back = nullptr;
    pc::ProgressTimer* Progress_Fill = nullptr;
    pc::Layer* Character_Layer = nullptr;
    pc::ClippingNode* Outer_Clip = nullptr;
    pc::Node* Spare_Node = nullptr;
    pc::Node* Xray_Window = nullptr;

    // --- state ----------------------------------------------------------------
    int Held_Thorn = 1;
    unsigned Log_Index = 1;
    bool Carrying = false;
    unsigned Page = 1;
    int Selected_Tool = 1;
    std::array<bool, 13> Tool_Enabled{};  // index 1..12
    unsigned Loop_Sound = 0;
    pc::ParticleSystem* Spray_Particle = nullptr;
    pc::Vec2 Touch_Point;
    std::array<pc::Vec2, 6> Plate_Landing{};  // 1..5, in the plate's own space
    pc::Vec2 Plucker_Return;

    static constexpr int kTools = 12;
    static constexpr int kItemsPerPage = 4;
    static constexpr int kOverlays = pc::game::tray::kOverlays;

private:
    pc::Vec2 layerPoint(pc::Vec2 world) const;
    // The working end of the tool in hand: the square of `side` about a
    // point of its picture (doctor_tool_points.h), in the layer's space.
    pc::Rect workingEnd(pc::Vec2 inPicture, float side) const;
    // A target's box grown to what a child's finger can hit.
    static pc::Rect reach(const pc::Node* target);
    // The page arrow that leads to the next tool when that tool is on
    // another page than the one shown, else null.
    pc::Sprite* arrowToNextTool() const;
    // Layer-space position of a node under another parent (a panel item).
    pc::Vec2 onScreen(pc::Node* node) const;
    bool pickPanelItem(pc::Vec2 inPanel);
    void pickTool(int k);
    bool pageArrow(pc::Vec2 inPanel);
    void placeDragImage();
    void giveInjection();
    void dropThorn();
    void Thorn_Dropped();
    void Plucker_Parked();
    void Eye_Check();
    void Xray_Continuation();
    // Bar out, tool home, next tool in 0.26 s, hand free.
    void Finish_Tool();
    // Tool home, next tool in 0.26 s.
    void Close_Tool();
    // A sparkle of "Tool_Complite_1.plist" on overlay 6.
    void Burst(pc::Vec2 at, float delay);
};
