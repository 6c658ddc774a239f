/*
 * Builds the doctor check-up's scene and supplies the coordinate helpers that its touch and
 * treatment code share. init lays out the overlays, puppy, panel, tool image, progress bar, plate
 * and heart, then leaves the start to a delayed Enter_Effect. During play, layerPoint brings the
 * finger into the layer's space, while workingEnd and reach make the two boxes a treatment step
 * tests for overlap. The node arrays are used from index 1, so slot 0 stays null.
 */
#include "activities/doctor/doctor_view.h"

#include "activities/doctor/doctor_tool_points.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/hit_probe.h"
#include "common/layer_space.h"
#include "common/ad_bridge.h"
#include "common/child_reach.h"
#include "common/hand_indication.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/progress_bar.h"
#include "common/tool_tray.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
namespace tray = pc::game::tray;
using pc::game::addPicture;
using pc::game::design;

namespace {
constexpr Vec2 kPlateOut{1100, 700};
constexpr Vec2 kPlateThornAt{70, 65};
// 81.92 - 500 is -418.08, so the heart waits beyond the left edge, as the plate waits beyond the
// right one at x 1100.
constexpr Vec2 kHeartAt{81.92f - 500, 386.3f};
// In the plate's own space: not scaled by the design factors.
constexpr Vec2 kLanding[] = {{50, 53}, {80, 53}, {110, 53}, {140, 53}, {170, 53}};

}  // namespace

Ptr<Scene> Doctor_View::createScene() {
    auto scene = Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

Ptr<Doctor_View> Doctor_View::create() { return createNode<Doctor_View>(); }

bool Doctor_View::init() {
    Quorra::removeQuorraRewardListener();
    Log_Index = 1;
    Page = 1;
    Selected_Tool = 1;
    // Only the first tool can be picked at the start.
    Tool_Enabled[1] = true;

    for (int i = 1; i <= kOverlays; ++i) {
        Hand_Indication::addTo(this, DV_Hand[i], tray::kOverlayZ);
    }
    Trelli_Setting_Panal::addTo(this, DV_stn, tray::kPanelZ);

    Bg = addPicture(this, "XJ_Bg.png", "Bg", design(Vec2(384, 512)));

    Character_Create();
    Panel_Create();

    Drag_Image = addPicture(this, "", "Drag_Image", Vec2(), tray::kToolZ);
    if (auto spray = ParticleSystem::create("Green_Spray_Particle.plist")) {
        spray->setName("Spray_Particle");
        // The mist comes out of the nozzle, at the spray picture's bottom.
        spray->setPosition(pc::game::doctor::kSprayNozzle);
        // Grouped particles move along with their emitter, so the mist already in the air follows
        // the dragged spray.
        spray->setPositionType(PositionType::Grouped);
        // Silent until pickTool restarts it for the spray.
        spray->stopSystem();
        // A plain pointer: Drag_Image owns the system once it is added as a child.
        Spray_Particle = spray.get();
        Drag_Image->addChild(spray);
    }

    auto bar = Create_Progress_Bar(this, tray::kBarOut, 0);
    Progress_Back = bar.back;
    Progress_Back->setName("Progress_Back");
    Progress_Fill = bar.bar;
    Progress_Fill->setName("Progress_Fill");

    Plate = addPicture(this, "DV_Plate.png", "Plate", design(kPlateOut));
    Random& rnd = sharedRandom();
    for (int k = 1; k <= 5; ++k) {
        Plate_Thorn[k] =
            addPicture(Plate, "DV_Thorn.png", pc::game::numberedName("Plate_Thorn_%d", k), design(kPlateThornAt));
        Plate_Thorn[k]->setRotation(static_cast<float>(rnd.range(0, 360)));
        Plate_Thorn[k]->setVisible(false);
        // The thorns are children of the plate, so they travel with it. dropThorn shows thorn k
        // and moves it to this point; thorn 3 lands at (110, 53).
        Plate_Landing[k] = kLanding[k - 1];
    }

    Heart = addPicture(this, "DV_Heart_1.png", "Heart", design(kHeartAt));

    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", tray::kEnterDelay);
    pc::game::listenAsScene(this);
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

Vec2 Doctor_View::layerPoint(Vec2 world) const { return convertToNodeSpace(world); }

Vec2 Doctor_View::onScreen(Node* node) const { return pc::game::inLayer(this, node); }

// The point is converted through Drag_Image as it stands now, so a step must place and scale the
// image before asking. With a side of 20 the square reaches 10 units each way from the point.
Rect Doctor_View::workingEnd(Vec2 inPicture, float side) const {
    return pc::game::squareAt(pc::game::pictureToSpace(this, Drag_Image, inPicture), side);
}

// The box is in the space of the target's parent, so what it is tested against must be in that
// space too, as pageArrow does with a point in the panel.
Rect Doctor_View::reach(const Node* target) { return pc::game::childWindow(target->getBoundingBox()); }

void Doctor_View::Burst(Vec2 at, float delay) {
    DV_Hand[6]->Particle_WithOut_Appriciation(at, delay, 1, "Tool_Complite_1.plist");
}
