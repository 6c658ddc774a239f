/*
 * Runs a three-piece jigsaw in which pieces are dragged from a row below onto their places on a
 * board. Enter_Effect pops the pieces in, starts a hint and later opens the game to touches. A
 * touch hides the piece and lets Drag_Image stand in for it until the finger meets the right place
 * or lifts, which sends it home. Carrying and Current_Piece link the three touch handlers, and a
 * piece's position at kFar marks it as placed. Each placement schedules View_Done, which ends the
 * game when all are in.
 */
#include "activities/doctor/x_ray_jigsaw.h"

#include "app/design_space.h"
#include "app/globals.h"
#include "common/ad_bridge.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/listeners.h"
#include "common/numbered_name.h"
#include "common/pictures.h"
#include "common/side_game.h"
#include "common/small_animations.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "common/sound_cues.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;

using pc::game::addPicture;
using pc::game::cueAction;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::numberedName;
using pc::game::setEvents;

namespace {
constexpr float kEnterDelay = 0.6f;
constexpr int kHandZ = 3;
constexpr int kPanelZ = 5;
constexpr int kDragZ = 5;
// Neighbouring places lie only about 135 and 157 design units apart, which is why the hit test in
// OnTouchMove is so narrow.
constexpr Vec2 kTargets[] = {{221.23f, 585.8f}, {356.4f, 590.6f}, {513.07f, 585.8f}};
constexpr float kPlaceScale = 1.05f;
constexpr float kPieceX = 180;
constexpr float kPieceY = 270;
constexpr float kPieceGap = 200;  // added after the design scaling
constexpr float kPopDelays[] = {0.2f, 0.4f, 0.6f};
constexpr float kPopHalf = 0.3f;
constexpr float kHintDelay = 1.7f;
constexpr float kHintDrop = 50;
// The hint comes back this long after a piece went home or into its place.
constexpr float kHintAgain = 0.5f;
// Counted from Enter_Effect, like the delays above. The last piece starts to pop at 0.6 and takes
// two halves of 0.3, so it rests at 1.2; the hint follows at 1.7 and touches at 2.0.
constexpr float kReady = 2.0f;
constexpr float kReturn = 0.3f;
constexpr float kDoneCheck = 0.2f;
constexpr float kPopAfterWin = 1.0f;

}  // namespace

Ptr<Scene> X_Ray_Jigsaw::createScene() {
    auto scene = Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

Ptr<X_Ray_Jigsaw> X_Ray_Jigsaw::create() { return createNode<X_Ray_Jigsaw>(); }

bool X_Ray_Jigsaw::init() {
    Quorra::removeQuorraRewardListener();
    View_Done_Check = false;
    Log_Index = 1;
    Current_Piece = 1;

    Hand_Indication::addTo(this, XJ_Hand, kHandZ);
    Trelli_Setting_Panal::addTo(this, XJ_stn, kPanelZ);
    Quorra::hideIconAd();

    addPicture(this, "XJ_Bg.png", "Bg", design(Vec2(384, 512)));
    Board = addPicture(this, "XJ_Popup.png", "Board", design(Vec2(384, 512)));

    for (int k = 1; k <= kPieces; ++k) {
        Target[k] = design(kTargets[k - 1]);
        Piece_Place[k] =
            addPicture(this, numberedName("XJ_Show_Picture_%d.png", k), numberedName("Place_%d", k), Target[k]);
        Piece_Place[k]->setScale(kPlaceScale);
        // Unseen until its piece is picked up.
        Piece_Place[k]->setOpacity(0);
    }
    for (int k = 1; k <= kPieces; ++k) {
        // The gap is in plain units on top of the scaled start, so piece 3 stands 400 to the right
        // of piece 1 whatever the design factors are.
        Piece[k] = addPicture(this, numberedName("XJ_Panel_Picture_%d.png", k), numberedName("Piece_%d", k),
                              design(Vec2(kPieceX, kPieceY)) + Vec2(kPieceGap * static_cast<float>(k - 1), 0));
        // Scale 0 hides the piece before its pop and also makes OnTouchBegan pass over it.
        Piece[k]->setScale(0);
    }

    Drag_Image = addPicture(this, "CloseNormal.png", "Drag_Image", kFar, kDragZ);
    // Held by the middle of its bottom edge, so the picture stands above the finger and stays in
    // view.
    Drag_Image->setAnchorPoint(Vec2(0.5f, 0));

    scheduleOnce([this](float) { Enter_Effect(); }, "Enter_Effect", kEnterDelay);
    pc::game::listenAsScene(this);
    setScaleY(IPHONESCALE);
    viewScale(this);
    return true;
}

void X_Ray_Jigsaw::Enter_Effect() {
    for (int k = 1; k <= kPieces; ++k) Scale_Action(kPopDelays[k - 1], 1, Piece[k], kPopHalf, true, 1);
    Hint_Piece = sharedRandom().range(1, kPieces);
    showHint(kHintDelay);
    // The tag is the gate for touches: while it is -1, OnTouchBegan picks nothing up and
    // OnTouchEnd returns early.
    Drag_Image->runAction(
        Sequence::create({DelayTime::create(kReady), CallFunc::create([this] { Drag_Image->setTag(1); })}));
}

// Exact comparison works because placePiece stores this same constant. Nothing else may put a
// piece at kFar, or it would count as placed.
bool X_Ray_Jigsaw::isPlaced(int k) const { return Piece[k]->getPosition() == kFar; }

// Keeps the hinted piece while it is still loose, otherwise takes the lowest loose one; the loop
// stops by itself once that is found. With 1 and 2 placed and 2 hinted, it moves on to 3. With all
// placed there is no hint.
void X_Ray_Jigsaw::showHint(float delay) {
    for (int k = 1; k <= kPieces && isPlaced(Hint_Piece); ++k)
        if (!isPlaced(k)) Hint_Piece = k;
    if (isPlaced(Hint_Piece)) return;
    const Vec2 from = Piece[Hint_Piece]->getPosition() - Vec2(0, kHintDrop);
    XJ_Hand->OneWayMove(from, Target[Hint_Piece], 0, delay, 1, kEndless);
}

void X_Ray_Jigsaw::Enable_touch() { setEvents(true); }
void X_Ray_Jigsaw::Disable_touch() { setEvents(false); }

void X_Ray_Jigsaw::Scale_Action(float delay, int times, Node* node, float duration, bool withSound, float scale) {
    Press_Pulse(delay, times, node, duration, withSound, scale);
}

bool X_Ray_Jigsaw::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Piece[Current_Piece]->getNumberOfRunningActions() != 0) return true;
    // The image also runs an action while it flies home. A new pick during that flight would be
    // dragged off by the old action, so it has to wait.
    if (Drag_Image->getTag() == -1 || Drag_Image->getNumberOfRunningActions() != 0) return true;
    for (int k = 1; k <= kPieces; ++k) {
        Sprite* piece = Piece[k];
        // Placed pieces need no test of their own, since at kFar they are out of the finger's way.
        if (!piece->getBoundingBox().containsPoint(Touch_Point) || piece->getNumberOfRunningActions() != 0 ||
            Carrying || piece->getScaleX() == 0)
            continue;
        XJ_Hand->HideHand();
        pc::game::playCue("button_press.mp3");
        Current_Piece = k;
        Piece_Place[k]->setOpacity(255);
        Flash_Place(Piece_Place[k]);
        // Hidden but not moved: its position is still the home that OnTouchEnd flies the image
        // back to.
        piece->setVisible(false);
        Drag_Image->setPosition(Touch_Point);
        Drag_Image->setTexture(numberedName("XJ_Show_Picture_%d.png", k));
        Carrying = true;
        break;
    }
    return true;
}

void X_Ray_Jigsaw::OnTouchMove(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Carrying) return;
    Drag_Image->setPosition(Touch_Point);
    // The place is met at its middle: a line through it a child's reach
    // tall, so a finger on the middle counts although the piece stands on
    // it; no wider, so a piece never counts over the place beside.
    const Vec2 c = Piece_Place[Current_Piece]->getPosition();
    const Rect middle(c.x - 0.5f, c.y - pc::game::kChildTarget / 2, 1, pc::game::kChildTarget);
    if (Drag_Image->getBoundingBox().intersectsRect(middle)) placePiece();
}

void X_Ray_Jigsaw::stopFlashing() { Stop_Flashing(Piece_Place[Current_Piece]); }

// Called from a move, with the finger still down. Clearing Carrying keeps later moves from placing
// the piece again and keeps OnTouchEnd from sending it home.
void X_Ray_Jigsaw::placePiece() {
    const int k = Current_Piece;
    ++Placed;
    stopFlashing();
    Carrying = false;
    Drag_Image->setPosition(kFar);
    pc::game::playCue("Puzzle_Put.mp3");
    Piece_Place[k]->setOpacity(255);
    Piece_Place[k]->setTexture(numberedName("XJ_Show_Picture_%d.png", k));
    // Must come before showHint, which reads this position; otherwise the hint could point at the
    // piece just placed.
    Piece[k]->setPosition(kFar);
    XJ_Hand->Particle(Piece_Place[k]->getPosition(), 0, false, "Star_Tool_Particle.plist");
    // Placed is already raised, so the check made 0.2 s later counts this piece.
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kDoneCheck);
    showHint(kHintAgain);
}

void X_Ray_Jigsaw::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Drag_Image->getTag() == -1) return;
    if (Carrying) {
        Sprite* piece = Piece[Current_Piece];
        Piece_Place[Current_Piece]->setOpacity(0);
        // The image flies to the piece's home in 0.3 s, and only then does the real piece reappear
        // and the image leave for kFar, so the swap happens on the spot. The callback holds the
        // piece itself and does not depend on Current_Piece.
        Drag_Image->runAction(Sequence::create(
            {Spawn::create({MoveTo::create(kReturn, piece->getPosition()),
                            cueAction("Tool_Exit.mp3")}),
             CallFunc::create([this, piece] {
                 piece->setVisible(true);
                 showHint(kHintAgain);
             }),
             Place::create(kFar)}));
        stopFlashing();
        Carrying = false;
    }
    PC_LOGD("Part_Position[%d]=Vec2(POSX*%0.2f, POSY*%0.2f);", Log_Index, Touch_Point.x, Touch_Point.y);
    ++Log_Index;
}

void X_Ray_Jigsaw::View_Done() {
    // The pop is asked for once, however many placements call in.
    if (Placed < kPieces || View_Done_Check) return;
    // Touches go off first, so nothing can be picked up during the second before the scene is
    // left.
    Disable_touch();
    pc::game::finishSideGame(this, kPopAfterWin);
}
