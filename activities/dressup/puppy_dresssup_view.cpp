// The scene frame of the dress-up: start-up, the puppy, completion, input
// switches. The panels are in dressup_panels.cpp, the taps in
// dressup_touch.cpp.
#include "activities/dressup/puppy_dresssup_view.h"

#include "activities/dressup/watch_ad_popup.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/listeners.h"
#include "common/pictures.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using namespace pc::game::dressup;
using pc::game::addScaledPicture;
using pc::game::design;

namespace {

// Keeps the control panel and the hint hand above the category panel (z 3) and a flying thumbnail
// (z 1).
constexpr int kOverlayZ = 10;

// The z value splits the puppy in two: tail and body at 0, the head parts at 1. Worn pieces are
// slotted between or above these layers.
struct Part {
    const char* file;
    Vec2 at;
    int z;
};
// In the order they are added: equal z draws in this order.
constexpr Part kBodyParts[] = {
    {"PDV_Eyeback.png", {283, 440}, 1}, {"PDV_Eye.png", {271, 438}, 1},     {"PDV_Tail.png", {119, 250}, 0},
    {"PDV_Body.png", {255, 231}, 0},    {"PDV_Face.png", {285, 489}, 1},    {"PDV_Ear.png", {271, 440}, 1},
    {"PDV_Eyebrow.png", {290, 531}, 1}, {"PDV_EyeLash.png", {267, 444}, 1}, {"PDV_Lips.png", {253, 353}, 1},
};

}  // namespace

Ptr<Scene> Puppy_Dresssup_View::createScene() {
    auto scene = Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

Ptr<Puppy_Dresssup_View> Puppy_Dresssup_View::create() { return createNode<Puppy_Dresssup_View>(); }

bool Puppy_Dresssup_View::init() {
    selected_.fill(kInitialItem);
    dressupNextVar = 1;

    setting = Trelli_Setting_Panal::addTo(this, Puppy_Dresssup_Setting, kOverlayZ);
    hand = Hand_Indication::addTo(this, Puppy_Dresssup_Hand, kOverlayZ);

    Quorra::removeQuorraRewardListener();
    Quorra::hideIconAd();

    addScaledPicture(this, "PDV_Bg.png", {384, 512});

    Characer_Create();
    Side_Panel_Create();
    Main_Panel_Create();

    auto popup = Watch_Ad_Popup::create();
    watchPopup = popup.get();
    watchPopup->onUnlocked = [this](int k, int n) { unlocked(k, n); };
    addChild(popup, Watch_Ad_Popup::kZ);

    setScaleY(IPHONESCALE);
    scheduleOnce([this](float) { KeyBackON(); }, "KeyBackON", kKeysOn);

    auto touches = TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
    auto keys = KeyListener::create();
    keys->setEnabled(false);  // key releases here do nothing; the panel has the back key
    keys_ = keys.get();
    if (Stage* s = Stage::current()) {
        s->events().addTouchListener(touches, this);
        s->events().addKeyListener(keys, this);
        // Input is off for the whole game, not just this layer, until the timer below calls
        // Touch_Enable. That is at 1.0 s, just when the category panel arrives: 0.5 s of delay
        // plus 0.5 s of slide.
        s->events().setEnabled(false);
    }
    scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kInputBlock);
    viewScale(this);
    return true;
}

void Puppy_Dresssup_View::Characer_Create() {
    auto layer = Node::create();
    character = layer.get();
    addChild(layer);
    for (const Part& p : kBodyParts) {
        auto s = Sprite::create(p.file);
        s->setPosition(design(p.at));
        character->addChild(s, p.z);
    }
    // Counting down adds shoes first and collar last, so at equal z the dress covers the shoes and
    // the collar covers the dress. All are added after the body and so draw over it.
    for (int k = K; k >= 1; --k) {
        auto s = Sprite::create(useName(k, kInitialItem));
        s->setPosition(design(categoryInfo(k).wornAt));
        s->setVisible(false);
        wornPiece[k] = s.get();
        character->addChild(s, 0);
    }
    // At z 0 the hat and goggles would be hidden behind the face, which is at 1; raised to 1 they
    // draw after the head parts added earlier.
    character->reorderChild(wornPiece[kHat], 1);
    character->reorderChild(wornPiece[kGoggles], 1);
}

// Runs after each landing and asks whether every category has had a piece on at some time, not
// whether all are on now. With the collar taken off again, the last missing category still
// completes the scene. completed_ lets the burst and the next button come only once.
void Puppy_Dresssup_View::View_Complete() {
    for (int k = 1; k <= K; ++k)
        if (!worn_[k]) return;
    if (completed_) return;
    completed_ = true;
    pc::game::finishBurstAtCentre(hand);
    setting->Level_Complatestn();
}

void Puppy_Dresssup_View::Touch_Enable() {
    keys_->setEnabled(true);
    pc::game::setEvents(true);
}

// Switches input off for the whole game, so each call needs a scheduled Touch_Enable to follow, as
// in tapItem; without it the scene would stay deaf to touches.
void Puppy_Dresssup_View::Touch_Disable() {
    keys_->setEnabled(false);
    pc::game::setEvents(false);
}

void Puppy_Dresssup_View::KeyBackON() { keys_->setEnabled(true); }
