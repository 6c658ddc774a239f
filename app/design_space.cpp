/*
 * Converts design units to window units and squeezes a layer vertically to make room for a banner.
 * The factors are read from the stage on each call, with 768 x 1024 used when there is no stage.
 * viewScale polls once a second, which also restarts stopped music.
 */
#include "app/design_space.h"

#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {
constexpr float kDesignW = 768, kDesignH = 1024;
constexpr float kBannerCheckInterval = 1.0f;
constexpr const char* kMusic = "MM_Bg.mp3";

Size windowSize() {
    Stage* s = Stage::current();
    return s ? s->view().getDesignSize() : Size(kDesignW, kDesignH);
}
}  // namespace

float POSX() {
    Size w = windowSize();
    return w.width < w.height ? w.width / kDesignW : w.width / kDesignH;
}

float POSY() {
    Size w = windowSize();
    return w.width > w.height ? w.height / kDesignW : w.height / kDesignH;
}

void GetBannerHeight(Node* node) {
    if (AudioEngine* audio = AudioEngine::current(); audio && !audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic(kMusic, true);
    // The scale doubles as the "done" mark: with a banner height of 0 it stays 1.0, and the next
    // poll tries again.
    if (!node || node->getScaleY() != 1.0f) return;
    node->setAnchorPoint(Vec2(0.5f, 0.0f));
    // Without a known screen height there is nothing sensible to divide by.
    if (Device_Resosultion_Height <= 0) return;
    float banner = static_cast<float>(Quorra::getBannerHeight());
    // A banner of 100 on a screen 2000 high gives 0.95. The bottom anchor makes the free strip
    // appear at the top.
    node->setScaleY(1.0f - banner / Device_Resosultion_Height);
}

void viewScale(Node* node) {
    if (!node) return;
    GetBannerHeight(node);
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(kBannerCheckInterval), CallFunc::create([node] { GetBannerHeight(node); })})));
}
