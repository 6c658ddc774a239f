/*
 * Builds the juice scene and holds the animations its stages share. init lays out the pictures,
 * with the bowl off to the right and the packet and bottle at scale 0; timers then run
 * Start_Effect and Mixture_Enter, which slides the blender in. After that the touch methods call
 * the entries, exits and pops. The step lives in Bg's tag, so Bg must exist before step or setStep
 * is called.
 */
#include "activities/feeding/juice_view.h"

#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "activities/feeding/feeding_parts.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/pictures.h"
#include "common/side_game.h"
#include "common/sound_cues.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;

namespace {
constexpr int kOverlayZ = 5;
constexpr int kPanelZ = 3;
constexpr float kStartDelay = 0.2f;
constexpr float kEnterDelay = 0.5f;
constexpr float kEnterMove = 0.5f;
// Used both to build the blender off its place and to move it in, so the two cancel exactly.
constexpr Vec2 kBlenderSlide{500, 0};
constexpr Vec2 kLidHint{195, 625};
constexpr float kLidHintDelay = 1.2f;
constexpr float kHintScale = 0.7f;
constexpr Vec2 kBowlIn{550, 714};
constexpr Vec2 kBowlOut{1050, 714};
constexpr Vec2 kBowlParked{1050, 320};
constexpr float kBowlMove = 0.5f;
constexpr Vec2 kBowlHintTo{223, 623};
constexpr float kBowlHintDelay = 1.5f;
constexpr float kBowlHintScale = 0.5f;
constexpr float kPopHalf = 0.2f;
constexpr float kFrame = 0.1f;
constexpr float kPopScale = 0.9f;
constexpr float kCompletePop = 1.0f;

using pc::game::addPicture;
using pc::game::cueAction;
using pc::game::design;
using pc::game::feeding::centreOf;
using pc::game::kEndless;

// A vertical bar that fills from the bottom, empty at first.
ProgressTimer* addRisingLevel(Node* parent, const char* file, const char* name, Vec2 at, int z = 0) {
    return pc::game::feeding::addLevel(parent, file, name, at, Vec2(1, 0), 0, z);
}

// Builds a stream that stays idle until a pour calls resetSystem. Returns null when the effect
// cannot be loaded, so callers must test the pointer.
ParticleSystem* addStream(Node* parent, const char* file, const char* name, Vec2 at, float lifeVar, int z = 0) {
    auto p = ParticleSystem::create(file);
    if (!p) return nullptr;
    p->setName(name);
    p->setPosition(at);
    p->stopSystem();
    p->setLifeVar(lifeVar);
    p->setPositionType(PositionType::Grouped);
    parent->addChild(p, z);
    return p.get();
}
}  // namespace

Ptr<Scene> Juice_View::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Juice_View> Juice_View::create() { return createNode<Juice_View>(); }

int Juice_View::step() const { return Bg->getTag(); }
void Juice_View::setStep(int s) { Bg->setTag(s); }

bool Juice_View::init() {
    Quorra::removeQuorraRewardListener();
    View_Done_Check = false;

    Hint = Hand_Indication::addTo(this, JV_Hand, kOverlayZ);
    Trelli_Setting_Panal::addTo(this, JV_stn, kPanelZ);

    Bg = addPicture(this, "JV_Bg.png", "Bg", design(Vec2(384, 512)));
    Drag_Image = addPicture(this, "", "Drag_Image", Vec2(), 1);
    Bowl = addPicture(this, "JV_Bowl.png", "Bowl", design(Vec2(1550, 714)));
    Bowl_Strawberry = addPicture(Bowl, "JV_Strawberry.png", "Bowl_Strawberry", Vec2(135, 100));
    Bowl_Front = addPicture(Bowl, "JV_Bowl_up.png", "Bowl_Front", centreOf(Bowl));
    Lid_Marker = addPicture(this, "JV_Strawberry.png", "Lid_Marker", design(Vec2(361, 396)));
    // Invisible: the node serves for its tag, which tells putLidOn whether the lid has gone back
    // once.
    Lid_Marker->setOpacity(0);
    Mixture_Create();
    Milk_Bottle_Create();
    Milk_Packet = addPicture(this, "JV_Milk_Packet.png", "Milk_Packet", design(Vec2(608, 370)));
    // Scale 0 also keeps the packet from being grabbed, as OnTouchBegan tests it, until
    // Scale_Action grows it.
    Milk_Packet->setScale(0);

    scheduleOnce([this](float) { Start_Effect(); }, "Start_Effect", kStartDelay);
    pc::game::listenAsScene(this);
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

// Stacks the blender by z: the jug's back at 1, the contents at 2, the lid at 3, the jug's front
// at 4, the switch at 5, so the contents show inside the jug. Lid_Home and Lid_Aside are in the
// blender's space, as the lid is its child. Pouring_Jug is a separate mirrored jug on the layer.
void Juice_View::Mixture_Create() {
    Mixture_Base = addPicture(this, "JV_Mixture_Part_1.png", "Mixture_Base",
                              design(Vec2(230, 219)) - kBlenderSlide, 1);
    // Anchored at the bottom, so the mixer's squash pulls the top down and the foot stays put.
    Mixture_Base->setAnchorPoint(Vec2(0.5f, 0));
    Node* base = Mixture_Base;
    const Vec2 mid = centreOf(base);
    Lid_Home = mid;
    Lid_Aside = Vec2(320, -180);
    Jug_Back = addPicture(base, "JV_Mixture_Part_2.png", "Jug_Back", mid, 1);
    Liquid = addPicture(base, "", "Liquid", mid, 2);
    Lid = addPicture(base, "JV_Mixture_Part_3.png", "Lid", Lid_Home, 3);
    Jug_Front = addPicture(base, "JV_Mixture_Part_4.png", "Jug_Front", mid, 4);
    Switch = addPicture(base, "JV_Mixture_Part_5.png", "Switch", Vec2(106, 93), 5);
    Switch->setOpacity(255);
    Milk_Stream = addStream(base, "Milk_Liquid_Particle.plist", "Milk_Stream", Vec2(195, 580), 0.35f, 2);
    Jug_Strawberry = addPicture(base, "JV_Strawberry.png", "Jug_Strawberry", Vec2(114, 442), 2);
    Jug_Strawberry->setScale(0.5f);
    Jug_Strawberry->setVisible(false);
    Milk_Level = addRisingLevel(base, "JV_Mixture_Milk_Progress.png", "Milk_Level", mid, 2);

    Pouring_Jug = addPicture(this, "JV_Mixture_Part_2.png", "Pouring_Jug", design(Vec2(160, 730)));
    Pouring_Jug->setAnchorPoint(Vec2(0.5f, 0));
    Pouring_Jug->setScaleX(-1);
    Pouring_Jug->setVisible(false);
    Pouring_Jug_Liquid = addPicture(Pouring_Jug, "JV_Milk_1.png", "Pouring_Jug_Liquid", Vec2(129, 471), 2);
    // Anchored at the top, so scaling to 0 shrinks the liquid towards its upper edge.
    Pouring_Jug_Liquid->setAnchorPoint(Vec2(0.5f, 1));
    Pouring_Jug_Front = addPicture(Pouring_Jug, "JV_Mixture_Part_4.png", "Pouring_Jug_Front", Vec2(130, 0), 3);
    Pouring_Jug_Front->setAnchorPoint(Vec2(0.5f, 0));
}

// Fill and stream lie between the bottle's back and front pictures. The bottle stays at scale 0
// until switchOff pops it up; centreOf reads the content size, which scale does not change.
void Juice_View::Milk_Bottle_Create() {
    Bottle = addPicture(this, "JV_Milk_Bottle_Back.png", "Bottle", design(Vec2(600, 452)), 1);
    Bottle->setScale(0);
    const Vec2 mid = centreOf(Bottle);
    addPicture(Bottle, "JV_Milk_Bottle_Shadow.png", "Bottle_Shadow", mid + Vec2(-15, 40), -1);
    Bottle_Fill = addRisingLevel(Bottle, "JV_Milk.png", "Bottle_Fill", mid);
    Juice_Stream = addStream(Bottle, "Juice_Liquid_Particle.plist", "Juice_Stream", Vec2(55, 330), 0.25f);
    if (Juice_Stream) Juice_Stream->setScaleX(-1);
    addPicture(Bottle, "JV_Milk_Bottle_Front.png", "Bottle_Front", mid);
}

// Runs 0.2 s after init. The blender starts 0.5 s later, at 0.7 s, and stands still at 1.2 s.
void Juice_View::Start_Effect() {
    scheduleOnce([this](float) { Mixture_Enter(); }, "Mixture_Enter", kEnterDelay);
    Hint->HideHand();
    Hint->TapEffect(design(kLidHint), kLidHintDelay, kHintScale, kEndless, 0);
}

void Juice_View::Mixture_Enter() {
    Mixture_Base->runAction(EaseBackOut::create(MoveBy::create(kEnterMove, kBlenderSlide)));
    // Starts the hint over, so its 1.2 s wait counts from the slide, not from Start_Effect.
    Hint->HideHand();
    Hint->TapEffect(design(kLidHint), kLidHintDelay, kHintScale, kEndless, 0);
}

void Juice_View::Plate_Enter() { Bowl->runAction(EaseBackOut::create(MoveTo::create(kBowlMove, design(kBowlIn)))); }

// dropStrawberries schedules this for the end of the tilt. The final jump happens after the bowl
// has slid aside.
void Juice_View::Plate_Exit() {
    Bowl->runAction(Sequence::create(
        {EaseBackIn::create(MoveTo::create(kBowlMove, design(kBowlOut))), Place::create(design(kBowlParked))}));
}

// Any type but 7 leaves the present hint alone.
void Juice_View::Tool_Indication(int type) {
    if (type != 7) return;
    Hint->HideHand();
    Hint->OneWayMove(design(kBowlIn), design(kBowlHintTo), 0, kBowlHintDelay, kBowlHintScale, kEndless);
}

// Waits, plays the sound, then scales to 0.9 and on to 1.0 in 0.2 s each, so a sprite at 0 grows
// into view. With the bottle's 0.2 s delay that takes 0.6 s. The wait is an action too, so
// OnTouchBegan sees the sprite as busy from the start.
void Juice_View::Scale_Action(float delay, int repeat, Sprite* sprite) {
    auto once = Sequence::create({EaseIn::create(ScaleTo::create(kPopHalf, kPopScale), 1.0f),
                                  EaseIn::create(ScaleTo::create(kPopHalf, 1.0f), 1.0f)});
    sprite->runAction(Sequence::create({DelayTime::create(delay),
                                        cueAction("Popup_close.mp3"),
                                        Repeat::create(once, static_cast<uint32_t>(repeat))}));
}

// Loops until the sprite's actions are stopped, which switchOff does for Liquid.
void Juice_View::Liquid_Frame_Animaton(Sprite* sprite) {
    auto frames = Animation::create({"JV_Milk_1.png", "JV_Milk_1.png", "JV_Milk_1.png"}, kFrame);
    sprite->runAction(RepeatForever::create(Animate::create(frames)));
}

// Runs from the timer in putLidOn, when the lid is back on for the second time.
void Juice_View::View_Complete() {
    pc::game::setEvents(false);
    pc::game::finishSideGame(this, kCompletePop);
}
