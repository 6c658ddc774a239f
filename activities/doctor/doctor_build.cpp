// The builders of Doctor_View: the puppy with its ailments inside the x-ray
// cut-out, and the tool panel with its twelve items and page arrows.

#include "activities/doctor/doctor_view.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/tool_tray.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/sprite.h"

using namespace pc;
namespace tray = pc::game::tray;

using pc::game::addPicture;
using pc::game::design;
using pc::game::kFar;
using pc::game::numberedName;

namespace {

constexpr Vec2 kBodyAt{371.71f, 538.87f};
constexpr Vec2 kTailAt{247.81f, 378.63f};
// Shared by the thorns and their marks, so a mark sits exactly where its thorn does. The tables
// count from 0 and the members from 1, hence the [k - 1] throughout.
constexpr Vec2 kThornAt[] = {{163.84f, 666.48f}, {295.94f, 343.12f}, {447.49f, 308.58f}, {492.54f, 742.28f},
                             {274.43f, 495.69f}};
constexpr float kThornTurn[] = {0, 10, 0, 10, -10};
constexpr Vec2 kCutAt[] = {{308.22f, 294}, {212.99f, 715.42f}, {548.86f, 588.76f}, {433.15f, 462.87f}};
constexpr float kBandageTurn[] = {90, 90, 90, 0};
constexpr float kBandageScale = 0.35f;
constexpr Vec2 kEyeAt[] = {{283.65f, 617.93f}, {452.61f, 593.37f}};
// One set of points for the sores, the pimples and the cream: moving an entry moves all three.
constexpr Vec2 kSoreAt[] = {{349.18f, 757.64f}, {397.31f, 677.04f}, {269.31f, 558.06f}, {376.83f, 478.22f}};
constexpr Vec2 kLipsAt{350.21f, 505.86f};
constexpr Vec2 kBumpAt{418.82f, 798.32f};
constexpr Vec2 kInjectionAt{462.85f, 373.06f};
constexpr float kWindowThreshold = 0.05f;

// The 500 taken off here is what the panel's entry move adds back (kPanelRise in
// doctor_panel.cpp), so the two must change together.
constexpr Vec2 kPanelAt{384, 100 - 500};  // below the screen until Enter_Effect lifts it
// Three rows of four, one row a page: item 6 is the second entry of the second row. The pages
// occupy nearly the same places, so only one page's items can be shown at a time. These are
// positions inside the panel and do not go through design().
constexpr Vec2 kItemAt[] = {{119.81f, 98.25f}, {256, 102.86f},    {401.41f, 101.33f}, {548.86f, 103.63f},
                            {115.71f, 96.72f}, {258.05f, 96.72f}, {403.46f, 96.72f},  {545.79f, 95.95f},
                            {116.74f, 99.79f}, {261.12f, 92.88f}, {406.53f, 89.81f},  {555.01f, 94.42f}};
constexpr Vec2 kNextArrowAt{666, 88.28f};
constexpr Vec2 kPrevArrowAt{10, 88.28f};
constexpr float kArrowTurn = -90;
constexpr uint8_t kArrowOff = 150;
}  // namespace

// Fills Character_Layer while it still has no parent; Mask_Xray() at the end hangs it into the
// clipping nodes, so that call has to come last.
void Doctor_View::Character_Create() {
    // Behind the puppy: it shows only through the x-ray window.
    Xray_Body = addPicture(this, "DV_X_Ray_Body.png", "Xray_Body", design(kBodyAt), 0);
    Xray_Body->setVisible(false);

    // The local pointer keeps the layer alive until Mask_Xray() has added it to the tree.
    auto layer = Layer::create();
    layer->setName("Character_Layer");
    Character_Layer = layer.get();
    Node* c = Character_Layer;

    Body = addPicture(c, "DV_Body.png", "Body", design(kBodyAt), 0);
    Tail = addPicture(c, "PDV_Tail.png", "Tail", design(kTailAt), 0);
    for (int k = 1; k <= 5; ++k)
        Thorn_Mark[k] =
            addPicture(c, "DV_EarBird_Ijury.png", numberedName("Thorn_Mark_%d", k), design(kThornAt[k - 1]), 1);
    for (int k = 1; k <= 5; ++k) {
        Thorn[k] = addPicture(c, "DV_Thorn.png", numberedName("Thorn_%d", k), design(kThornAt[k - 1]), 1);
        Thorn[k]->setRotation(kThornTurn[k - 1]);
    }
    for (int k = 1; k <= 4; ++k)
        Cut[k] = addPicture(c, numberedName("DV_Bandage_Injury_%d.png", k), numberedName("Cut_%d", k),
                            design(kCutAt[k - 1]), 1);
    // The bandages wait hidden at the cuts' own points, already scaled and turned, so showing one
    // is enough to put it in place.
    for (int k = 1; k <= 4; ++k) {
        Bandage[k] = addPicture(c, "DV_Panel_Use_6.png", numberedName("Bandage_%d", k), design(kCutAt[k - 1]), 1);
        Bandage[k]->setScale(kBandageScale);
        Bandage[k]->setRotation(kBandageTurn[k - 1]);
        Bandage[k]->setVisible(false);
    }
    for (int k = 1; k <= 2; ++k)
        Eye[k] = addPicture(c, "DV_Eye_Injury.png", numberedName("Eye_%d", k), design(kEyeAt[k - 1]), 0);
    for (int k = 1; k <= 4; ++k)
        Sore[k] = addPicture(c, "DV_Tube_Injury.png", numberedName("Sore_%d", k), design(kSoreAt[k - 1]), 1);
    for (int k = 1; k <= 4; ++k)
        Pimple[k] = addPicture(c, "DV_Pimple_Injury.png", numberedName("Pimple_%d", k), design(kSoreAt[k - 1]), 1);
    // Cream starts both hidden and at scale 0, so it needs to be made visible and scaled up before
    // anything is seen.
    for (int k = 1; k <= 4; ++k) {
        Cream[k] = addPicture(c, "DV_Tube_Cream.png", numberedName("Cream_%d", k), design(kSoreAt[k - 1]), 1);
        Cream[k]->setScale(0);
        Cream[k]->setVisible(false);
    }
    Lips = addPicture(c, "PDV_Lips.png", "Lips", design(kLipsAt), 0);
    Bump = addPicture(c, "DV_IceBag_Injury.png", "Bump", design(kBumpAt), 0);
    Injection_Spot = addPicture(c, "DV_Injection_Injury.png", "Injection_Spot", design(kInjectionAt), 0);

    Mask_Xray();
}

// Character_Layer serves twice: as the stencil of the outer clip and, below the inner clip, as the
// content being clipped. The resulting order is Outer_Clip, Xray_Clip, Character_Layer. Xray_Body
// stays outside both, a child of the view itself, otherwise the window would cut it away too.
void Doctor_View::Mask_Xray() {
    // The outer clip keeps everything inside the puppy's outline; the inner,
    // inverted one cuts the window out of the puppy, so inside the outline
    // the x-ray body behind shows through the window.
    auto outer = ClippingNode::create(Ptr<Node>(Character_Layer));
    outer->setName("Outer_Clip");
    outer->setContentSize(Size(Character_Layer->getContentSize().width * Character_Layer->getScaleX(),
                               Character_Layer->getContentSize().height * Character_Layer->getScaleY()));
    Outer_Clip = outer.get();
    addChild(outer, 0);

    auto window = Node::create();
    window->setName("Xray_Window");
    // Parked far off, the window cuts nothing and the puppy looks whole. Tool_End() returns it
    // there after the x-ray.
    window->setPosition(kFar);
    auto show = Sprite::create("DV_Xray_Show.png");
    show->setName("Xray_Show");
    window->addChild(show);
    Xray_Window = window.get();

    auto inner = ClippingNode::create(window);
    inner->setName("Xray_Clip");
    inner->setInverted(true);
    // Pixels of the window picture with an alpha of 0.05 or less do not cut, so its nearly clear
    // edge leaves the puppy in place.
    inner->setAlphaThreshold(kWindowThreshold);
    Outer_Clip->addChild(inner);

    inner->addChild(Ptr<Node>(Character_Layer));
    auto spare = Node::create();
    spare->setName("Spare_Node");
    Spare_Node = spare.get();
    inner->addChild(spare);
}

void Doctor_View::Panel_Create() {
    Panel = addPicture(this, "DV_Panel.png", "Panel", design(kPanelAt), 0);
    for (int k = 1; k <= kTools; ++k) {
        Sprite* item = addPicture(Panel, numberedName("DV_Panel_Item_%d.png", k), numberedName("Panel_Item_%d", k),
                                  kItemAt[k - 1], 0);
        // White marks a tool as unlocked: arrowToNextTool() tests for it. Only the first tool
        // starts so; Enable_Next_Tool() whitens the others one by one.
        item->setColor(k == 1 ? Color3B(255, 255, 255) : tray::kLocked);
        // Items stay at scale 0 until Main_Panel_Effect() pops those of the page it shows.
        item->setScale(0);
        Panel_Item[k] = item;
    }
    Next_Arrow = addPicture(Panel, "PDV_UP_Btn.png", "Next_Arrow", design(kNextArrowAt), 0);
    // Both arrows use one picture with the same turn; the flip is what makes this one point the
    // opposite way.
    Next_Arrow->setFlippedY(true);
    Next_Arrow->setRotation(kArrowTurn);
    Prev_Arrow = addPicture(Panel, "PDV_UP_Btn.png", "Prev_Arrow", design(kPrevArrowAt), 0);
    Prev_Arrow->setRotation(kArrowTurn);
    // The panel opens on page 1, where there is nothing to go back to; Main_Panel_Effect() sets
    // the same dimming on each page turn.
    Prev_Arrow->setOpacity(kArrowOff);
}
