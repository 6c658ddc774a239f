// Building Football_Popup and its entry: the board with the flat, muddy
// ball, the tool panel below the screen, the pump parts hidden until the
// pump is taken, and the progress bar above the screen.
#include "activities/cleaning/football_popup.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/listeners.h"
#include "common/pictures.h"
#include "common/progress_bar.h"
#include "common/sound_cues.h"
#include "common/tool_tray.h"
#include "engine/action/ease_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/event_hub.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
namespace tray = pc::game::tray;
using pc::game::addPicture;
using pc::game::design;

namespace {
constexpr int kTopZ = 3;
constexpr float kEnterDelay = 1.0f;
// Taken off the panel and both tools in buildLayout and added back in Enter_Effect. Both sides use
// it unscaled, outside design(), so the three land on their design places.
constexpr float kRise = 500;
constexpr float kRiseTime = 0.3f;
constexpr float kTouchOn = 0.5f;
// As long as the rise, because the hint reads the towel's position when it starts and would point
// too low any earlier.
constexpr float kFirstHint = 0.3f;
constexpr float kPanelScale = 0.85f;

constexpr Vec2 kBoard{381.95f, 512};
constexpr Vec2 kDirt{374.78f, 482.06f};
constexpr Vec2 kPanel{381.95f, 108.23f};
constexpr Vec2 kTowelItem{240.64f, 110.54f};
constexpr Vec2 kPumpItem{527.36f, 108.23f};
constexpr Vec2 kPumpBody{326.66f, 348.5f};
constexpr Vec2 kPumpHandle{80.9f, 478.22f};
constexpr Vec2 kPumpHose{93.18f, 366.15f};
constexpr Vec2 kProgressOut{384, 1500};

}  // namespace

Ptr<Scene> Football_Popup::createScene() {
    auto scene = Scene::create();
    // If create() yields nothing, the caller still gets a scene, only without the game in it.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

Ptr<Football_Popup> Football_Popup::create() { return createNode<Football_Popup>(); }

bool Football_Popup::init() {
    if (!Layer::init()) return false;
    Quorra::removeQuorraRewardListener();
    Log_Counter = 1;
    View_Done_Check = false;
    Hand_Indication::addTo(this, FP_Hand, kTopZ);
    Trelli_Setting_Panal::addTo(this, FP_stn, kTopZ);

    buildLayout();
    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", kEnterDelay);
    pc::game::listenAsScene(this);
    // Touches stay off until Enter_Effect has run and its own timer has ended, 1.0 + 0.5 = 1.5 s
    // in all, so no tool can be taken while it is below the screen or rising.
    Disable_touch();
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

void Football_Popup::buildLayout() {
    addPicture(this, "FJ_Bg.png", "Background", design({384, 512}));
    Board = addPicture(this, "FP_Popup.png", "Board", design(kBoard));
    Ball = addPicture(this, "FP_Ball_1.png", "Ball", design(kBoard));
    Dirt = addPicture(this, "FP_Dirt.png", "Dirt", design(kDirt));
    Panel = addPicture(this, "FJ_Panel.png", "Panel", design(kPanel) - Vec2(0, kRise));
    Panel->setScale(kPanelScale);
    Towel_Item = addPicture(this, "FP_Tool_Towel_Panel.png", "Towel_Item", design(kTowelItem) - Vec2(0, kRise));
    Pump_Item = addPicture(this, "FP_Tool_Pump_Panel.png", "Pump_Item", design(kPumpItem) - Vec2(0, kRise));
    // The colour is the lock: OnTouchBegan accepts the pump only when it is white, and towelDone
    // turns it white once the towel has landed.
    Pump_Item->setColor(tray::kLocked);
    Pump_Body = addPicture(this, "FP_Tool_Pump_1.png", "Pump_Body", design(kPumpBody));
    Pump_Handle = addPicture(this, "FP_Tool_Pump_6.png", "Pump_Handle", design(kPumpHandle));
    Pump_Hose = addPicture(this, "FP_Tool_Pump_5.png", "Pump_Hose", design(kPumpHose));
    for (Sprite* s : {Pump_Body, Pump_Handle, Pump_Hose}) s->setVisible(false);

    auto bar = Create_Progress_Bar(this, kProgressOut, 0);
    Progress_Back = bar.back;
    // Slide_Progress_In returns unless it finds this name, so without it the bar would stay above
    // the screen.
    Progress_Back->setName("OUT");
    Progress_Fill = bar.bar;
    Progress_Fill->setMidpoint(Vec2(0, 0));

    // The tag has to be -1 when play starts: the first hint and the towel pick both test for it.
    Drag_Image = addPicture(this, "", "Drag_Image", Vec2());
}

void Football_Popup::Enter_Effect() {
    pc::game::playCue("Panel_Entry.mp3");
    // These are relative moves, so this may run only once per game; a second run would lift the
    // panel and tools by another 500.
    for (Sprite* s : {Panel, Pump_Item, Towel_Item})
        s->runAction(EaseBackOut::create(MoveBy::create(kRiseTime, Vec2(0, kRise))));
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", kTouchOn);
    scheduleOnce([this](float) { Tool_Indication(); }, "Tool_Indication", kFirstHint);
}

void Football_Popup::Enable_touch() {
    pc::game::setEvents(true);
}

void Football_Popup::Disable_touch() {
    pc::game::setEvents(false);
}
