// Frame_Jigsaw: the side game the cleaning room's frame tool opens. A broken
// photo frame shows twelve empty places; the pieces wait in a strip at the
// bottom, three to a page, with arrows to page through them. When the last
// piece is in, the frame shows the finished photo, the game sets
// View_Done_Check and pops itself.
//
// Each piece's tag is its slot in the strip (page p shows slots 3p-2..3p); a
// place at opacity 255 holds its piece. Drag_Image's tag is -1 until the
// game takes touches, then 1.
#pragma once

#include <array>
#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Touch;
}  // namespace pc

class Frame_Jigsaw : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Frame_Jigsaw> create();
    bool init() override;
    std::string className() const override { return "Frame_Jigsaw"; }
    std::string typeName() const override { return "Frame_Jigsaw"; }

    void Enter_Effect();
    // The press pulse: wait, then `times` x [optional click, up to scale+0.1,
    // back to scale], each half `step` seconds with ease-in rate 1.5.
    static void Scale_Action(float delay, int times, pc::Node* node, float step, bool sound, float scale);
    void Next_Prev_Function();
    void View_Done();
    void Enable_touch();
    void Disable_touch();

    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    void onKeyRealeased() {}

    static constexpr int kPieces = 12;

    pc::Sprite* Frame_Board = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    pc::Sprite* Strip = nullptr;
    pc::Sprite* Photo = nullptr;
    std::array<pc::Sprite*, kPieces + 1> Piece_Place{};  // 1..12
    std::array<pc::Sprite*, kPieces + 1> Piece{};  // 1..12
    pc::Sprite* Next_Arrow = nullptr;
    pc::Sprite* Prev_Arrow = nullptr;

    int Log_Counter = 1;
    int Current_Piece = 1;
    int Placed = 0;
    int Page = 1;
    bool Carrying = false;
    pc::Vec2 Touch_Point;

private:
    void buildLayout();
    bool pickPiece();
    void pressArrow();
    void placePiece();
    // The hint for piece k, and again for the first piece the strip shows
    // whenever the child has no piece in hand.
    void hintPiece(int k);
    void hintNextPiece();
    static pc::Vec2 slotPoint(int slot);
    static pc::Vec2 placePoint(int k);
};
