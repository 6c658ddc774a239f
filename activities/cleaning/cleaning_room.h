// Cleaning_Room: the room-tidying activity. Three stages always run in the
// same order: four pieces of rubbish into the dustbin, five toys into the toy
// box (the football first has to be fixed in its own side game), then four
// tools from a panel that unlock one after the other: floor, potties, paw
// prints and the photo frame (a jigsaw side game). One drag image does all
// the work under the finger.
//
// The stage lives in Drag_Image's tag (-1 rubbish, 0 toys, 1 tools); every
// object carries its own state in its tag and opacity. Members are public so
// the delayed callbacks and the scene tests can read the state.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class ProgressTimer;
class ParticleSystem;
class Touch;
class KeyListener;
}  // namespace pc

class Cleaning_Room : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Cleaning_Room> create();
    bool init() override;
    std::string className() const override { return "Cleaning_Room"; }
    std::string typeName() const override { return "Cleaning_Room"; }

    // --- stage furniture and flow (cleaning_flow.cpp) -------------------------
    void Dustbin_Entry_Exit(int out);
    void Toy_Box_Entry_Exit(int out);
    void Panel_Entry_Exit(int down);
    void Tool_Entry_Exit(int value);
    void Progres_BarCome();
    void Progres_BarOut();
    void Football_Continue();
    void Frame_Continue();
    void View_Done();
    void Touch_Enable();
    void Touch_Disable();
    void KeyBackON();

    // --- hints (cleaning_hints.cpp) -------------------------------------------
    void Tool_Pick_Indication(int what);
    void Tool_Indication(int what);

    // --- touches (cleaning_touch.cpp, cleaning_moves.cpp) ---------------------
    bool onTouchesBegan(pc::Touch* touch);
    void onTouchesMoved(pc::Touch* touch);
    void onTouchesEnded(pc::Touch* touch);
    // The back key is served by the control panel.
    void onKeyReleased() {}

    // --- nodes (non-owning; the layer owns them) ------------------------------
    pc::Sprite* Background = nullptr;
    pc::Sprite* Tool_Panel = nullptr;
    std::array<pc::Sprite*, 5> Tool{};      // 1..4
    std::array<pc::Sprite*, 5> Rubbish{};   // 1..4
    std::array<pc::Sprite*, 6> Toy{};       // 1..5
    pc::Sprite* Dustbin_Front = nullptr;
    pc::Sprite* Dustbin_Back = nullptr;
    pc::Sprite* Toy_Box_Front = nullptr;
    pc::Sprite* Toy_Box_Back = nullptr;
    pc::Sprite* Photo_Frame = nullptr;
    pc::Sprite* Floor_Dust = nullptr;
    std::array<pc::Sprite*, 3> Potty{};     // 1..2
    std::array<pc::Sprite*, 7> Paw{};       // 1..6
    pc::Sprite* Drag_Image = nullptr;
    pc::Sprite* Progress_Back = nullptr;
    pc::Sprite* Dustpan = nullptr;
    pc::ProgressTimer* Progress_Fill = nullptr;
    pc::ParticleSystem* Dust_Particles = nullptr;

    // --- state ----------------------------------------------------------------
    int Picked_Rubbish = 0;
    int Rubbish_Binned = 0;
    int Picked_Toy = 0;
    int Toys_Boxed = 0;
    int Picked_Tool = 0;
    int Potties_Cleaned = 0;
    bool Carrying = false;
    unsigned Rub_Sound = 0;
    pc::Vec2 Touch_Point;

    // Where the hint on each tool is shown (design units, panel up).
    static constexpr pc::Vec2 kToolHint[5] = {{0, 0}, {155, 105}, {310, 105}, {456, 105}, {604, 105}};
    static constexpr float kSlide = 500;
    // The middle of the broom's bristle tips in its picture (CR_Tool_Use_1,
    // 120 x 220, held at its top): where it sweeps and puffs dust, 111 below
    // the finger.
    static constexpr pc::Vec2 kBroomTips{60, 109};
    // The hint overlays CR_Hand[1..7]: one per piece on show, the seventh
    // for the containers and the finish.
    static constexpr int kOverlays = 7;

private:
    void buildLayout();
    void addListeners();
    bool pickRubbish();
    bool pickToy();
    void pickTool();
    void pickWorkTool(int k);
    void binRubbish();
    void boxToy();
    void sweepFloor();
    void cleanPotty();
    void wipePaws();
    void rubFeedback();
    void toolHome(int k);
    void stopRubSound();
    void setTouch(bool on);
    void toolDoneBurst(int overlay, pc::Vec2 at);
    // Where tool k is taken to work: the first dirty potty or paw print.
    // None for the floor tool (picked up, it shows its sweep) and the frame
    // tool (a tap opens its game).
    std::optional<pc::Vec2> toolGoesTo(int k) const;
    pc::KeyListener* keys_ = nullptr;
};
