// LevelScreen: the activity hub. Eight picture frames over a park, one per
// activity; a tap records the choice and half a second later the banner and
// an interstitial show and the activity opens. Home and any key go back to
// the title.
#pragma once

#include <array>

#include "engine/event/key.h"
#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Touch;
}  // namespace pc

class LevelScreen : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<LevelScreen> create();
    bool init() override;
    // On stage: the event dispatcher on (see level_screen.cpp).
    void onEnter() override;
    std::string className() const override { return "LevelScreen"; }
    std::string typeName() const override { return "LevelScreen"; }

    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch*) {}
    void OnTouchEnd(pc::Touch*) {}
    void onKeyRealeased(pc::KeyCode key);
    // Opens the activity in isSelectedLevel.
    void repview(float dt);
    void Enable_touch();
    void Disable_touch();

    static constexpr int kFrames = 8;
    static constexpr int kTrees = 15;
    static constexpr float kOpenDelay = 0.5f;
    static const pc::Vec2 kFramePos[kFrames];
    static const pc::Vec2 kTreePos[kTrees];

    pc::Sprite* background = nullptr;
    // Frame k (index k - 1) belongs to activity k.
    std::array<pc::Sprite*, kFrames> frames{};
    std::array<pc::Sprite*, kTrees> trees{};
    pc::Sprite* upTree = nullptr;
    pc::Sprite* homeButton = nullptr;
    pc::Sprite* moreGames = nullptr;
    std::array<pc::Sprite*, 3> Cloud{};
    pc::Sprite* iconAdFrame = nullptr;

private:
    void buildLayout();
    void startClouds();
    void chooseFrame(int k);
    void backToTitle();

    bool leaving_ = false;
};
