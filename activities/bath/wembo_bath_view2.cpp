// WemboBathView2's frame and build: control panel, hint overlay, listeners,
// the clean puppy, the water drops, the panel and tools, and the two
// close-ups, which wait hidden until their tool is tapped.
#include "activities/bath/wembo_bath_view2.h"

#include "activities/bath/bath_parts.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

using namespace pc;
using namespace pc::game::bath;
using pc::game::addPicture;
using pc::game::design;
using pc::game::kDesignCentre;
using pc::game::kFar;
using pc::game::kThumbFaded;
using pc::game::numberedName;

namespace {
// The layers stack as 20 for hints, 15 for close-ups, 10 for the tools in use and 2 for the drops.
// A close-up placed above 20 would cover the hints.
constexpr int kHintZ = 20;
constexpr int kPopupZ = 15;
constexpr float kDogScale = 0.47f;
constexpr uint8_t kShade = 150;
constexpr float kFirstSecond = 1.0f;
constexpr float kPanelLeadIn = 0.1f;
constexpr float kFoamPulse = 0.5f;
constexpr float kCutterFrame = 0.2f;
constexpr Vec2 kTeethAt{387, 482};
// Level with brushHome and cutterHome and 500 units to their right, so parked and home differ in x
// alone.
constexpr Vec2 kToolParked{500 + 500, 230};
constexpr Vec2 kFoamAt{52, 26};
constexpr Vec2 kNailAnchor{0.5f, 0.9f};
constexpr float kNailStretch = 1.2f;
constexpr float kNailMarkerScale = 0.5f;
constexpr Vec2 kNailsAt[4] = {{242, 455}, {340, 454}, {474, 454}, {570, 474}};
constexpr Vec2 kNailMarkersAt[4] = {{261, 336}, {357, 313}, {464, 313}, {563, 347}};
// Drops that sit off the grid, by 0-based index.
struct MovedDrop {
    // Counts from 0 like the loop in buildDrops, so index 6 is the picture named waterDrop7, kept
    // in waterDrops[7].
    int index;
    Vec2 at;
};
constexpr MovedDrop kMovedDrops[] = {{6, {202, 596}}, {8, {586, 594}}, {15, {332, 359}}, {19, {475, 359}}};
}  // namespace

Ptr<Scene> WemboBathView2::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<WemboBathView2> WemboBathView2::create() { return createNode<WemboBathView2>(); }

// The order matters: playAnimation and hideSlot need the puppy, and panelEntry needs the
// thumbPanel that buildPanelAndTools makes. The stage starts on tool 1, with touch held off for
// the first second.
bool WemboBathView2::init() {
    Quorra::removeQuorraRewardListener();
    dropCount = kDrops;
    dryingTicks = 0;
    selectedTool = 0;
    addFrame(BathV2_stn, Cls_HandIndi2, kHintZ);

    background = addPicture(this, "Wembo_BathV2BG.png", "background", design(kDesignCentre), 0);
    dog = addPuppy(this, design(kDogAt), kDogScale);
    playAnimation("Normal");
    // The first stage cleaned all of these off.
    for (int n = 1; n <= 7; ++n) {
        // One loop to 7 serves four families of slots that hold 4, 5, 7 and 2 members, and each
        // test is one family's limit. At n = 6 just Brush_Hair6 is hidden. A family that grows
        // past 7 needs a longer loop as well.
        if (n <= 4) hideSlot(dog, numberedName("cactus%d", n));
        if (n <= 5) hideSlot(dog, numberedName("Drt%d", n));
        hideSlot(dog, numberedName("Brush_Hair%d", n));
        if (n <= 2) hideSlot(dog, numberedName("shuye_zhiliaoshi%d", n));
    }
    buildDrops();
    buildPanelAndTools();
    buildBrushPopup();
    buildNailPopup();

    activateTool(1);
    // The callback reads `step` when it runs, not here, so the hint fits the step that is current
    // by then.
    panelEntry(thumbPanel, kPanelLeadIn, [this] { showHint(step); });
    TouchDisable(kFirstSecond);
    viewScale(this);
    return true;
}

// Rows of five, 75 units apart across and 110 down, starting at {245, 765}: k = 7 is column 2, row
// 1, so {395, 655}. An entry in kMovedDrops replaces the grid point: k = 6 would be {320, 655} and
// becomes {202, 596}.
void WemboBathView2::buildDrops() {
    for (int k = 0; k < kDrops; ++k) {
        Vec2 at(245.0f + 75.0f * static_cast<float>(k % 5), 765.0f - 110.0f * static_cast<float>(k / 5));
        for (const MovedDrop& m : kMovedDrops)
            if (m.index == k) at = m.at;
        waterDrops[k + 1] =
            addPicture(this, "Wembo_BathV1_WaterDrop.png", numberedName("waterDrop%d", k + 1), design(at), 2);
    }
}

void WemboBathView2::buildPanelAndTools() {
    thumbPanel = addThumbPanel(this);
    for (int i = 1; i <= kThumbs; ++i) {
        // The slots are in the panel's own space, without design(), because the thumbs are its
        // children and travel with it. Tools 4 and 5 share the slot {550, 93}, so they cannot be
        // shown side by side.
        toolThumbs[i] = addPicture(thumbPanel, numberedName("Wembo_BathV2_Tool%dThumb.png", i),
                                   numberedName("toolThumb%d", i), kThumbSlots[i - 1], 0, false);
        toolThumbs[i]->setOpacity(kThumbFaded);
    }
    for (int i = 1; i <= 3; ++i)
        useTools[i] = addPicture(this, numberedName("Wembo_BathV2_UseTool%d.png", i), numberedName("useTool%d", i),
                                 kFar, 10);
    contactMarker = addPicture(this, "Wembo_BathV1_Catcus.png", "contactMarker", kFar, -1, false);
}

void WemboBathView2::buildBrushPopup() {
    auto popup = Layer::create();
    popup->setName("brushPopup");
    popup->setVisible(false);
    // This raw pointer outlives the local Ptr because the popup stays a child of the view;
    // removing the popup would leave it dangling.
    brushPopup = popup.get();
    addChild(popup, kPopupZ);
    addPicture(brushPopup, "Common_TransparentBG.png", "brushShade", design(kDesignCentre), 0)->setOpacity(kShade);
    addPicture(brushPopup, "Wembo_BathV2_BrushPopupMouth.png", "mouth", design(kDesignCentre), 0);
    teethWhite = addPicture(brushPopup, "Wembo_BathV2_BrushPopupTeethWhite.png", "teethWhite", design(kTeethAt), 0);
    // Has the same spot and z as the white teeth, so it must be added after them to lie on top.
    teethYellow = addPicture(brushPopup, "Wembo_BathV2_BrushPopupTeethYellow.png", "teethYellow", design(kTeethAt), 0);
    toothbrush = addPicture(brushPopup, "Wembo_BathV2_BrushPopup_Brush.png", "toothbrush", design(kToolParked), 0);
    brushFoam = addPicture(toothbrush, "Wembo_BathV2_BrushPopup_BrushBubble.png", "brushFoam", kFoamAt, -1, false);
    brushFoam->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(kFoamPulse, 150), FadeTo::create(kFoamPulse, 255)})));
}

void WemboBathView2::buildNailPopup() {
    auto popup = Layer::create();
    popup->setName("nailPopup");
    popup->setVisible(false);
    nailPopup = popup.get();
    addChild(popup, kPopupZ);
    addPicture(nailPopup, "Common_TransparentBG.png", "nailShade", design(kDesignCentre), 0)->setOpacity(kShade);
    pawBoard = addPicture(nailPopup, "Wembo_BathV2_NailCutterPopup.png", "pawBoard", design(kDesignCentre), 0);
    for (int k = 1; k <= kNails; ++k) {
        Sprite* nail = addPicture(nailPopup, numberedName("Wembo_BathV2_NailCutterPopup_NailFull%d.png", k),
                                  numberedName("nail%d", k), design(kNailsAt[k - 1]), 0);
        // Hangs the nail from a point nine tenths of the way up, so the stretch goes mostly
        // downwards. A nail 100 high reaches 90 below that point and 10 above; after the factor
        // 1.2 it is 108 and 12.
        nail->setAnchorPoint(kNailAnchor);
        nail->setScaleY(kNailStretch);
        nails[k] = nail;
        nailMarkers[k] = addPicture(nailPopup, "Wembo_BathV1_Catcus.png", numberedName("nailMarker%d", k),
                                    design(kNailMarkersAt[k - 1]), 0, false);
        nailMarkers[k]->setScale(kNailMarkerScale);
        nailCuts[k] = addPicture(nailPopup, "Wembo_BathV2_NailCutterPopup_NailCut.png", numberedName("nailCut%d", k),
                                 design(kNailMarkersAt[k - 1]), 0, false);
    }
    nailCutter =
        addPicture(nailPopup, "Wembo_BathV2_NailCutterPopup_NailToolAnim1.png", "nailCutter", design(kToolParked), 0);
    // The second frame is the picture nailCutter is created with, so a full run ends on the
    // resting look.
    cutterAnimation = Animation::create(
        {"Wembo_BathV2_NailCutterPopup_NailToolAnim2.png", "Wembo_BathV2_NailCutterPopup_NailToolAnim1.png"},
        kCutterFrame);
}

void WemboBathView2::playAnimation(const std::string& name) { playOnce(dog, name, "Normal"); }
