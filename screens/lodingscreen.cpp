/*
 * Plays the splash and hands over to the title screen. Once the bar has slid in,
 * progressbar_fill_start sets two timers going: progress_done adds one percent a step, and AdLoad
 * polls for an interstitial and switches progress_done to the fast step when one is ready. A full
 * bar goes through finish to leaveToTitle. A tap on play goes to leaveToTitle directly, without
 * the app-open call and the launch record that finish makes. leaving_ lets the first of the two
 * change the scene.
 */
#include "screens/lodingscreen.h"

#include "common/listeners.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/storage/key_value_store.h"
#include "screens/main_screen.h"
#include "screens/preload_sets.h"

using namespace pc;

namespace {
// Both bar parts are anchored at their left end, so these x values are where the bar begins: it
// slides from off the left side to 200.
const Vec2 kBarStart{-600, 250};
const Vec2 kBarEnd{200, 250};
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseGrow = 1.02f;
const char* const kTouchSound = "button_touch.mp3";

Ptr<Sprite> scaledSprite(const char* file, Vec2 at, float sx, float sy) {
    auto s = Sprite::create(file);
    s->setPosition(at);
    s->setScale(sx, sy);
    return s;
}
}  // namespace

Ptr<Scene> lodingscreen::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<lodingscreen> lodingscreen::create() { return createNode<lodingscreen>(); }

bool lodingscreen::init() {
    Size win = Stage::current() ? Stage::current()->view().getDesignSize() : Size(768, 1024);
    sx_ = win.width / 768;
    sy_ = win.height / 1024;
    buildLayout();
    // Needs the bar sprites from buildLayout, as it runs actions on them.
    startEntry();
    pc::game::preloadSections({"lodingscreen"}, {"MainScreen"});

    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return onTouchBegan(t); }});
    return true;
}

void lodingscreen::buildLayout() {
    auto bg = scaledSprite("Loading_Screen_Portrait_BG.png", Vec2(384, 512), sx_, sy_);
    background = bg.get();
    addChild(bg);

    auto frame = scaledSprite("progressbar1_load.png", kBarStart, sx_, sy_);
    frame->setAnchorPoint(Vec2(0, 0.5f));
    barFrame = frame.get();
    addChild(frame);

    auto timer = ProgressTimer::create(Sprite::create("progressbar2__load.png"));
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    // Starts empty; fillCount, not the timer, holds the progress, and each step copies it here.
    timer->setPercentage(0);
    timer->setAnchorPoint(Vec2(0, 0.5f));
    timer->setPosition(kBarStart);
    timer->setScale(sx_, sy_);
    progress = timer.get();
    addChild(timer);

    auto more = scaledSprite("Loading_Screen_More_Games_Button.png", Vec2(1500, 120), sx_, sy_);
    float half = (sx_ + sy_) / 2;
    // ScaleTo sets an absolute scale, so both ends are built from half: with half = 1.25 the
    // button swings between 1.25 and 1.275. The first pulse also replaces the separate x and y
    // scales with this single one.
    more->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(kPulseHalf, half * kPulseGrow),
        ScaleTo::create(kPulseHalf, half),
    })));
    moreGames = more.get();
    addChild(more);

    auto playButton = scaledSprite("Loading_Screen_Play_Button.png", Vec2(384, -200), sx_, sy_);
    play = playButton.get();
    addChild(playButton);
}

void lodingscreen::startEntry() {
    // Same delay, time and end point as the frame below, so both parts come to rest together after
    // 1.5 s; just the frame overshoots on the way.
    progress->runAction(Sequence::create({
        DelayTime::create(kSlideDelay),
        MoveTo::create(kSlideTime, kBarEnd),
    }));
    // The fill hangs on the end of this sequence, so no percent is added while the bar is still
    // moving.
    barFrame->runAction(Sequence::create({
        DelayTime::create(kSlideDelay),
        EaseBackOut::create(MoveTo::create(kSlideTime, kBarEnd)),
        CallFunc::create([this] { progressbar_fill_start(); }),
    }));
}

void lodingscreen::progressbar_fill_start() {
    // At the slow step a full bar takes 100 x 0.6 = 60 s, the longest the splash waits for an
    // advert; at the fast step it takes 5 s.
    schedule([this](float dt) { progress_done(dt); }, "progress_done", kSlowStep);
    schedule([this](float dt) { AdLoad(dt); }, "AdLoad", kAdPoll);
}

void lodingscreen::AdLoad(float) {
    if (!Quorra::isInterstitalADLoaded()) return;
    unschedule("AdLoad");
    // The slow timer goes first so that the fast one alone runs under this name. fillCount is
    // kept: if the first poll succeeds after 1 s, the bar is at 1 percent and needs 99 x 0.05,
    // about 5 s more.
    unschedule("progress_done");
    schedule([this](float dt) { progress_done(dt); }, "progress_done", kFastStep);
}

void lodingscreen::progress_done(float) {
    progress->setVisible(true);
    ++fillCount;
    progress->setPercentage(static_cast<float>(fillCount));
    // Tested after the increase, so the 100th step is the one that finishes.
    if (fillCount >= kFull) finish();
}

void lodingscreen::finish() {
    // AdLoad may still be polling if no advert came, and a late success would start progress_done
    // again.
    unschedule("AdLoad");
    unschedule("progress_done");
    AdSponsor::AppOpenMethod();
    // The first launch only records itself; from the second on the loading
    // screen may ask for a rating.
    if (KeyValueStore* store = KeyValueStore::current()) {
        // A missing key reads as false, so the first full bar writes it and a later launch sets
        // RateUsManage, which Loading_AD tests before it asks.
        if (store->getBoolForKey(kRateKey, false))
            RateUsManage = true;
        else
            store->setBoolForKey(kRateKey, true);
    }
    leaveToTitle();
}

void lodingscreen::leaveToTitle() {
    // The bar's end and a tap on play may fall in one frame: leave once.
    if (leaving_) return;
    leaving_ = true;
    if (Stage* s = Stage::current()) s->replaceScene(MainScreen::createScene());
}

bool lodingscreen::onTouchBegan(Touch* touch) {
    Vec2 at = touch->getLocation();
    // The leaving_ test also covers the sound and the overlay advert, so a second tap on play does
    // not ask for them again.
    if (play->getBoundingBox().containsPoint(at) && !leaving_) {
        pc::game::playCue(kTouchSound);
        Quorra::ShowOverlayAD();
        leaveToTitle();
    }
    if (moreGames->getBoundingBox().containsPoint(at)) {
        pc::game::playCue(kTouchSound);
        Quorra::showMoreApps();
    }
    return true;
}
