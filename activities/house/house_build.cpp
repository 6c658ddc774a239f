// Building House_Making: the shared frame (hint overlay, control panel,
// listeners, banner room), the house's pieces, the tools and what the
// finish needs (Done buttons, name labels, bowl, food packet, hue slider).
#include "activities/house/house_making.h"
#include "activities/house/sprite_with_hue.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/slider.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::addPicture;
using pc::game::design;
using pc::game::numberedName;
using pc::game::setEvents;

// The house is laid out for the puppy's original pictures: these points are
// where each piece, hole and nail sits in design units.
const Vec2 House_Making::kWallOutline[6] = {{},
                                            {422.91f, 534.07f},
                                            {194.56f, 476.5f},
                                            {267.26f, 532.15f},
                                            {473.09f, 471.7f},
                                            {258.05f, 451.55f}};
// Entry 0 is a filler, so that a wall's number, 1 to 5, is its index, as in kWallOutline.
const Vec2 House_Making::kWallBurst[6] = {{},
                                          {392.19f, 488.97f},
                                          {202.75f, 456.35f},
                                          {247.81f, 564.77f},
                                          {475.14f, 440.04f},
                                          {259.07f, 412.21f}};
// Used for both the plain and the coloured roof pieces, so a change here moves the two together
// and they stay in register.
const Vec2 House_Making::kRoofPlace[5] = {
    {}, {162.82f, 662.64f}, {382.98f, 706.78f}, {445.44f, 650.17f}, {514.05f, 581.09f}};
// Laid out first with the third thumbnail at (610.3, 330.65): 80 from the
// second and 51 from the fourth, so a finger-wide target could not be its
// own. Moved 41 up (the least move that puts it 90 from both), every
// thumbnail owns the touches within 45 of its middle.
const Vec2 House_Making::kRoofThumb[5] = {
    {}, {491.52f, 208.79f}, {531.46f, 316.26f}, {603.0f, 372.0f}, {636.93f, 287.47f}};
const Vec2 House_Making::kPanelItem[6] = {{},
                                          {157.22f, 151.22f},
                                          {278.05f, 138.17f},
                                          {393.76f, 150.45f},
                                          {534.05f, 143.54f},
                                          {638.5f, 143.54f}};
// Counted from 0, unlike the wall and roof tables. Marker i and hole i both stand at entry i.
const Vec2 House_Making::kHole[6] = {{340.99f, 723.09f}, {407.55f, 666.48f}, {463.87f, 605.07f},
                                     {473.09f, 691.43f}, {506.88f, 646.33f}, {550.91f, 587.8f}};
const Vec2 House_Making::kDrillSpot[6] = {{443.39f, 683.75f}, {509.95f, 627.14f}, {565.25f, 565.73f},
                                          {574.46f, 652.09f}, {606.21f, 606.99f}, {650.24f, 548.46f}};
// Each nail stands about 20 to the right of its hole and 29 to 30 above it, so these points also
// depend on kHole.
const Vec2 House_Making::kNailPlace[6] = {{362.5f, 751.88f},  {429.06f, 696.23f}, {483.33f, 634.82f},
                                          {492.54f, 721.18f}, {527.36f, 676.08f}, {570.37f, 617.55f}};
// The hammer is held at its handle's end (anchor (1.0, 0.1)) and stands at
// these points while it strikes. Drawn as first laid out, the last nail's
// spot (x 805) put the handle and the hand holding it off the right edge of
// the screen; every spot is shifted left by the same 45 units (the last at
// 760) and the hammer picture is as long as the spot-to-nail distance, so its
// head still lands on each nail and every spot is on screen.
namespace {
constexpr float kHammerShift = -45;
}
// For nail 0 the spot is 599.04 - 45 = 554.04, which is about 191.5 right of the nail and 117
// below it, a distance of about 224. The other spots keep nearly the same offset, so one hammer
// picture serves all six; a new shift changes that distance for every nail.
const Vec2 House_Making::kHammerSpot[6] = {
    {599.04f + kHammerShift, 634.82f}, {667.65f + kHammerShift, 578.21f}, {719.87f + kHammerShift, 513.92f},
    {728.06f + kHammerShift, 606.03f}, {768.f + kHammerShift, 554.22f},   {805.f + kHammerShift, 505.f}};
const Vec2 House_Making::kPileSpot[6] = {{558.08f, 378.63f}, {577.54f, 361.36f}, {601.09f, 367.11f},
                                         {543.74f, 381.51f}, {580.61f, 369.03f}, {555.01f, 368.07f}};
const Vec2 House_Making::kNameLabel[6] = {{},
                                          {656.38f, 771.07f},
                                          {655.36f, 660.73f},
                                          {659.46f, 549.42f},
                                          {657.41f, 430.44f},
                                          {655.36f, 318.18f}};

namespace {
constexpr int kOverlayZ = 10;
constexpr int kPanelZ = 10;
constexpr float kEnterDelay = 0.2f;
constexpr Vec2 kBgAt{381.95f, 445.79f};
// Written as a place plus an offset: 150 - 500 puts the panel at -350, below the screen. The dog,
// side panel, bowl and slider points carry a 500 offset in x in the same way, so these pieces are
// built out of sight.
constexpr Vec2 kBottomPanelAt{384, 150 - 500};
constexpr Vec2 kGrayHomeAt{400.38f, 542.7f};
constexpr float kGrayHomeScale = 1.05f;
constexpr Vec2 kNamePlateAt{251.9f, 620.43f};
constexpr Vec2 kDogAt{187.39f - 500, 100};
constexpr float kDogScale = 0.35f;
constexpr float kMarkerSpin = 1.0f;
constexpr Vec2 kFirstDoneAt{700, 420.85f};
constexpr Vec2 kSidePanelAt{656.38f + 500, 535.64f};
constexpr Vec2 kSecondDoneAt{564.22f, 834.4f};
constexpr Vec2 kBowlAt{512 + 500, 213.59f};
constexpr Vec2 kPacketAt{667.65f, 168.49f};
constexpr Vec2 kPaintDropsAt{50, 80};
constexpr Vec2 kSliderAt{700 + 500, 710};
constexpr float kHueMin = 0, kHueMax = 6.2f, kHueStart = 1.2f;
constexpr float kThumbTurn = 60, kThumbSkew = 0.5f;
// Slot names must match those in the Dog skeleton exactly, as they are looked up by text.
const char* const kHiddenSlots[] = {"Drt1",  "Drt2",  "Drt3",  "Drt4",  "Drt5",
                                    "cactus1", "cactus2", "cactus3", "cactus4",
                                    "shuye_zhiliaoshi1", "shuye_zhiliaoshi2",
                                    "Brush_Hair1", "Brush_Hair2", "Brush_Hair3", "Brush_Hair4",
                                    "Brush_Hair5", "Brush_Hair6", "Brush_Hair7"};

// Makes a piece that can be recoloured, hidden and already in the current hue. If the sprite can't
// be created it returns null and adds nothing, so that entry of the caller's array is null too.
// The returned pointer doesn't own the sprite; it is good only while the parent keeps the child.
SpriteWithHue* addHuePicture(Node* parent, const std::string& file, const std::string& name, Vec2 at) {
    Ptr<SpriteWithHue> s = SpriteWithHue::create(file);
    if (!s) return nullptr;
    s->setName(name);
    s->setPosition(design(at));
    s->setVisible(false);
    s->setHue(hair_value);
    parent->addChild(s, 1);
    return s.get();
}
}  // namespace

Ptr<Scene> House_Making::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<House_Making> House_Making::create() { return createNode<House_Making>(); }

bool House_Making::init() {
    Quorra::removeQuorraRewardListener();
    Hand_Indication::addTo(this, HM_Hand, kOverlayZ);
    Trelli_Setting_Panal::addTo(this, HM_stn, kPanelZ);

    Bg = addPicture(this, "HM_Bg.png", "Bg", design(kBgAt), 0);
    buildHouse();
    buildTools();
    buildFinish();

    pc::game::listenAsScene(this);
    setScaleY(IPHONESCALE);
    // Comes after the listeners are attached. Enter_Effect is scheduled rather than called, so
    // init finishes building and scaling the scene before the opening starts.
    setEvents(false);
    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", kEnterDelay);
    viewScale(this);
    return true;
}

// Pieces are hidden in three ways, and code that reveals one has to undo the right one: opacity 0
// for outlines, plain roof pieces and the gray home, scale 0 for thumbnails and panel items, and
// setVisible(false) for the coloured copies.
void House_Making::buildHouse() {
    for (int k = 1; k <= 5; ++k) {
        Wall_Outline[k] = addPicture(this, numberedName("HM_Home_Shadow_%d.png", k), numberedName("Wall_Outline_%d", k),
                                     design(kWallOutline[k]), 1);
        Wall_Outline[k]->setOpacity(0);
    }
    for (int c = 1; c <= 4; ++c) {
        Roof_Piece[c] = addPicture(this, numberedName("HM_Home_Wood_Up_%d.png", c), numberedName("Roof_Piece_%d", c),
                                   design(kRoofPlace[c]), 2);
        Roof_Piece[c]->setOpacity(0);
    }
    for (int c = 1; c <= 4; ++c) {
        Roof_Thumb[c] = addPicture(this, numberedName("HM_Home_Wood_Up_Thumb_%d.png", c),
                                   numberedName("Roof_Thumb_%d", c), design(kRoofThumb[c]), 2);
        Roof_Thumb[c]->setScale(0);
    }
    // Only the first thumbnail is turned and skewed. Both are kept apart from its scale, so
    // growing it from 0 doesn't straighten it.
    Roof_Thumb[1]->setRotation(kThumbTurn);
    Roof_Thumb[1]->setSkewX(kThumbSkew);
    for (int k = 1; k <= 5; ++k)
        Coloured_Wall[k] = addHuePicture(this, numberedName("HM_Home_Wood_%d.png", k),
                                         numberedName("Coloured_Wall_%d", k), kWallOutline[k]);
    // Same files and points as the plain roof pieces, but at z 1 against their z 2, so a plain
    // piece left showing covers its coloured copy.
    for (int c = 1; c <= 4; ++c)
        Coloured_Roof[c] = addHuePicture(this, numberedName("HM_Home_Wood_Up_%d.png", c),
                                         numberedName("Coloured_Roof_%d", c), kRoofPlace[c]);

    Bottom_Panel = addPicture(this, "FJ_Panel.png", "Bottom_Panel", design(kBottomPanelAt), 1);
    // The items belong to the layer and not to Bottom_Panel, so they don't travel with it. They
    // wait at their final points at scale 0 while the panel starts 500 lower.
    for (int k = 1; k <= 5; ++k) {
        Home_Panel_Item[k] = addPicture(this, numberedName("HM_Panel_Item_%d.png", k),
                                        numberedName("Home_Panel_Item_%d", k), design(kPanelItem[k]), 1);
        Home_Panel_Item[k]->setScale(0);
    }
    Gray_Home = addPicture(this, "HM_Gray_Home.png", "Gray_Home", design(kGrayHomeAt), 4);
    Gray_Home->setScale(kGrayHomeScale);
    Gray_Home->setOpacity(0);

    Name_Plate = addPicture(this, "", "Name_Plate", design(kNamePlateAt), 4);

    auto puppy = SkeletonAnimation::createWithFiles("Dog.json", "Dog.atlas", 1.0f);
    puppy->setName("dog");
    puppy->setPosition(design(kDogAt));
    puppy->setScale(kDogScale);
    puppy->setAnimation(0, "Tail", true);
    // The skeleton is shared with scenes for other care tasks, judging by its slots, so the parts
    // not wanted here are made fully transparent. A name may match several slots or none; the
    // inner loop copes with both.
    for (const char* slot : kHiddenSlots)
        for (Slot* s : puppy->findSlots(slot)) s->color.a = 0;
    // A plain pointer for later use; the layer owns the skeleton once addChild below has taken it.
    dog = puppy.get();
    addChild(puppy, 5);
}

// The four tools wait at one shared point away from kToolHome. The offset is added before
// design(), so it is converted along with the place, and a later move by kToolAway has to be
// converted too.
void House_Making::buildTools() {
    const Vec2 away = kToolHome + kToolAway;
    Drill = addPicture(this, "HM_Drill_Tool.png", "Drill", design(away), 3);
    Nail_Tool = addPicture(this, "HM_Nail_Hand.png", "Nail_Tool", design(away), 3);
    Hammer = addPicture(this, "HM_Hammer_Tool.png", "Hammer", design(away), 3);
    Paint_Tool = addPicture(this, "HM_Paint_Thumb.png", "Paint_Tool", design(away), 3);
    for (int i = 0; i < 6; ++i) {
        Drill_Marker[i] =
            addPicture(this, "HM_Drill_Hole_1.png", numberedName("Drill_Marker_%d", i), design(kHole[i]), 2);
        Drill_Marker[i]->setVisible(false);
        // The endless spin, one turn a second, starts while the marker is still hidden, so showing
        // a marker takes no more than setVisible(true).
        Drill_Marker[i]->runAction(RepeatForever::create(RotateBy::create(kMarkerSpin, 360)));
    }
    for (int i = 0; i < 6; ++i) {
        Hole[i] = addPicture(this, "HM_Drill_Hole.png", numberedName("Hole_%d", i), design(kHole[i]), 2);
        // Scale 0 lets a hole grow into view, while the nails below are simply switched on.
        Hole[i]->setScale(0);
    }
    for (int i = 0; i < 6; ++i) {
        Nail[i] = addPicture(this, "HM_Nail_1.png", numberedName("Nail_%d", i), design(kNailPlace[i]), 2);
        Nail[i]->setVisible(false);
    }
    Random& rnd = sharedRandom();
    for (int i = 0; i < 6; ++i) {
        // The pile is shifted by the same kToolAway as the tools, so one and the same move brings
        // both in.
        Pile_Nail[i] =
            addPicture(this, "HM_Nail_Thumb.png", numberedName("Pile_Nail_%d", i), design(kPileSpot[i] + kToolAway), 3);
        // Gives each nail its own whole-degree turn, so the pile differs from one visit to the
        // next. The numbers come from the shared generator, so these six draws also move it on for
        // its other users.
        Pile_Nail[i]->setRotation(static_cast<float>(rnd.range(0, 360)));
    }
}

void House_Making::buildFinish() {
    First_Done = addPicture(this, "HM_Done.png", "First_Done", design(kFirstDoneAt), 5);
    // Hidden twice over: showing the button needs setVisible(true) and a scale above 0. The second
    // Done button and the food packet start the same way.
    First_Done->setVisible(false);
    First_Done->setScale(0);
    Side_Panel = addPicture(this, "FJ_Panel.png", "Side_Panel", design(kSidePanelAt), 4);
    // The picture is the one used for the bottom panel, turned by 90 degrees to stand upright at
    // the side.
    Side_Panel->setRotation(90);
    Second_Done = addPicture(this, "HM_Done.png", "Second_Done", design(kSecondDoneAt), 4);
    Second_Done->setVisible(false);
    Second_Done->setScale(0);
    for (int a = 1; a <= 5; ++a) {
        Name_Label[a] = addPicture(this, numberedName("HM_HomeLable_%d.png", a), numberedName("Name_Label_%d", a),
                                   design(kNameLabel[a]), 4);
        Name_Label[a]->setScale(0);
    }

    Bowl = addPicture(this, "HM_Bowl_Back.png", "Bowl", design(kBowlAt), 4);
    const Size bowl = Bowl->getContentSize();
    // The food and the front rim are children of the bowl, so their place is measured in the
    // bowl's own space from its content size, not in the scene's. They follow every move of the
    // bowl.
    const Vec2 middle(bowl.width / 2, bowl.height / 2);
    Bowl_Food = addPicture(Bowl, "HM_Bowl_Food.png", "Bowl_Food", design(middle), 0);
    // Scale 1 makes the child follow the bowl's scale alone. The food is added before the rim at
    // the same z, so it lies between the bowl's back and front.
    Bowl_Food->setScale(1);
    // The bowl starts empty; the food is there but transparent until it is faded in.
    Bowl_Food->setOpacity(0);
    addPicture(Bowl, "HM_Bowl_Up.png", "Bowl_Up", design(middle), 0)->setScale(1);
    Food_Packet = addPicture(this, "HM_Food_Packet_Thumb.png", "Food_Packet", design(kPacketAt), 4);
    Food_Packet->setVisible(false);
    Food_Packet->setScale(0);
    Food_Packet->setTag(0);

    Drag_Image = addPicture(this, "", "Drag_Image", Vec2(), 5);
    // Paint_Drops is assigned only if the particle file loads, so code that uses it has to allow
    // for a failed load.
    if (auto drops = ParticleSystem::create("Color_Drop_Particle.plist")) {
        drops->setName("Paint_Drops");
        // Not passed through design(), because the point is in Drag_Image's own space and not in
        // the scene's.
        drops->setPosition(kPaintDropsAt);
        // Grouped keeps drops already in the air attached to the emitter, so they move along with
        // the carried picture rather than trailing behind it.
        drops->setPositionType(PositionType::Grouped);
        // Stopped at once, so that no paint drips until the system is started again.
        drops->stopSystem();
        Paint_Drops = drops.get();
        Drag_Image->addChild(drops);
    }

    // The background picture also serves as the filled part, so the bar looks the same on both
    // sides of the thumb.
    auto slider = Slider::create("huePickerBackground.png", "huePickerBackground.png", "colourPicker.png");
    slider->setName("Hue_Slider");
    slider->setMinimumValue(kHueMin);
    slider->setMaximumValue(kHueMax);
    slider->setValue(kHueStart);
    slider->setPosition(design(kSliderAt));
    slider->setRotation(90);
    slider->setEnabled(true);
    // Attached after setValue, so setting the starting value can't call valueChangedCallback and
    // the pieces keep the hue they were built with until the child moves the thumb.
    slider->setValueChangedCallback([this](Node* sender) { valueChangedCallback(sender); });
    Hue_Slider = slider.get();
    addChild(slider, 10);
}

