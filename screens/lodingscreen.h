// lodingscreen: the splash. A bar slides in and fills, slowly while no
// interstitial is ready and fast once one is; then the app-open advert is
// asked for, the launch is counted for the rating request and the title
// screen takes over.
#pragma once

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class ProgressTimer;
class Touch;
}  // namespace pc

class lodingscreen : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<lodingscreen> create();
    bool init() override;
    std::string className() const override { return "lodingscreen"; }
    std::string typeName() const override { return "lodingscreen"; }

    void progressbar_fill_start();
    void progress_done(float dt);
    void AdLoad(float dt);
    bool onTouchBegan(pc::Touch* touch);

    static constexpr const char* kRateKey = "FirstTimeRateUs";
    static constexpr float kSlowStep = 0.6f;
    static constexpr float kFastStep = 0.05f;
    static constexpr float kAdPoll = 1.0f;
    static constexpr float kSlideDelay = 1.0f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr int kFull = 100;

    pc::Sprite* background = nullptr;
    pc::Sprite* barFrame = nullptr;
    pc::ProgressTimer* progress = nullptr;
    pc::Sprite* moreGames = nullptr;
    pc::Sprite* play = nullptr;
    int fillCount = 0;

private:
    void buildLayout();
    void startEntry();
    void finish();
    void leaveToTitle();

    float sx_ = 1, sy_ = 1;
    bool leaving_ = false;
};
