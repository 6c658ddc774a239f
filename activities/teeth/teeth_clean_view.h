// Teeth_Clean_View: the teeth-cleaning activity. A patient sits facing the
// child; a tray of ten tools slides up and offers them page by page, strictly
// in order. The opener opens the mouth, then each tool cleans one kind of
// dirt while it is dragged over the mouth, a progress bar filling as it
// works. After the tenth tool the control panel shows the next button.
//
// The tool stage lives in Drag_Tool's tag (-1 before the first tool, then
// 0..8) and every target keeps its wear in its own opacity. Members are
// public so the overlays' callbacks and the scene tests can read the state.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/tool_tray.h"
#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class ProgressTimer;
class ParticleSystem;
class Touch;
}  // namespace pc

class Teeth_Clean_View : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Teeth_Clean_View> create();
    bool init() override;
    std::string className() const override { return "Teeth_Clean_View"; }
    std::string typeName() const override { return "Teeth_Clean_View"; }

    // --- building (teeth_build.cpp) ------------------------------------------
    void Character_Create();
    void Panel_Create();
    void Zoom_layer_Create();
    void Teeth_layer_Create();

    // --- the tray and the tool sequence (teeth_tray.cpp) ---------------------
    void Enter_Effect();
    void Main_Panel_Effect(int page);
    void Enable_touch();
    void Disable_touch();
    void Progress_In_Out(int type);
    void Tool_End();
    void Enable_Next_Tool();
    void View_Done();

    // --- hints (teeth_hints.cpp) ---------------------------------------------
    void Tool_Indication(int type);
    void Tool_Pick_Indication(int type);

    // --- touches (teeth_touch.cpp) -------------------------------------------
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    // The back key has no effect of its own here (the control panel handles it).
    void onKeyRealeased() {}
    void First_Plucker_Click();
    void Frame_Animation();

    // --- what each tool does while dragged (teeth_tools.cpp) -----------------
    void Second_Spray_Move();
    void Third_Cotton_Move();
    void Forth_Suction_Move();
    void Fifth_Cleanup_Move();
    void Six_Cleanup_Move();
    void Seven_Brush_Move();
    void Eight_Laser_Move();
    void Nine_Zoom_Layer();
    void Ten_Teeth_Layer();

    // --- where the tools work (teeth_reach.cpp) ------------------------------
    // The square of the tool in hand that does the work, in the layer's
    // space: the working part drawn in its picture (the spray's and a cap's
    // whole picture).
    pc::Rect workingSquare() const;

    // --- state ----------------------------------------------------------------
    pc::Vec2 Touch_Point;
    bool Tool_In_Hand = false;
    int Current_Item = 1;
    int Page = 1;
    int Selected_Panel = 1;
    std::array<bool, 11> Item_Enabled{};  // index 1..10
    unsigned Spray_Sound_Id = 0;
    int Log_Index = 1;

    // --- nodes (non-owning; the layer and its children own them) ------------
    pc::Sprite* Bg = nullptr;
    pc::Layer* Character_Layer = nullptr;
    pc::Sprite* Body = nullptr;
    pc::Sprite* Belt = nullptr;
    pc::Sprite* Face = nullptr;
    pc::Sprite* Mouth = nullptr;
    pc::Sprite* Water = nullptr;
    pc::Sprite* Spray_Dirt = nullptr;
    pc::Sprite* White_Teeth = nullptr;
    std::array<pc::Sprite*, 3> Yellow_Teeth{};   // 1..2
    std::array<pc::Sprite*, 3> Teeth_Popup{};    // 1..2
    std::array<pc::Sprite*, 9> Cleanup_Dirt{};   // 1..8
    std::array<pc::Sprite*, 4> Blood{};          // 1..3
    std::array<pc::Sprite*, 4> Pimple{};         // 1..3
    std::array<pc::Sprite*, 5> Brown_Teeth{};    // 1..4
    pc::Sprite* Nose_Cover = nullptr;

    pc::Sprite* Tray = nullptr;
    std::array<pc::Sprite*, 11> Panel_Item{};    // 1..10

    pc::Layer* Zoom_Layer = nullptr;
    std::array<pc::Sprite*, 4> Insect{};         // 1..3
    pc::Layer* Teeth_Layer = nullptr;
    std::array<pc::Sprite*, 7> Teeth_Panel_Teeth{};  // 1..6

    pc::Sprite* Drag_Tool = nullptr;
    pc::Sprite* Opener_Left = nullptr;
    pc::Sprite* Opener_Right = nullptr;
    pc::ParticleSystem* Spray_Particle = nullptr;
    pc::ParticleSystem* Cleanup_Particle = nullptr;
    pc::ParticleSystem* Dust_Particle = nullptr;
    pc::ParticleSystem* Bubble_Particle = nullptr;
    pc::ParticleSystem* Suction_Particle = nullptr;
    pc::Sprite* Progress_Back = nullptr;
    pc::ProgressTimer* Progress_Bar = nullptr;

    static constexpr int kItems = 10;
    // The brush works only with the touch's height (design units) in one of
    // these bands: the upper teeth's, then the lower teeth's.
    static constexpr float kBrushBands[2][2] = {{560, 630}, {334, 435}};
    // The hint overlays TCV_Hand[1..6].
    static constexpr int kOverlays = pc::game::tray::kOverlays;

private:
    // Design point -> the layer's own space, and the layer-space position of
    // a node that lives under another parent (a tray item, a teeth panel).
    pc::Vec2 layerPoint(pc::Vec2 world) const;
    pc::Vec2 onScreen(pc::Node* node) const;
    // Shared end of the tools that finish with the bar: bar out, tool home,
    // next tool in 0.26 s.
    void Finish_Tool();
    void Burst(int overlay, pc::Vec2 at, float delay);
    bool pickTeethPanel(pc::Vec2 inTeeth);
    bool killInsect(pc::Vec2 inZoom);
    bool pickTrayItem(pc::Vec2 inTray);
    void pickTool(int k);
    void openMouthIfPulled();
    void endZoom();
    // The number (1..count) of the target among sprites[1..count] still to
    // do (`toDo`) that `tip` reaches, each with a child-sized window; 0 for
    // none.
    int reachedNumber(const pc::Rect& tip, pc::Sprite* const* sprites, int count,
                      const std::function<bool(const pc::Sprite*)>& toDo) const;
    // Where the brush's arrow points on yellow layer 1 or 2.
    pc::Vec2 brushPoint(int layer) const;
    // The hand taps on the first germ of the close-up still there, which
    // waits under it; with none left, the hand goes.
    void showNextGerm();
};
