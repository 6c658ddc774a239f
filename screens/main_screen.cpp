/*
 * Builds the title layer and runs its entry animation. init creates the nodes first, since the
 * entry, the clouds and the icon advert all use the pointers that buildLayout stores; those
 * pointers do not own anything, the layer's child list keeps the nodes alive. Movement is left to
 * engine actions started once, so there is no per-frame update. Touches then go through
 * OnTouchBegan, which replaces the scene with the level screen and uses leaving_ to do so only
 * once.
 */
#include "screens/main_screen.h"
#include "screens/preload_sets.h"
#include "screens/screen_parts.h"


#include "common/listeners.h"
#include "common/numbered_name.h"
#include "app/design_space.h"
#include "common/ad_bridge.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/skeleton/skeleton_animation.h"
#include "screens/icon_ad_frame.h"
#include "screens/level_screen.h"

using namespace pc;

namespace {

// Times in seconds. Play waits 0.5 and falls for 0.5, so it lands at 1.0, just as the more-games
// button starts its own fall, which ends at 1.5.
constexpr float kDrop = 0.5f;
constexpr float kStarSpin = 10.0f;
constexpr float kPlayDelay = 0.5f;
constexpr float kMoreDelay = 1.0f;
constexpr float kPulseHalf = 0.5f;
// Far above the 0 and 1 used for the other nodes, so the advert frame draws over them.
constexpr int kIconZ = 5010;

// The puppy's removable parts; the title shows it clean.
const char* const kHiddenSlots[] = {
    "Drt1", "Drt2", "Drt3", "Drt4", "Drt5",  //
    "cactus1", "cactus2", "cactus3", "cactus4",  //
    "shuye_zhiliaoshi1", "shuye_zhiliaoshi2",  //
    "Brush_Hair1", "Brush_Hair2", "Brush_Hair3", "Brush_Hair4", "Brush_Hair5", "Brush_Hair6", "Brush_Hair7"};

using pc::game::addSprite;
using pc::game::numberedName;

// EaseBackOut runs a little past the target and settles back, which gives the landing its bounce.
Ptr<FiniteTimeAction> dropTo(Vec2 to) { return EaseBackOut::create(MoveTo::create(kDrop, to)); }

// Wrapped in CallFunc so that the sound plays when the sequence reaches this step, not while the
// sequence is being built.
Ptr<FiniteTimeAction> entrySound() {
    return CallFunc::create([] { pc::game::playCue(MainScreen::kEntrySound); });
}

}  // namespace

Ptr<Scene> MainScreen::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<MainScreen> MainScreen::create() { return createNode<MainScreen>(); }

bool MainScreen::init() {
    Quorra::removeQuorraRewardListener();
    Quorra::hideBannerAds();
    Quorra::hideRectangleBanner();
    buildLayout();
    startEntry();
    startClouds();
    // Naming this screen as the showing one keeps its pictures in the cache while those of the
    // level screen are prepared.
    pc::game::preloadSections({"MainScreen"}, {"LevelScreen"});
    pc::game::showIconAdIfLoaded(iconAdFrame, Vec2(92, 84), 92, 95);

    pc::game::listenToTouches(this, {.began = [this](Touch* t) { return OnTouchBegan(t); },
                                     .moved = [this](Touch* t) { OnTouchMove(t); },
                                     .ended = [this](Touch* t) { OnTouchEnd(t); }});
    pc::game::listenToKeyReleases(this, [this](KeyCode k) { onKeyRealeased(k); });
    return true;
}

// The title, both buttons and the clouds start out of view (y 1500, y -200, x -200 and 1600);
// startEntry and startClouds bring them in.
void MainScreen::buildLayout() {
    background = addSprite(this, "MS_BG_1300.png", Vec2(384, 512), 0);
    decorations[0] = addSprite(this, numberedName("MS_%d.png", 1), Vec2(710.4f, 152.34f), 1);
    decorations[1] = addSprite(this, numberedName("MS_%d.png", 2), Vec2(85.2f, 152.34f), 1);

    auto puppy = SkeletonAnimation::createWithFiles("Dog.json", "Dog.atlas", 1.0f);
    puppy->setPosition(Vec2(205.2f, 197.41f));
    puppy->setScale(kDogScale);
    puppy->setAnimation(0, "Normal", true);
    dog = puppy.get();
    addChild(puppy, 0);
    // Needs dog to be set, so it must stay after the assignment above.
    dressPuppy();

    star = addSprite(this, "MS_Star-2.png", Vec2(321.6f, 781.52f), 1);
    star->setVisible(false);
    title = addSprite(this, "MS_Taital.png", Vec2(344.4f, 1500), 1);
    playButton = addSprite(this, "MS_Play.png", Vec2(462, -200), 1);
    moreGames = addSprite(this, "Trelli_btn_moregames.png", Vec2(662.4f, -200), 1);
    // The index is one less than the number in the file name: Cloud[1] shows picture 2 and
    // Cloud[2] picture 3.
    Cloud[1] = addSprite(this, numberedName("LSV_Cloud%d.png", 2), Vec2(-200, 704), 1);
    Cloud[2] = addSprite(this, numberedName("LSV_Cloud%d.png", 3), Vec2(1600, 856.34f), 1);
    iconAdFrame = addSprite(this, "Ad_frame_New.png", pc::game::kIconAdAway, kIconZ);
}

void MainScreen::dressPuppy() {
    // A name may match several slots, so each match gets alpha 0; the slots stay in the skeleton
    // and are merely invisible.
    for (const char* name : kHiddenSlots)
        for (Slot* slot : dog->findSlots(name)) slot->color.a = 0;
}

void MainScreen::startEntry() {
    pc::game::playCue(kEntrySound);
    title->runAction(dropTo(Vec2(344.4f, 808.56f)));

    // Both star actions run side by side. The spin starts while the star is still hidden, so at 10
    // s a turn it appears after 0.5 s already turned by 18 degrees.
    star->runAction(Sequence::create({DelayTime::create(kPlayDelay), Show::create()}));
    star->runAction(RepeatForever::create(RotateBy::create(kStarSpin, 360)));

    playButton->runAction(Sequence::create({
        DelayTime::create(kPlayDelay),
        entrySound(),
        dropTo(Vec2(462, 194.70f)),
    }));
    // The average gives one uniform scale even when the two screen factors differ. With both at 1
    // the button swings between 1.0 and 0.9 once a second; this changes only scale, so it can run
    // together with the drop, which changes only position.
    float rest = (POSX() + POSY()) / 2;
    playButton->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(kPulseHalf, rest),
        ScaleTo::create(kPulseHalf, 0.9f * rest),
    })));

    moreGames->runAction(Sequence::create({
        DelayTime::create(kMoreDelay),
        entrySound(),
        dropTo(Vec2(662.4f, 297.46f)),
    }));
}

void MainScreen::startClouds() {
    // The clouds travel in opposite directions. The first repeats every 2 + 15 + 5 = 22 s, the
    // second every 1.5 + 12 + 5 + 1 = 19.5 s, so they keep shifting against each other.
    pc::game::driftCloud(Cloud[1], 2.0f, 1300, 15.0f, -300, 0);
    pc::game::driftCloud(Cloud[2], 1.5f, -300, 12.0f, 1300, 1.0f);
}

bool MainScreen::OnTouchBegan(Touch* touch) {
    // Bounding boxes are in the parent's coordinates, so the touch is converted to this layer's
    // space before the tests.
    Vec2 at = convertToNodeSpace(touch->getLocation());
    if (playButton->getBoundingBox().containsPoint(at) && !leaving_) {
        TAP_SOUND();
        // Set before the replacement, so another touch on play cannot build a second level scene.
        leaving_ = true;
        if (Stage* s = Stage::current()) s->replaceScene(LevelScreen::createScene());
    }
    if (moreGames->getBoundingBox().containsPoint(at)) {
        TAP_SOUND();
        Quorra::showMoreApps();
    }
    return true;
}

void MainScreen::onKeyRealeased(KeyCode) {
    if (Stage* s = Stage::current()) s->end();
}

void MainScreen::Enable_touch() {
    if (Stage* s = Stage::current()) s->events().setEnabled(true);
}

// Switches off the event hub of the whole stage, not just this layer's listeners.
void MainScreen::Disable_touch() {
    if (Stage* s = Stage::current()) s->events().setEnabled(false);
}
