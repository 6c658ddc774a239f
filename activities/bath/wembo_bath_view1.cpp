// WemboBathView1's frame and build: control panel, hint overlay, listeners,
// then the tub, the puppy, the foam, the toys, the tray, the panel and the
// tools, in the order they are stacked.
#include "activities/bath/wembo_bath_view1.h"

#include <cstdint>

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
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

using namespace pc;
using namespace pc::game::bath;
using pc::game::addPicture;
using pc::game::design;
using pc::game::kFar;
using pc::game::kThumbFaded;
using pc::game::numberedName;

namespace {
constexpr int kHintZ = 11;
constexpr float kTapFrame = 0.1f;
constexpr float kFirstHint = 1.0f;
constexpr float kToyBob = 1.0f;
constexpr float kToyBobHeight = 15;
constexpr float kBubbleBig = 1.1f;
// Each pulse half lasts 0.15 s plus up to 0.1 s, drawn once per bubble.
constexpr float kBubbleBase = 0.15f;
constexpr float kBubbleSpread = 0.1f;
constexpr Vec2 kDropsAt[3] = {{481, 655}, {286, 659}, {389, 540}};
constexpr Vec2 kTrayItemsAt[6] = {{266, 45}, {250, 45}, {266, 50}, {282, 45}, {266, 45}, {282, 45}};
constexpr Vec2 kShowerAnchor{0.5f, 0.05f};
constexpr uint8_t kShowerShown = 250;
constexpr Vec2 kTowelParticleAt{48, 50};

// Never null: a missing file gives an empty system.
Ptr<ParticleSystem> stoppedSystem(const char* file) {
    auto p = ParticleSystem::create(file);
    p->stopSystem();
    return p;
}

// Maps a 32-bit draw linearly to 0.15..0.25 s: 0 gives 0.15, the largest value 0.25, the middle
// about 0.2. The division runs in double because a float cannot hold every 32-bit value exactly.
float bubbleHalf() {
    const uint32_t r = sharedRandom().next();
    return static_cast<float>(r * static_cast<double>(kBubbleSpread) / 4294967295.0 + kBubbleBase);
}
}  // namespace

Ptr<Scene> WemboBathView1::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<WemboBathView1> WemboBathView1::create() { return createNode<WemboBathView1>(); }

// Items 1 to 4 use the first name with their own number; 5 and 6 restart at 1 and 2 under the
// second name. k is not range-checked.
std::string WemboBathView1::itemSlot(int k) {
    return k <= 4 ? numberedName("cactus%d", k) : numberedName("shuye_zhiliaoshi%d", k - 4);
}

// step is set before the build, because playAnimation reads it while the puppy is being built. The
// build order matters as well: pictures with the same z are stacked in the order they are added.
// The hint overlay goes in first but lies above the tools, with z 11 against their 10.
bool WemboBathView1::init() {
    Quorra::removeQuorraRewardListener();
    step = 1;
    bubbleCount = kBubbles;
    addFrame(BathV1, Cls_HandIndi, kHintZ);

    buildTub();
    buildPuppyAndFoam();
    buildToysAndTray();
    buildPanel();
    buildTools();

    // step is read when the second is over, so a child who has already moved on gets the hint for
    // the step reached.
    runAction(Sequence::create({DelayTime::create(kFirstHint), CallFunc::create([this] { showHint(step); })}));
    viewScale(this);
    return true;
}

void WemboBathView1::buildTub() {
    background = addPicture(this, "Wembo_BathV1BG.png", "background", design({384, 512}), 0);
    waterTap = addPicture(this, "Wembo_BathV1_WaterPipeTap1.png", "waterTap", design({136, 592}), 0);
    tapAnimation = Animation::create({"Wembo_BathV1_WaterPipeTap1.png", "Wembo_BathV1_WaterPipeTap2.png",
                                      "Wembo_BathV1_WaterPipeTap3.png"},
                                     kTapFrame);
    waterPipe1 = addPicture(this, "Wembo_BathV1_WaterPipe1.png", "waterPipe1", design({23, 438}), 0);
    bathTub = addPicture(this, "Wembo_BathV1_BathTub.png", "bathTub", design({378, 349}), 0);
    bathTubUp = addPicture(this, "Wembo_BathV1_BathTubUp.png", "bathTubUp", design({378, 349}), 2);
    // The water has two layers, one at z 0 and one at z 1 in front of the puppy. Both start
    // transparent, so the tub looks empty.
    tubWater = addPicture(this, "Wembo_BathV1_BathTubWater.png", "tubWater", design({378, 349}), 0);
    tubWater->setOpacity(0);
    tubWaterUp = addPicture(this, "Wembo_BathV1_BathTubWaterUp.png", "tubWaterUp", design({378, 349}), 1);
    tubWaterUp->setOpacity(0);
    {
        auto p = stoppedSystem("Prtcl_Wembo_V1WaterPipe.plist");
        p->setName("pipeParticle");
        p->setPosition(design(Vec2(86, 428)));
        // The member only borrows the system; addChild below keeps it alive once the local pointer
        // is gone. The other particle members work the same way.
        pipeParticle = p.get();
        addChild(p, 0);
    }
}

void WemboBathView1::buildPuppyAndFoam() {
    dog = addPuppy(this, design({393, 290}), 0.37f);
    // Needs dog from the line above.
    playAnimation("Normal");
    for (int j = 1; j <= kDrops; ++j)
        shampooDrops[j] = addPicture(this, "Wembo_BathV1_ShampooDrop.png", numberedName("shampooDrop%d", j),
                                     design(kDropsAt[j - 1]), 1, false);
    for (int k = 0; k < kBubbles; ++k) {
        // Five columns 75 apart and four rows 65 apart, filled from the top left. For k = 7 the
        // column is 2 and the row 1, giving (395, 610), and the bubble is stored at index 8.
        const Vec2 at(245.0f + 75.0f * static_cast<float>(k % 5), 675.0f - 65.0f * static_cast<float>(k / 5));
        Sprite* b =
            addPicture(this, "Wembo_BathV1_SoapBubble.png", numberedName("soapBubble%d", k + 1), design(at), 2, false);
        // Separate draws for growing and shrinking give the bubbles different rhythms, so the foam
        // does not pulse in step.
        const float grow = bubbleHalf();
        const float shrink = bubbleHalf();
        b->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(grow, kBubbleBig), ScaleTo::create(shrink, 1.0f)})));
        soapBubbles[k + 1] = b;
    }
    // Added after the tub front and the bubbles at the same z, so this pipe part covers them,
    // while waterPipe1 at z 0 lies behind the tub.
    waterPipe2 = addPicture(this, "Wembo_BathV1_WaterPipe2.png", "waterPipe2", design({23, 438}), 2);
}

void WemboBathView1::buildToysAndTray() {
    for (int c = 1; c <= kToys; ++c) {
        Sprite* toy = addPicture(this, numberedName("Wembo_BathV1_Toy%d.png", c), numberedName("tubToy%d", c),
                                 design(tubToyHome), 1, false);
        // Bobs between y 448 and 463 in a 2 s cycle. The targets are fixed positions, so a toy
        // moved elsewhere is pulled back while this action runs.
        toy->runAction(RepeatForever::create(
            Sequence::create({MoveTo::create(kToyBob, design(Vec2(tubToyHome.x, tubToyHome.y + kToyBobHeight))),
                              MoveTo::create(kToyBob, design(tubToyHome))})));
        tubToys[c] = toy;
    }
    draggedToy = addPicture(this, "Wembo_BathV1_Toy1.png", "draggedToy", kFar, 10);
    // Starts at x = 135 - 500 = -365, off the left edge.
    toolTray = addPicture(this, "Wembo_BathV1_UseToolTray.png", "toolTray", design(trayHidden), 4);
    // The items are children of the tray and travel with it, so their positions are in the tray's
    // own space and skip design().
    for (int k = 1; k <= kItems; ++k)
        trayItems[k] = addPicture(toolTray, k <= 4 ? "Wembo_BathV1_Catcus.png" : "Wembo_BathV1_Leaf.png",
                                  numberedName("trayItem%d", k), kTrayItemsAt[k - 1], 0, false);
}

void WemboBathView1::buildPanel() {
    thumbPanel = addThumbPanel(this);
    for (int c = 1; c <= kToys; ++c)
        toyThumbs[c] = addPicture(thumbPanel, numberedName("Wembo_BathV1_Toy%d.png", c), numberedName("toyThumb%d", c),
                                  kThumbSlots[c - 1], 0);
    // Toy and tool thumbnails 1 to 3 use the same slots, so the two sets must not be shown
    // together.
    for (int i = 1; i <= kTools; ++i) {
        toolThumbs[i] = addPicture(thumbPanel, numberedName("Wembo_BathV1_Tool%dThumb.png", i),
                                   numberedName("toolThumb%d", i), kThumbSlots[i - 1], 0, false);
        // All tools start faded, so none counts as active until one is raised to full opacity.
        toolThumbs[i]->setOpacity(kThumbFaded);
    }
}

void WemboBathView1::buildTools() {
    for (int i = 1; i <= kTools; ++i)
        useTools[i] = addPicture(this, numberedName("Wembo_BathV1_UseTool%d.png", i), numberedName("useTool%d", i),
                                 kFar, 10);
    shower = addPicture(this, "Wembo_BathV1_UseTool6.png", "shower", design(showerHome), 10);
    shower->setAnchorPoint(kShowerAnchor);
    shower->setOpacity(kShowerShown);
    {
        // A child of the shower, so the spray follows it wherever it is dragged. Half the content
        // width centres it, which is why the shower must exist first.
        auto p = stoppedSystem("Prtcl_Wembo_V1Shower.plist");
        p->setName("showerParticle");
        p->setPosition(Vec2(shower->getContentSize().width / 2, 20));
        showerParticle = p.get();
        shower->addChild(p, 0);
    }
    // z -1 puts the marker behind the background, so it stays unseen even when moved into the
    // scene.
    contactMarker = addPicture(this, "Wembo_BathV1_Catcus.png", "contactMarker", kFar, -1, false);
    {
        auto p = stoppedSystem("Prtcl_WemboBathV1_Tool1.plist");
        p->setName("towelParticle");
        p->setPosition(kTowelParticleAt);
        p->setTag(0);
        towelParticle = p.get();
        // z -1 among the tool's children draws the particles behind the towel; the soap below does
        // the same.
        useTools[1]->addChild(p, -1);
    }
    {
        auto p = stoppedSystem("Prtcl_WemboBathV1_Tool4.plist");
        p->setName("soapParticle");
        const Size soap = useTools[4]->getContentSize();
        p->setPosition(Vec2(soap.width / 2, soap.height / 2));
        soapParticle = p.get();
        useTools[4]->addChild(p, -1);
    }
}

// The third argument depends on progress: "Sad" through step 5, "Normal" from step 6 on. The call
// during the build therefore passes "Sad", as step is 1.
void WemboBathView1::playAnimation(const std::string& name) {
    playOnce(dog, name, step > 5 ? "Normal" : "Sad");
}
