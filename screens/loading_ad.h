// Loading_AD: the screen between two activities. It asks for an
// interstitial at once, fills its bar in 2 + 51 x 0.1 s, asks for a rating
// once per visit from the second launch on, then moves isSelectedLevel on
// by one and opens that activity with the top banner showing.
#pragma once

#include "engine/scene/layer.h"

namespace pc {
class Scene;
class Sprite;
class Label;
class ProgressTimer;
class Touch;
}  // namespace pc

class Loading_AD : public pc::Layer {
public:
    static pc::Ptr<pc::Scene> createScene();
    static pc::Ptr<Loading_AD> create();
    bool init() override;
    std::string className() const override { return "Loading_AD"; }
    std::string typeName() const override { return "Loading_AD"; }

    void progressbar_fill_start(float dt);
    void progress_done(float dt);
    bool onTouchBegan(pc::Touch* touch);

    static constexpr float kFillWait = 2.0f;
    static constexpr float kStep = 0.1f;
    static constexpr float kStepPercent = 2;
    static constexpr float kRateAbove = 50;

    pc::Sprite* background = nullptr;
    pc::Sprite* barFrame = nullptr;
    pc::ProgressTimer* progress = nullptr;
    pc::Sprite* moreApps = nullptr;
    pc::Label* loadingLabel = nullptr;
    pc::Label* percentLabel = nullptr;
    pc::Sprite* iconAdFrame = nullptr;
    bool rateAsked = false;

private:
    void buildLayout();
    void showLabels(bool on);
    void preloadNext();
    void openNext();

    float sx_ = 1, sy_ = 1;
};
