// X_Ray_Jigsaw: the side game the doctor's x-ray tool pushes. An x-ray board
// shows three empty places with three pieces of the picture below; the child
// drags each piece onto its place. With all three in, the game sets
// View_Done_Check and pops itself 1 s later, and the doctor carries on.
#pragma once

#include <array>
#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Touch;
}  // namespace pc

class X_Ray_Jigsaw : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<X_Ray_Jigsaw> create();
    bool init() override;
    std::string className() const override { return "X_Ray_Jigsaw"; }
    std::string typeName() const override { return "X_Ray_Jigsaw"; }

    void Enter_Effect();
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    // Every key is left to the control panel.
    void onKeyRealeased() {}
    void Enable_touch();
    void Disable_touch();
    void Scale_Action(float delay, int times, pc::Node* node, float duration, bool withSound, float scale);
    void View_Done();

    // --- nodes (non-owning) -------------------------------------------------
    pc::Sprite* Board = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    std::array<pc::Sprite*, 4> Piece_Place{};  // 1..3
    std::array<pc::Sprite*, 4> Piece{};  // 1..3
    std::array<pc::Vec2, 4> Target{};    // 1..3

    // --- state ----------------------------------------------------------------
    int Log_Index = 1;
    int Current_Piece = 1;
    int Placed = 0;
    bool Carrying = false;
    pc::Vec2 Touch_Point;
    // The piece the hint hand shows the way for.
    int Hint_Piece = 1;

    static constexpr int kPieces = 3;

private:
    void placePiece();
    void stopFlashing();
    // The hand glides from a piece still to place to its place, after
    // `delay`: the hinted one while it is not in, else the first left.
    void showHint(float delay);
    bool isPlaced(int k) const;
};
