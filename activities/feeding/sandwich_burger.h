// Sandwich_Burger: the side game that builds the sandwich (food 3) or the
// burger (food 4) layer by layer. A plate slides in with the next
// ingredient; the child drags it onto the side plate. After the fifth
// ingredient comes the ketchup, then two more; the finished food slides to
// the middle, View_Done_Check is set and the game pops itself.
#pragma once

#include <array>
#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Touch;
}  // namespace pc
class Hand_Indication;
class Trelli_Setting_Panal;

class Sandwich_Burger : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Sandwich_Burger> create();
    bool init() override;
    std::string className() const override { return "Sandwich_Burger"; }
    std::string typeName() const override { return "Sandwich_Burger"; }

    // 1: bring the next ingredient in; any other value: take the plate out.
    void Entry_Exit_Effect(int type);
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    void onKeyRealeased() {}
    void View_Done();

    pc::Sprite* Bg = nullptr;
    pc::Sprite* Drag_Image = nullptr;
    pc::Sprite* Plate = nullptr;
    pc::Sprite* Ingredient_Thumb = nullptr;
    pc::Sprite* Side_Plate = nullptr;
    std::array<pc::Sprite*, 9> Layer_Item{};  // 1..8
    pc::Sprite* Ketchup = nullptr;
    Hand_Indication* Hint = nullptr;
    int Log_Index = 1;
    bool Dragging = false;
    int Step = 0;
    std::array<std::string, 9> Thumb_Image;  // 1..8
    std::array<std::string, 9> Layer_Image;  // 1..8
    pc::Vec2 Touch_Point;

    // Where a carried layer or the bottle counts as put on the side plate.
    static pc::Rect dropWindow();

    static constexpr int kKetchupStep = 6;
    static constexpr int kLastStep = 8;

private:
    void fillPictures();
    void buildLayout();
    void ingredientHint();
    void ketchupHint();
    void pointAtDropWindow();
    void pourKetchup();
    void placeIngredient();
};
