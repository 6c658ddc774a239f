// Building Cleaning_Room: the panel and overlays on top, then the room, its
// dirt, the furniture parked off screen and the progress bar above it.
#include "activities/cleaning/cleaning_room.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/progress_bar.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/event_hub.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::addPicture;
using pc::game::design;
using pc::game::numberedName;

namespace {
constexpr int kTopZ = 10;
constexpr float kDustbinIn = 1.0f;
constexpr float kTouchOn = 2.0f;
// Finished tools get 150 too (kToolDone, kDoneOpacity), so opacity does not tell a locked tool
// from a finished one. The tag does: it is set to 1 when a tool's work is done.
constexpr uint8_t kLocked = 150;

constexpr Vec2 kFloorDust{403, 217};
constexpr Vec2 kDustpan{-500, 512};
constexpr Vec2 kPaws[] = {{35, 324}, {119, 279}, {322, 272}, {440, 230}, {597, 253}, {684, 203}};
constexpr Vec2 kPotties[] = {{53, 271}, {400, 289}};
constexpr Vec2 kDustbin{99, 116};
constexpr Vec2 kToyBox{230, 80};
constexpr Vec2 kRubbish[] = {{700, 341}, {270, 225}, {190, 300}, {294, 99}};
constexpr Vec2 kToys[] = {{223, 386}, {482, 272}, {550, 558}, {51, 395}, {605, 413}};
constexpr Vec2 kFrame{344, 858};
constexpr Vec2 kPanel{385, 100};
constexpr Vec2 kTools[] = {{155, 105}, {310, 101}, {456, 101}, {604, 102}};
constexpr Vec2 kProgressOut{384, 1500};

}  // namespace

Ptr<Scene> Cleaning_Room::createScene() {
    auto scene = Scene::create();
    // If create() gives nothing, the caller still gets a scene, just an empty one.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

Ptr<Cleaning_Room> Cleaning_Room::create() { return createNode<Cleaning_Room>(); }

// Builds all the nodes first, then starts the opening on timers. The dustbin begins its slide at 1
// second, arrives at 1.5 and calls up the rubbish hints, and touch comes on at 2, so no piece can
// be picked up before the bin is in place.
bool Cleaning_Room::init() {
    if (!Layer::init()) return false;
    Quorra::removeQuorraRewardListener();

    Trelli_Setting_Panal::addTo(this, CR_Setting, kTopZ);
    for (int i = 1; i <= kOverlays; ++i) {
        // Overlays count from 1 so that overlay k can point at piece k. The seventh is kept for
        // the arrows and the sweeping hint, as no group has more than six pieces.
        Hand_Indication::addTo(this, CR_Hand[i], kTopZ);
    }

    buildLayout();
    for (int k = 1; k <= 4; ++k) Tool[k]->setOpacity(kLocked);
    // Football_Continue changes this tag to -1 once View_Done_Check is set. The hints skip a toy
    // only at tag 0, which putAway gives it, so this one is hinted both before and after that
    // change.
    Toy[5]->setTag(1);

    runAction(Sequence::create({DelayTime::create(kDustbinIn), CallFunc::create([this] { Dustbin_Entry_Exit(0); })}));
    scheduleOnce([this](float) { KeyBackON(); }, "KeyBackON", Trelli_Setting_Panal::kKeysOn);
    addListeners();
    pc::game::setEvents(false);
    scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kTouchOn);
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

void Cleaning_Room::buildLayout() {
    Background = addPicture(this, "CR_Bg.png", "Background", design({384, 512}), -2);
    Floor_Dust = addPicture(this, "CR_Floor_Dust.png", "Floor_Dust", design(kFloorDust), -2);
    Dustpan = addPicture(this, "FP_Dustpan.png", "Dustpan", design(kDustpan), 0);
    for (int k = 1; k <= 6; ++k)
        Paw[k] = addPicture(this, "CR_Paw.png", numberedName("Paw_%d", k), design(kPaws[k - 1]), -1);
    for (int k = 1; k <= 2; ++k)
        Potty[k] = addPicture(this, "CR_Potty.png", numberedName("Potty_%d", k), design(kPotties[k - 1]), 0);
    // The furniture waits 500 units to the left, the panel 500 below: the
    // slides bring each piece exactly onto its place.
    const Vec2 bin = design(kDustbin) - Vec2(kSlide, 0);
    // kSlide is taken off outside design(), because slideGroup later moves the piece by the same
    // unconverted kSlide. Inside the call it would be converted too, and the piece could stop
    // beside its place.
    const Vec2 box = design(kToyBox) - Vec2(kSlide, 0);
    Dustbin_Back = addPicture(this, "CR_Dustbin_Back.png", "Dustbin_Back", bin, 0);
    Toy_Box_Back = addPicture(this, "CR_Toy_Box_Back.png", "Toy_Box_Back", box, 0);
    // Pieces before the fronts, so what is put away shows behind them.
    for (int k = 1; k <= 4; ++k)
        Rubbish[k] = addPicture(this, numberedName("CR_Dustbin_Obj_Thumb_%d.png", k), numberedName("Rubbish_%d", k),
                               design(kRubbish[k - 1]), 0);
    for (int k = 1; k <= 5; ++k)
        Toy[k] = addPicture(this, numberedName("CR_Toy_Thumb_%d.png", k), numberedName("Toy_%d", k),
                           design(kToys[k - 1]), 0);
    Dustbin_Front = addPicture(this, "CR_Dustbin_Up.png", "Dustbin_Front", bin, 0);
    Toy_Box_Front = addPicture(this, "CR_Toy_Box_Up.png", "Toy_Box_Front", box, 0);
    Photo_Frame = addPicture(this, "CR_Frame_1.png", "Photo_Frame", design(kFrame), 0);
    Tool_Panel = addPicture(this, "CR_Panel.png", "Tool_Panel", design(kPanel) - Vec2(0, kSlide), 0);
    // The tools are siblings of the panel, not its children, so Panel_Entry_Exit has to slide all
    // five nodes by the same amount.
    for (int k = 1; k <= 4; ++k)
        Tool[k] = addPicture(this, numberedName("CR_Tool_%d.png", k), numberedName("Tool_%d", k),
                            design(kTools[k - 1]) - Vec2(0, kSlide), 0);

    auto bar = Create_Progress_Bar(this, kProgressOut, 0);
    Progress_Back = bar.back;
    Progress_Back->setName("OUT");
    Progress_Fill = bar.bar;
    Progress_Fill->setMidpoint(Vec2(0, 0));

    Drag_Image = addPicture(this, "", "Drag_Image", Vec2());
    // A child of the drag image, so the dust follows whatever is being carried. It is stopped here
    // and waits for a resetSystem from rubFeedback or the spray in cleanPotty. Both test the
    // pointer first, since the particle file may fail to load.
    if (auto dust = ParticleSystem::create("dust_particles.plist")) {
        dust->setName("Dust_Particles");
        dust->stopSystem();
        Dust_Particles = dust.get();
        Drag_Image->addChild(dust, -1);
    }
}

void Cleaning_Room::addListeners() {
    keys_ = pc::game::listenAsScene(this, {.began = [this](Touch* t) { return onTouchesBegan(t); },
                                           .moved = [this](Touch* t) { onTouchesMoved(t); },
                                           .ended = [this](Touch* t) { onTouchesEnded(t); },
                                           .keyReleased = [this] { onKeyReleased(); }});
}

void Cleaning_Room::Touch_Enable() { setTouch(true); }
void Cleaning_Room::Touch_Disable() { setTouch(false); }
// Switches on the listener alone; unlike Touch_Enable it leaves setEvents as it was.
void Cleaning_Room::KeyBackON() {
    if (keys_) keys_->setEnabled(true);
}

// Keeps the room's listener and the wider event switch in step. The listener is tested because it
// does not exist until addListeners has run.
void Cleaning_Room::setTouch(bool on) {
    if (keys_) keys_->setEnabled(on);
    pc::game::setEvents(on);
}
