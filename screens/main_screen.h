// MainScreen: the title. The game's name drops in, the puppy idles, clouds
// drift, a play button opens the activity hub and a more-games button the
// ad side's page; an icon advert shows when one is loaded. Any key release
// here ends the app.
#pragma once

#include <array>

#include "engine/event/key.h"
#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class SkeletonAnimation;
class Touch;
}  // namespace pc

class MainScreen : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<MainScreen> create();
    bool init() override;
    std::string className() const override { return "MainScreen"; }
    std::string typeName() const override { return "MainScreen"; }

    bool OnTouchBegan(pc::Touch* touch);
    void OnTouchMove(pc::Touch*) {}
    void OnTouchEnd(pc::Touch*) {}
    void onKeyRealeased(pc::KeyCode key);
    void Enable_touch();
    void Disable_touch();

    static constexpr const char* kEntrySound = "Panel Entry.mp3";
    static constexpr float kDogScale = 0.3f;

    pc::Sprite* background = nullptr;
    std::array<pc::Sprite*, 2> decorations{};
    pc::SkeletonAnimation* dog = nullptr;
    pc::Sprite* star = nullptr;
    pc::Sprite* title = nullptr;
    pc::Sprite* playButton = nullptr;
    pc::Sprite* moreGames = nullptr;
    // Slot 0 is not used; clouds 2 and 3 drift.
    std::array<pc::Sprite*, 3> Cloud{};
    pc::Sprite* iconAdFrame = nullptr;

private:
    void buildLayout();
    void dressPuppy();
    void startEntry();
    void startClouds();

    bool leaving_ = false;
};
