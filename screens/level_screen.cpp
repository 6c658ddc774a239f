/*
 * Shows the activity frames and turns a tap into a scene change. OnTouchBegan tests the tap
 * against the sprites and hands a frame to chooseFrame, which stores its number in the global
 * isSelectedLevel and schedules repview. When the delay ends, repview reads that number and opens
 * the activity. Home or a key goes through backToTitle instead, which cancels a waiting repview.
 * Both ways out set leaving_, after which taps, keys and a late repview have no effect.
 */
#include "screens/level_screen.h"
#include "screens/preload_sets.h"
#include "screens/screen_parts.h"


#include "common/listeners.h"
#include "common/numbered_name.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/activity_table.h"
#include "screens/icon_ad_frame.h"
#include "screens/main_screen.h"

using namespace pc;

namespace {

// Above the other sprites of the hub, which sit at 0 and 1.
constexpr int kIconZ = 5010;
constexpr float kIconAway = -20000;

using pc::game::addSprite;
using pc::game::driftCloud;
using pc::game::numberedName;

}  // namespace

const Vec2 LevelScreen::kFramePos[kFrames] = {
    {172.8f, 230.76f}, {133.2f, 471.44f}, {168, 694.08f},   {426, 602.14f},
    {642, 750.87f},    {655.2f, 484.06f}, {439.2f, 381.3f}, {597.6f, 201.92f},
};

const Vec2 LevelScreen::kTreePos[kTrees] = {
    {84, 343.44f},     {265.2f, 489.46f}, {34.8f, 521.01f},  {386.4f, 304.68f}, {606, 322.70f},
    {728.4f, 267.72f}, {736.8f, 603.94f}, {514.8f, 812.17f}, {307.2f, 816.68f}, {69.6f, 813.07f},
    {18, 728.34f},     {334.8f, 723.83f}, {495.6f, 711.21f}, {585.6f, 596.73f}, {356.4f, 198.31f},
};

Ptr<Scene> LevelScreen::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<LevelScreen> LevelScreen::create() { return createNode<LevelScreen>(); }

bool LevelScreen::init() {
    dressupNextVar = 0;
    Quorra::removeQuorraRewardListener();
    Quorra::hideBannerAds();
    Quorra::hideRectangleBanner();
    // Has to come before the next two calls, which use the cloud and frame sprites it creates.
    buildLayout();
    startClouds();
    pc::game::showIconAdIfLoaded(iconAdFrame, Vec2(409, 919), 409, 930);

    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return OnTouchBegan(t); },
                                     .moved = [this](Touch* t) { OnTouchMove(t); },
                                     .ended = [this](Touch* t) { OnTouchEnd(t); }});
    pc::game::listenToKeyReleases(this, [this](KeyCode k) { onKeyRealeased(k); });
    return true;
}

void LevelScreen::buildLayout() {
    background = addSprite(this, "LSV_BG.png", Vec2(384, 512), 0);
    for (int k = 0; k < kFrames; ++k)
        frames[k] = addSprite(this, numberedName("LSV_Frame_%d.png", k + 1), kFramePos[k], 1);
    for (int i = 0; i < kTrees; ++i) trees[i] = addSprite(this, "LSV_tree4.png", kTreePos[i], 1);
    // At order 0, so it is drawn behind the picture frames and the other trees although it is
    // created after them.
    upTree = addSprite(this, "LSV_up_Tree.png", Vec2(384, 83.83f), 0);
    homeButton = addSprite(this, "Trelli_btn_home.png", Vec2(74.4f, 893.30f), 1);
    moreGames = addSprite(this, "Trelli_btn_moregames.png", Vec2(226.8f, 893.30f), 1);
    // All three start outside the 768-wide layout, two past the right edge and one past the left,
    // so no cloud pops up in plain view.
    const Vec2 cloudPos[3] = {{1300, 488.56f}, {-200, 704}, {1600, 856.34f}};
    for (int i = 0; i < 3; ++i) Cloud[i] = addSprite(this, numberedName("LSV_Cloud%d.png", i + 1), cloudPos[i], 1);
    // Waits far outside the view and stays there if no icon advert is loaded.
    iconAdFrame = addSprite(this, "Ad_frame_New.png", pc::game::kIconAdAway, kIconZ);
}

void LevelScreen::startClouds() {
    driftCloud(Cloud[0], 1.0f, -400, 15.0f, 1300, 0);
    driftCloud(Cloud[1], 2.0f, 1300, 15.0f, -300, 0);
    driftCloud(Cloud[2], 1.5f, -300, 12.0f, 1300, 1.0f);
}

bool LevelScreen::OnTouchBegan(Touch* touch) {
    // Once a scene change is asked for, this hub takes no further choice.
    if (leaving_) return true;
    // The sprites' bounding boxes are in this layer's space, so the touch is converted before it
    // is compared with them.
    Vec2 at = convertToNodeSpace(touch->getLocation());
    if (homeButton->getBoundingBox().containsPoint(at)) {
        TAP_SOUND();
        backToTitle();
        return true;
    }
    if (moreGames->getBoundingBox().containsPoint(at)) {
        TAP_SOUND();
        Quorra::showMoreApps();
    }
    // The loop does not stop at the first hit: where two boxes overlap, the higher number is the
    // one left in isSelectedLevel.
    for (int k = 1; k <= kFrames; ++k)
        if (frames[k - 1]->getBoundingBox().containsPoint(at)) chooseFrame(k);
    return true;
}

// The dispatcher is one switch for the whole game, and the scene the hub
// replaces runs one last step after the change is asked for: an animation's
// lock taken in that step (an activity left by the exit popup's yes) would
// otherwise stay on, and nothing on the hub could ever be touched again.
void LevelScreen::onEnter() {
    Layer::onEnter();
    Enable_touch();
}

void LevelScreen::chooseFrame(int k) {
    TAP_SOUND();
    isSelectedLevel = k;
    Quorra::removeQuorraRewardListener();
    Quorra::hideIconAd();
    StoreiconadX = kIconAway;
    // A second choice within the wait only changes the level: the pending
    // call keeps its time.
    schedule([this](float dt) { repview(dt); }, "repview", kOpenDelay);
    // Asked for at the tap and not in repview, so that loading gets the half-second wait as a head
    // start.
    pc::game::preloadSections({"LevelScreen"}, pc::game::activitySections(isSelectedLevel));
}

void LevelScreen::repview(float) {
    // The timer would otherwise fire again every kOpenDelay; removing it makes this a single call.
    unschedule("repview");
    if (leaving_) return;
    Quorra::showBannerAdsTop();
    Quorra::showInterstitialAds();
    // The number is read now, not at the tap: frame 2 and then frame 5 within the wait opens
    // activity 5.
    auto next = pc::game::createActivityScene(isSelectedLevel);
    // leaving_ is still false here, so after a number without a scene the hub goes on taking taps.
    if (!next) {
        PC_LOGW("hub: no activity %d", isSelectedLevel);
        return;
    }
    // Set before the change is asked for, because the hub can still receive input until the new
    // scene takes over.
    leaving_ = true;
    if (Stage* s = Stage::current()) s->replaceScene(next);
}

void LevelScreen::onKeyRealeased(KeyCode) {
    if (leaving_) return;
    backToTitle();
}

void LevelScreen::backToTitle() {
    Quorra::removeQuorraRewardListener();
    // A frame may have been tapped less than half a second ago; its pending opening must not
    // override the way home.
    unschedule("repview");
    leaving_ = true;
    if (Stage* s = Stage::current()) s->replaceScene(MainScreen::createScene());
}

void LevelScreen::Enable_touch() {
    if (Stage* s = Stage::current()) s->events().setEnabled(true);
}

// Switches off input for the whole stage, not just this layer, so it needs a matching
// Enable_touch.
void LevelScreen::Disable_touch() {
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
}
