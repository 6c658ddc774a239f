/*
 * Runs a timed bar between two activities and then replaces itself with the next scene. init
 * builds the layout, starts loading what comes next and, after kFillWait, lets progress_done step
 * the bar. The bar measures time alone and does not follow the loading. The step that finds it
 * full swaps the adverts and calls openNext, which moves isSelectedLevel on. preloadNext and
 * openNext make the same range test and must be changed together, or the sections loaded would not
 * be those of the scene that opens.
 */
#include "screens/loading_ad.h"

#include <cstdio>

#include "common/listeners.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/activity_table.h"
#include "screens/icon_ad_frame.h"
#include "screens/level_screen.h"
#include "screens/preload_sets.h"

using namespace pc;

namespace {

constexpr float kSlideDelay = 1.0f;
constexpr float kSlideTime = 0.5f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kFontSize = 40;
constexpr int kIconZ = 5010;
constexpr float kIconAway = -20000;
const Color4B kRed(255, 0, 0, 255);

// The parent's child list owns the sprite; the returned pointer is good for as long as the sprite
// stays a child.
Sprite* addSprite(Node* parent, const char* file, Vec2 at, float scale) {
    auto s = Sprite::create(file);
    s->setPosition(at);
    s->setScale(scale);
    parent->addChild(s);
    return s.get();
}

Label* addLabel(Node* parent, const char* text, Vec2 at, float scale) {
    auto l = Label::createWithTTF(text, "arial.ttf", kFontSize);
    l->setTextColor(kRed);
    l->setPosition(at);
    l->setScale(scale);
    // Hidden until the first step of the bar calls showLabels.
    l->setVisible(false);
    parent->addChild(l);
    return l.get();
}

}  // namespace

Ptr<Scene> Loading_AD::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Loading_AD> Loading_AD::create() { return createNode<Loading_AD>(); }

bool Loading_AD::init() {
    Quorra::removeQuorraRewardListener();
    Quorra::hideBannerAds();
    Quorra::showInterstitialAds();
    rateAsked = false;
    dressupNextVar = 0;

    Size win = Stage::current() ? Stage::current()->view().getDesignSize() : Size(768, 1024);
    sx_ = win.width / 768;
    sy_ = win.height / 1024;
    buildLayout();
    // isSelectedLevel is still the activity just left, since openNext raises it at the end;
    // preloadNext therefore adds the one itself.
    preloadNext();
    pc::game::showIconAdIfLoaded(iconAdFrame, Vec2(638, 93), 638, 104);
    scheduleOnce([this](float dt) { progressbar_fill_start(dt); }, "progressbar_fill_start", kFillWait);

    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return onTouchBegan(t); }});
    return true;
}

void Loading_AD::buildLayout() {
    // One factor for both directions keeps the pictures' proportions. It is the mean of the two: a
    // 768 x 1536 design gives (1 + 1.5) / 2 = 1.25.
    float half = (sx_ + sy_) / 2;
    background = addSprite(this, "LSV_BG.png", Vec2(384, 512), half);
    barFrame = addSprite(this, "Loding_Sreen_ProgressBar_2.png", Vec2(-384, 300), half);
    // The frame starts off the left side and arrives after 1.0 + 0.5 = 1.5 s, before the fill
    // begins at 2 s.
    barFrame->runAction(Sequence::create({
        DelayTime::create(kSlideDelay),
        EaseElasticInOut::create(MoveTo::create(kSlideTime, Vec2(384, 300)), kElasticPeriod),
    }));

    auto timer = ProgressTimer::create(Sprite::create("Loding_Sreen_Common_ProgressBar_1.png"));
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vec2(0, 1));
    // The bar changes along x only, growing from the left edge that the midpoint names.
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(0);
    // Placed at its final spot at once: at 0 percent there is nothing to see, so it needs no slide
    // of its own.
    timer->setPosition(Vec2(384, 300));
    timer->setScale(half);
    progress = timer.get();
    addChild(timer);

    moreApps = addSprite(this, "exit_popup_More.png", Vec2(101, 86.54f), half);
    loadingLabel = addLabel(this, "Loading...", Vec2(354, 231.61f), half);
    percentLabel = addLabel(this, "0%", Vec2(490.8f, 226.2f), half);

    auto frame = Sprite::create("Ad_frame_New.png");
    frame->setPosition(pc::game::kIconAdAway);
    iconAdFrame = frame.get();
    addChild(frame, kIconZ);
}

void Loading_AD::progressbar_fill_start(float) {
    schedule([this](float dt) { progress_done(dt); }, "progress_done", kStep);
}

void Loading_AD::progress_done(float) {
    // The value before this step. Fifty calls take it from 0 to 100, and the 51st sees 100 and
    // finishes, so the full bar stays up for one step.
    float p = progress->getPercentage();
    // 50 itself is not above the limit, so the request comes when p is 52, on the 27th call.
    // rateAsked keeps the later steps from asking again.
    if (p > kRateAbove && RateUsManage && !rateAsked) {
        rateAsked = true;
        AdSponsor::RateGame();
    }
    if (p < 100) {
        showLabels(true);
        float now = p + kStepPercent;
        progress->setPercentage(now);
        char text[16];
        // The number is padded to three places, so 4 gives two spaces and "4%"; even "100%" fits
        // the buffer easily.
        std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(progress->getPercentage()));
        percentLabel->setString(text);
        return;
    }
    showLabels(false);
    // Stopped before openNext, since another call would raise isSelectedLevel a second time.
    unschedule("progress_done");
    Quorra::hideRectangleBanner();
    Quorra::showBannerAdsTop();
    Quorra::hideIconAd();
    StoreiconadX = kIconAway;
    openNext();
}

// What openNext() will open: the following activity, or the hub past the last.
void Loading_AD::preloadNext() {
    // After activity 3 this loads the sections of 4; after 8, or with a number below 1, it loads
    // the hub's.
    bool another = isSelectedLevel >= 1 && isSelectedLevel < pc::game::kActivityCount;
    pc::game::preloadSections({"Loading_AD", "LevelScreen"}, another ? pc::game::activitySections(isSelectedLevel + 1)
                                                                     : std::vector<std::string>{"LevelScreen"});
}

void Loading_AD::openNext() {
    Stage* s = Stage::current();
    // Returns before the number is raised, so without a stage isSelectedLevel is unchanged.
    if (!s) return;
    // Past the last activity there is nothing to move on to: back to the hub.
    if (isSelectedLevel < 1 || isSelectedLevel >= pc::game::kActivityCount) {
        PC_LOGW("loading: no activity after %d; opening the hub", isSelectedLevel);
        s->replaceScene(LevelScreen::createScene());
        return;
    }
    // The test above leaves 1 to 7, so the new number is 2 to 8, inside the range
    // createActivityScene accepts.
    ++isSelectedLevel;
    s->replaceScene(pc::game::createActivityScene(isSelectedLevel));
}

void Loading_AD::showLabels(bool on) {
    loadingLabel->setVisible(on);
    percentLabel->setVisible(on);
}

// The more button is the sole target here; a tap cannot shorten the wait.
bool Loading_AD::onTouchBegan(Touch* touch) {
    if (moreApps->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        Quorra::showMoreApps();
    return true;
}
