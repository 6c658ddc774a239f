// Building Frame_Jigsaw: the photo under the broken frame, the twelve empty
// places, the strip of pieces with its arrows, and the entry pop-in.
#include "activities/cleaning/frame_jigsaw.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/small_animations.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/random.h"
#include "engine/event/event_hub.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using pc::game::addPicture;
using pc::game::design;
using pc::game::kFar;
using pc::game::numberedName;

namespace {
constexpr int kHandZ = 3;
constexpr int kTopZ = 5;
constexpr float kEnterDelay = 0.2f;
// Seconds until touches open. The third piece begins its pop at 0.6 s, so all three have time to
// arrive before the child can take one.
constexpr float kReady = 2.0f;
constexpr float kPopStep = 0.3f;
constexpr uint8_t kDim = 150;

constexpr Vec2 kBoard{381.95f, 495.79f};
constexpr float kStripY = 100;
constexpr Vec2 kNextArrow{730, 100};
constexpr Vec2 kPrevArrow{50, 100};
constexpr float kSlotX[] = {170, 390, 610};
// Where each piece goes (design units).
const Vec2 kTargets[Frame_Jigsaw::kPieces] = {
    {227.33f, 313.29f}, {201.73f, 476.03f}, {225.28f, 647.21f}, {201.73f, 791.52f},
    {385.02f, 332.48f}, {386.05f, 477.56f}, {382.98f, 648.74f}, {386.05f, 810.71f},
    {539.65f, 312.52f}, {564.22f, 472.19f}, {537.6f, 644.13f},  {562.18f, 791.52f}};

}  // namespace

// Slots run from 1 to 12 through the whole strip, and each page reuses the same three x positions.
// Slot 5 gives (5 - 1) % 3 = 1, so x 390, the middle of page 2. A slot below 1 would index outside
// the table.
Vec2 Frame_Jigsaw::slotPoint(int slot) { return design(Vec2(kSlotX[(slot - 1) % 3], kStripY)); }

Ptr<Scene> Frame_Jigsaw::createScene() {
    auto scene = Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

Ptr<Frame_Jigsaw> Frame_Jigsaw::create() { return createNode<Frame_Jigsaw>(); }

bool Frame_Jigsaw::init() {
    if (!Layer::init()) return false;
    Quorra::removeQuorraRewardListener();
    Log_Counter = 1;
    // OnTouchBegan looks at Piece[Current_Piece] before anything has been picked, so this must be
    // a real piece number from the start.
    Current_Piece = 1;
    Page = 1;
    View_Done_Check = false;
    Hand_Indication::addTo(this, FJ_Hand, kHandZ);
    Trelli_Setting_Panal::addTo(this, FJ_stn, kTopZ);

    buildLayout();
    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", kEnterDelay);
    pc::game::listenAsScene(this);
    // Touches stay off until the sequence in Enter_Effect ends, about 2.2 s from here: 0.2 s of
    // kEnterDelay and 2.0 s of kReady.
    Disable_touch();
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

void Frame_Jigsaw::buildLayout() {
    addPicture(this, "FJ_Bg.png", "Background", design({384, 512}), 0);
    Photo = addPicture(this, "FJ_Popup_1.png", "Photo", design({384, 562}), 0);
    Frame_Board = addPicture(this, "FJ_Popup.png", "Frame_Board", design(kBoard), 1);
    Strip = addPicture(this, "FJ_Panel.png", "Strip", design({384, kStripY}), 0);
    for (int k = 1; k <= kPieces; ++k) {
        Piece_Place[k] = addPicture(this, numberedName("FJ_Shadow_Picture_%d.png", k), numberedName("Place_%d", k),
                             design(kTargets[k - 1]), 0);
        // Opacity is also the state of a place: 0 is empty, 255 is filled or waiting for the
        // carried piece. hintNextPiece and placePiece read it that way, so a change of these
        // values has to be made there too.
        Piece_Place[k]->setOpacity(0);
    }
    for (int k = 1; k <= kPieces; ++k) {
        Piece[k] = addPicture(this, numberedName("FJ_Panel_Picture_%d.png", k), numberedName("Piece_%d", k),
                             slotPoint(k), 0);
        // The twelve pieces lie four deep on the same three slots. Scale 0 hides them, and
        // pickPiece refuses a piece at that scale, so a press cannot take one from a later page.
        Piece[k]->setScale(0);
        // The tag is the slot number, not the piece number. The two agree until placePiece closes
        // a gap and lowers the tags of the pieces behind it.
        Piece[k]->setTag(k);
    }
    Drag_Image = addPicture(this, "CloseNormal.png", "Drag_Image", kFar, kTopZ);
    // A carried piece is held at its middle, so the finger put on the place
    // puts the piece there.
    Drag_Image->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Tag -1 locks play: OnTouchBegan and OnTouchEnd turn back on it. Enter_Effect sets it to 1
    // when the entry is over.
    Drag_Image->setTag(-1);
    Next_Arrow = addPicture(this, "PDV_UP_Btn.png", "Next_Arrow", design(kNextArrow), kTopZ);
    Next_Arrow->setRotation(90);
    Prev_Arrow = addPicture(this, "PDV_UP_Btn.png", "Prev_Arrow", design(kPrevArrow), kTopZ);
    Prev_Arrow->setRotation(-90);
    // The strip opens on page 1: nothing before it. Left bright, a press
    // would page to an empty strip before the first page.
    Prev_Arrow->setOpacity(kDim);
}

void Frame_Jigsaw::Enter_Effect() {
    // Delays of 0.2, 0.4 and 0.6 s bring in the pieces of page 1 one after another.
    for (int k = 1; k <= 3; ++k) Scale_Action(0.2f * static_cast<float>(k), 1, Piece[k], kPopStep, true, 1);
    hintPiece(sharedRandom().range(1, 3));
    Drag_Image->runAction(Sequence::create({DelayTime::create(kReady), CallFunc::create([this] {
                                                Drag_Image->setTag(1);
                                                Enable_touch();
                                            })}));
}

// Pieces count from 1 and the table from 0: piece 5 reads kTargets[4], {385.02, 332.48}.
Vec2 Frame_Jigsaw::placePoint(int k) { return design(kTargets[k - 1]); }

void Frame_Jigsaw::Scale_Action(float delay, int times, Node* node, float step, bool sound, float scale) {
    Press_Pulse(delay, times, node, step, sound, scale);
}

void Frame_Jigsaw::Enable_touch() {
    pc::game::setEvents(true);
}

void Frame_Jigsaw::Disable_touch() {
    pc::game::setEvents(false);
}
