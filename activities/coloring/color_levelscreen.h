// Color_Levelscreen: the picture chooser that opens the colouring. One of
// eight pictures stands in the middle, each shown as the child last painted
// it (or coloured in as an example when never painted); the arrows slide to
// the next or previous one, and a tap anywhere on the picture opens the
// colouring canvas for it through a cross-fade. While the colouring runs,
// isSelectedLevel holds the number of the chosen picture (1..8), not the
// activity number.
#pragma once

#include <array>
#include <string>

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Touch;
}  // namespace pc

class Color_Levelscreen : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Color_Levelscreen> create();
    bool init() override;
    std::string className() const override { return "Color_Levelscreen"; }
    std::string typeName() const override { return "Color_Levelscreen"; }

    void Next_Prev_Click();
    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch* touch);
    void OnTouchEnd(pc::Touch* touch);
    void onKeyRealeased();
    void Disable_touch();
    void Enable_touch();

    pc::Vec2 Touch_Point;
    std::array<pc::Sprite*, 9> Level_Picture{};  // 1..8
    pc::Sprite* Next_Btn = nullptr;
    pc::Sprite* Prev_Btn = nullptr;
    pc::Sprite* Home_Btn = nullptr;
    pc::Sprite* MoreGames_Btn = nullptr;

    static constexpr int kPictures = 8;
    static constexpr pc::Vec2 kCentre{384, 512};
    static constexpr float kCrossFade = 1.0f;
    static constexpr int kPopupZ = 500;

private:
    void openExitPopup();
    // The picture tap: burst, sound, bounce, then the canvas.
    bool pictureTapped();
    void stepPicture(int step);
};
