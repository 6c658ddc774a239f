/*
 * Sets up the tooth-cleaning scene: createScene wraps the view in a scene, and init assembles it.
 * After the overlays and the background, init runs the four builders, then makes the dragged tool
 * and hangs its particle effects on it. The openers, the suction effect and the progress bar
 * follow, and Enter_Effect is scheduled to start the scene after a short delay. Two small helpers
 * at the end convert positions into the layer's own space.
 */
#include "activities/teeth/teeth_clean_view.h"

#include "common/design_point.h"
#include "common/layer_space.h"
#include "common/listeners.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/hand_indication.h"
#include "common/pictures.h"
#include "common/progress_bar.h"
#include "common/tool_tray.h"
#include "engine/event/event_hub.h"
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
constexpr Vec2 kOpenerLeft{81.92f - 500, 512};
constexpr Vec2 kOpenerRight{659.46f + 500, 512};

// Returns null when the effect cannot be created; init then skips it and leaves the member as it
// was.
Ptr<ParticleSystem> toolParticle(const char* file, Vec2 at) {
    auto p = ParticleSystem::create(file);
    if (!p) return nullptr;
    p->setPosition(design(at));
    // The tool image is empty until a tool is picked: nothing sprays yet.
    p->stopSystem();
    return p;
}
}  // namespace

Ptr<Scene> Teeth_Clean_View::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<Teeth_Clean_View> Teeth_Clean_View::create() { return createNode<Teeth_Clean_View>(); }

bool Teeth_Clean_View::init() {
    Quorra::removeQuorraRewardListener();
    // Matches Panel_Create, which gives item 1 full colour and the others the locked tint.
    Item_Enabled[1] = true;

    for (int i = 1; i <= kOverlays; ++i) {
        Hand_Indication::addTo(this, TCV_Hand[i], tray::kOverlayZ);
    }
    Trelli_Setting_Panal::addTo(this, TCV_stn, tray::kPanelZ);
    Quorra::hideIconAd();

    Bg = addPicture(this, "TCV_Bg.png", "Bg", design(Vec2(384, 512)));

    Character_Create();
    Panel_Create();
    Zoom_layer_Create();
    Teeth_layer_Create();

    // Has to exist before the loop below, which adds the particle effects as its children so that
    // they travel with the tool.
    Drag_Tool = addPicture(this, "", "Drag_Tool", Vec2(), tray::kToolZ);

    Opener_Left = addPicture(this, "TCV_Use_Item_1.png", "Opener_Left", Vec2());
    Opener_Left->setFlippedX(true);
    Opener_Left->setPosition(design(kOpenerLeft));
    Opener_Left->setVisible(false);
    Opener_Right = addPicture(this, "TCV_Use_Item_1.png", "Opener_Right", design(kOpenerRight));
    Opener_Right->setVisible(false);

    // `member` points at the view's own field, so one loop can both build an effect and store it.
    struct ToolParticle {
        const char* file;
        Vec2 at;
        int z;
        ParticleSystem** member;
        const char* name;
    };
    const ToolParticle parts[] = {
        {"Green_Spray_Particle.plist", {30, 183}, 0, &Spray_Particle, "Spray_Particle"},
        {"Cleanup_Particle.plist", {0, 345}, 0, &Cleanup_Particle, "Cleanup_Particle"},
        {"Teeth_dust_particles.plist", {20, 800}, -1, &Dust_Particle, "Dust_Particle"},
        {"Brush_Bubble_Particle.plist", {40, 0}, -1, &Bubble_Particle, "Bubble_Particle"},
    };
    for (const auto& tp : parts) {
        auto p = toolParticle(tp.file, tp.at);
        if (!p) continue;
        p->setName(tp.name);
        *tp.member = p.get();
        // A depth of -1 puts the dust and the bubbles behind the tool's picture; the spray and the
        // cleanup effect lie in front.
        Drag_Tool->addChild(p, tp.z);
    }
    // The suction effect hangs on the view, not on Drag_Tool, so it stays at its spot while the
    // tool moves.
    if (auto suction = toolParticle("Suction_Particle.plist", {454.66f, 379.59f})) {
        suction->setName("Suction_Particle");
        suction->setPositionType(PositionType::Grouped);
        Suction_Particle = suction.get();
        addChild(suction, 0);
    }

    auto bar = Create_Progress_Bar(this, tray::kBarOut, 0);
    Progress_Back = bar.back;
    Progress_Back->setName("Progress_Back");
    Progress_Bar = bar.bar;
    Progress_Bar->setName("Progress_Bar");

    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", tray::kEnterDelay);
    pc::game::listenAsScene(this);
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

Vec2 Teeth_Clean_View::layerPoint(Vec2 world) const { return convertToNodeSpace(world); }

Vec2 Teeth_Clean_View::onScreen(Node* node) const { return pc::game::inLayer(this, node); }
