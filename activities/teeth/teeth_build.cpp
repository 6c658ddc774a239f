// The four builders of Teeth_Clean_View: the patient, the tool tray, the
// germ close-up and the tooth-cap close-up.

#include "activities/teeth/teeth_clean_view.h"
#include "app/globals.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/tool_tray.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/random.h"
#include "engine/scene/sprite.h"

using namespace pc;
namespace tray = pc::game::tray;

using pc::game::addPicture;
using pc::game::design;
using pc::game::kFar;
using pc::game::numberedName;

namespace {

// Forever: move by `delta`, then back, `seconds` each (the water and the
// spray dirt tremble while they wait to be cleaned).
void jitter(Node* n, Vec2 delta, float seconds) {
    // Both moves are relative and cancel out, so the node does not drift from where it was placed.
    // The water's (-2, 2) at 0.15 s gives a full tremble each 0.3 s.
    n->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(seconds, delta), MoveBy::create(seconds, Vec2(-delta.x, -delta.y))})));
}

// The tables down to kBrown count from 0 while the members they fill count from 1, hence the `k -
// 1` in the loops. A longer loop needs a longer table, as nothing checks the index.
constexpr Vec2 kYellow[] = {{380.93f, 567.65f}, {381.95f, 423.72f}};
constexpr Vec2 kPopup[] = {{241.66f, 568.61f}, {475.14f, 397.82f}};
constexpr Vec2 kCleanup[] = {{439.3f, 602.19f},  {361.47f, 359.44f}, {408.58f, 366.15f}, {320.51f, 359.44f},
                             {515.07f, 591.64f}, {523.26f, 391.1f},  {296.96f, 602.19f}, {343.04f, 600.28f}};
constexpr Vec2 kBlood[] = {{213.99f, 566.69f}, {385.02f, 587.84f}, {435.18f, 380.55f}};
constexpr Vec2 kPimple[] = {{271.36f, 495.69f}, {398.34f, 486.09f}, {500.74f, 458.27f}};
constexpr Vec2 kBrown[] = {{294.91f, 583.96f}, {347.14f, 389.18f}, {225.28f, 431.4f}, {513.02f, 552.3f}};

// Positions of the tray's items, which are children of Tray and so are placed relative to it.
// There are ten entries, so kItems must not exceed 10.
constexpr Vec2 kItemAt[] = {{385.02f, 82.13f}, {150, 100}, {415, 100}, {690, 0}, {365, 100},
                            {376.83f, 55},     {400, 80},  {415, 45},  {365, 100}, {365, 100}};

// One insect's way across the close-up: where it starts, how far it goes before turning back, and
// the limits in whole seconds between which the time of each leg is drawn.
struct InsectPath {
    Vec2 at, delta;
    int minSeconds, maxSeconds;
};
// The first insect goes from (204.8, 475.54) by (400, -20) in 3 to 5 seconds, then returns by
// (-400, 20) in a time of its own.
constexpr InsectPath kInsects[] = {{{204.8f, 475.54f}, {400, -20}, 3, 5},
                                   {{600.06f, 456.35f}, {-150, 0}, 1, 5},
                                   {{534.53f, 404.53f}, {-200, 100}, 3, 7}};

constexpr Vec2 kPanels[] = {{236.54f, 59.11f},  {384, 56.23f},     {5320.48f, 63.9f},
                            {2390.62f, -53.16f}, {3790.9f, -52.2f}, {5340.53f, -32.05f}};
}  // namespace

// Builds the patient on a layer at depth 0, below the two close-ups at 5. The pictures share depth
// 0 among themselves, so the order of the calls decides which one covers another; moving a line
// can hide a picture behind the face or the mouth.
void Teeth_Clean_View::Character_Create() {
    auto layer = Layer::create();
    layer->setName("Character_Layer");
    // The member takes the plain pointer from the local Ptr; adding the layer to this view is what
    // keeps it alive after the method returns.
    Character_Layer = layer.get();
    addChild(layer, 0);
    Node* c = Character_Layer;

    Body = addPicture(c, "TCV_Body.png", "Body", design({380.93f, 219.35f}), 0);
    Belt = addPicture(c, "TCV_Belt.png", "Belt", design({376.83f, 373.83f}), 0);
    Face = addPicture(c, "TCV_Face.png", "Face", design({386.05f, 691.43f}), 0);
    Mouth = addPicture(c, "TCV_Mouth.png", "Mouth", design({384, 511.04f}), 0, false);
    Water = addPicture(c, "TCV_Water.png", "Water", design({425, 365}), 0, false);
    // From here on the position marks the middle of the picture's bottom edge instead of its
    // centre.
    Water->setAnchorPoint(Vec2(0.5f, 0));
    jitter(Water, Vec2(-2, 2), 0.15f);
    Spray_Dirt = addPicture(c, "TCV_Spray_Dirt.png", "Spray_Dirt", design({384, 493.77f}), 0, false);
    jitter(Spray_Dirt, Vec2(4, -4), 0.15f);
    White_Teeth = addPicture(c, "TCV_White_Teeth.png", "White_Teeth", design({384, 512}), 0, false);
    for (int k = 1; k <= 2; ++k)
        Yellow_Teeth[k] = addPicture(c, numberedName("TCV_Yellow_Teeth_%d.png", k), numberedName("Yellow_Teeth_%d", k),
                                     design(kYellow[k - 1]), 0, false);
    for (int k = 1; k <= 2; ++k)
        Teeth_Popup[k] = addPicture(c, numberedName("TCV_Teeth_Popup_%d.png", k), numberedName("Teeth_Popup_%d", k),
                                    design(kPopup[k - 1]), 0, false);
    for (int k = 1; k <= 8; ++k)
        Cleanup_Dirt[k] = addPicture(c, numberedName("TCV_Cleanup_Dirt_%d.png", k), numberedName("Cleanup_Dirt_%d", k),
                                     design(kCleanup[k - 1]), 0, false);
    for (int k = 1; k <= 3; ++k)
        Blood[k] = addPicture(c, numberedName("TCV_Blood_%d.png", k), numberedName("Blood_%d", k),
                              design(kBlood[k - 1]), 0, false);
    // The three pimples share one picture and differ in name and position.
    for (int k = 1; k <= 3; ++k)
        Pimple[k] = addPicture(c, "TCV_Pimple.png", numberedName("Pimple_%d", k), design(kPimple[k - 1]), 0, false);
    for (int k = 1; k <= 4; ++k)
        Brown_Teeth[k] = addPicture(c, numberedName("TCV_Brown_Teeth_%d.png", k), numberedName("Brown_Teeth_%d", k),
                                    design(kBrown[k - 1]), 0, false);
    Nose_Cover = addPicture(c, "TCV_Nose_Cover.png", "Nose_Cover", design({388.1f, 508.16f}), 0, false);
}

void Teeth_Clean_View::Panel_Create() {
    // Below the screen until Enter_Effect lifts it by 500.
    Tray = addPicture(this, "TCV_Tray.png", "Tray", design({384, 95 - 500 - IPHONEHEIGHT}), 0);
    // The items hang on the tray, so they rise with it and need no move of their own.
    for (int k = 1; k <= kItems; ++k) {
        auto item = addPicture(Tray, numberedName("TCV_Panel_Item_%d.png", k), numberedName("Panel_Item_%d", k),
                               design(kItemAt[k - 1]), k == 4 ? 1 : 0);
        // Item 1 starts in full colour and the others in the locked tint, in step with init, which
        // enables item 1. A change to the first tool has to be made in both places.
        item->setColor(k == 1 ? Color3B(255, 255, 255) : tray::kLocked);
        // The items are built at scale 0 and take up no room on screen until they are scaled up.
        item->setScale(0);
        Panel_Item[k] = item;
    }
}

// Builds the germ close-up out of sight in two ways, transparent and parked at kFar, so showing it
// means restoring both its opacity and its position.
void Teeth_Clean_View::Zoom_layer_Create() {
    auto layer = Layer::create();
    layer->setName("Zoom_Layer");
    layer->setOpacity(0);
    layer->setPosition(kFar);
    Zoom_Layer = layer.get();
    addChild(layer, 5);

    addPicture(Zoom_Layer, "TCV_Zoom_Mouth.png", "Zoom_Mouth", design({410.62f, 502.4f}), 0);
    Random& rnd = sharedRandom();
    for (int k = 1; k <= 3; ++k) {
        const InsectPath& p = kInsects[k - 1];
        Insect[k] = addPicture(Zoom_Layer, numberedName("TCV_Zoom_Insect_%d.png", k), numberedName("Insect_%d", k),
                               design(p.at), 0);
        // Outward and return times are drawn separately, once per scene.
        float out = static_cast<float>(rnd.range(p.minSeconds, p.maxSeconds));
        float back = static_cast<float>(rnd.range(p.minSeconds, p.maxSeconds));
        // Out and back cancel, so the insect returns to its start whatever times were drawn; with
        // 3 s out and 5 s back a round takes 8 s.
        Insect[k]->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(out, p.delta), MoveBy::create(back, Vec2(-p.delta.x, -p.delta.y))})));
    }
    // Added last at the same depth, so the glass lies over the mouth and the insects.
    addPicture(Zoom_Layer, "TCV_Glass.png", "Glass", design({414.72f, 517.76f}), 0);
}

// Starts transparent and parked at kFar like the germ close-up, and shares its depth of 5.
void Teeth_Clean_View::Teeth_layer_Create() {
    auto layer = Layer::create();
    layer->setName("Teeth_Layer");
    layer->setOpacity(0);
    layer->setPosition(kFar);
    Teeth_Layer = layer.get();
    addChild(layer, 5);

    addPicture(Teeth_Layer, "TCV_Teeth_Popup.png", "Teeth_Popup", design({384, 0}), 0);
    // The panels are added after the backing picture at the same depth, so they lie on top of it.
    // The last argument is true for panels 1 and 2 and false for 3 to 6.
    for (int k = 1; k <= 6; ++k)
        Teeth_Panel_Teeth[k] = addPicture(Teeth_Layer, numberedName("TCV_Teeth_Popup_Panel_%d.png", k),
                                          numberedName("Teeth_Panel_Teeth_%d", k), design(kPanels[k - 1]), 0, k <= 2);
}
