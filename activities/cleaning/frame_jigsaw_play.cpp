// Playing Frame_Jigsaw: taking a piece from the strip (its place flashes),
// paging the strip, dropping a piece on its place, and the finished photo.
#include "activities/cleaning/frame_jigsaw.h"
#include "app/design_space.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/side_game.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::childWindow;
using pc::game::cueAction;
using pc::game::kFar;
using pc::game::numberedName;

namespace {
constexpr float kFlyBack = 0.3f;
constexpr float kPlaceBlock = 0.2f;
constexpr float kPulseStep = 0.1f;
constexpr uint8_t kDim = 150;
// Twelve pieces at three to a page. Next_Prev_Function dims the next arrow on this page, which
// keeps Page from passing it.
constexpr int kPages = 4;
constexpr float kLeave = 500;
constexpr float kLeaveTime = 0.5f;
constexpr float kPopAfter = 1.5f;

// A running action serves as the lock: whatever is still popping, pulsing or flying back cannot be
// pressed.
bool idle(const Node* n) { return n->getNumberOfRunningActions() == 0; }
}  // namespace

bool Frame_Jigsaw::OnTouchBegan(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    // Nothing is taken while the last piece is still animating, before the entry has finished, or
    // while a dropped piece flies back on Drag_Image.
    if (!idle(Piece[Current_Piece]) || Drag_Image->getTag() == -1 || !idle(Drag_Image)) return true;
    pickPiece();
    // Tested also after a piece was taken.
    pressArrow();
    return true;
}

bool Frame_Jigsaw::pickPiece() {
    for (int k = 1; k <= kPieces; ++k) {
        Sprite* piece = Piece[k];
        // The scale and visibility tests matter because pieces of other pages share these slot
        // positions and would otherwise answer the same press.
        if (!piece->getBoundingBox().containsPoint(Touch_Point) || !idle(piece) || Carrying ||
            piece->getScaleX() == 0 || !piece->isVisible())
            continue;
        FJ_Hand->HideHand();
        pc::game::playCue("button_press.mp3");
        Current_Piece = k;
        Sprite* place = Piece_Place[k];
        place->setOpacity(255);
        Flash_Place(place);
        // The piece is hidden but not moved, so its position remains the spot OnTouchEnd flies
        // back to.
        piece->setVisible(false);
        Drag_Image->setTexture(numberedName("FJ_Shadow_Picture_%d.png", k));
        Drag_Image->setPosition(Touch_Point);
        Carrying = true;
        return true;
    }
    return false;
}

void Frame_Jigsaw::pressArrow() {
    auto pressable = [this](Sprite* arrow) {
        // Full opacity means enabled. A dimmed arrow (150) fails here, and that alone holds Page
        // within 1 to 4, since the step below is added unchecked.
        return arrow->getBoundingBox().containsPoint(Touch_Point) && idle(arrow) && arrow->getOpacity() == 255;
    };
    Sprite* arrow = nullptr;
    int step = 0;
    if (pressable(Next_Arrow)) {
        arrow = Next_Arrow;
        step = 1;
    } else if (pressable(Prev_Arrow)) {
        arrow = Prev_Arrow;
        step = -1;
    }
    if (!arrow) return;
    pc::game::playCue("button_press.mp3");
    Scale_Action(0, 1, arrow, kPulseStep, false, 1);
    Page += step;
    Next_Prev_Function();
}

void Frame_Jigsaw::OnTouchMove(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Carrying) return;
    Drag_Image->setPosition(Touch_Point);
    // The piece's middle within a child's finger of its place's middle. The
    // places stand further apart than that, so none takes another's piece.
    const Rect box = Drag_Image->getBoundingBox();
    const Rect place = Piece_Place[Current_Piece]->getBoundingBox();
    if (childWindow(Vec2(place.midX(), place.midY())).containsPoint(Vec2(box.midX(), box.midY()))) placePiece();
}

void Frame_Jigsaw::placePiece() {
    const int k = Current_Piece;
    Sprite* place = Piece_Place[k];
    // Counted before Next_Prev_Function runs, which uses Placed to decide whether the next arrow
    // leads anywhere.
    ++Placed;
    Stop_Flashing(place);
    // Ends the carry at once, so further moves do not place the piece again and lifting the finger
    // does not send it back.
    Carrying = false;
    Drag_Image->setPosition(kFar);
    pc::game::playCue("Puzzle_Put.mp3");
    place->setOpacity(255);
    place->setTexture(numberedName("FJ_Shadow_Picture_%d.png", k));
    Piece[k]->setPosition(kFar);
    FJ_Hand->Particle(place->getPosition(), 0, false, "Star_Tool_Particle.plist");

    // The pieces after it close the gap in the strip.
    for (int j = k + 1; j <= kPieces; ++j) {
        // Only later pieces shift, as the remaining ones stand in number order. If piece 2 is
        // placed first, piece 3 goes from slot 3 to 2 (x 390) and piece 4 from slot 4 to 3 (x
        // 610), which brings it onto page 1. Placed pieces keep their tag and stay far away.
        if (Piece_Place[j]->getOpacity() == 255) continue;
        Piece[j]->setTag(Piece[j]->getTag() - 1);
        Piece[j]->setPosition(slotPoint(Piece[j]->getTag()));
    }
    // Each third placement empties one page's worth of slots. With three placed, nine pieces fill
    // slots 1 to 9 and page 4 would show nothing, so the strip returns to page 1.
    if (Placed % 3 == 0) {
        Next_Arrow->setOpacity(kDim);
        Page = 1;
    }
    Next_Prev_Function();
    Disable_touch();
    unschedule("Enable_touch");
    scheduleOnce([this](float) { Enable_touch(); }, "Enable_touch", kPlaceBlock);
    // View_Done turns touches off for good once the photo is complete, so it has to run after
    // Enable_touch, which has the same delay.
    scheduleOnce([this](float) { View_Done(); }, "View_Done", kPlaceBlock);
}

void Frame_Jigsaw::Next_Prev_Function() {
    for (int k = 1; k <= kPieces; ++k) {
        // Stops a pulse still under way, which would otherwise go on scaling a piece that is being
        // hidden.
        Piece[k]->stopAllActions();
        Piece[k]->setScale(0);
        Piece[k]->setRotation(0);
        Piece[k]->setVisible(false);
    }
    // Both arrows start bright and are then dimmed where they lead nowhere. The last test below
    // counts what is left: after nine placements three pieces remain and fit on page 1, after six
    // they fit on two pages, after three on three.
    Next_Arrow->setOpacity(255);
    Prev_Arrow->setOpacity(255);
    if (Page == 1) Prev_Arrow->setOpacity(kDim);
    if (Page == kPages) Next_Arrow->setOpacity(kDim);
    // Page 2 gives first = 4 and so shows slots 4 to 6.
    const int first = 3 * Page - 2;
    for (int k = 1; k <= kPieces; ++k) {
        const int slot = Piece[k]->getTag();
        if (slot < first || slot > first + 2) continue;
        Piece[k]->setVisible(true);
        Scale_Action(0, 1, Piece[k], kPulseStep, false, 1);
    }
    // Nothing left beyond this page.
    if ((Page == 1 && Placed > 8) || (Page == 2 && Placed > 5) || (Page == 3 && Placed > 2))
        Next_Arrow->setOpacity(kDim);
    hintNextPiece();
}

void Frame_Jigsaw::OnTouchEnd(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (Drag_Image->getTag() == -1) return;
    if (Carrying) {
        Sprite* place = Piece_Place[Current_Piece];
        Sprite* piece = Piece[Current_Piece];
        // Marks the place empty again, so the hints and the closing of gaps count this piece as
        // unplaced.
        place->setOpacity(0);
        Drag_Image->runAction(Sequence::create(
            {Spawn::create({MoveTo::create(kFlyBack, piece->getPosition()),
                            cueAction("Tool_Exit.mp3")}),
             CallFunc::create([this, piece] {
                 // The strip piece reappears only when the flying copy has landed, so the two are
                 // not seen together.
                 piece->setVisible(true);
                 Drag_Image->setPosition(kFar);
                 hintNextPiece();
             })}));
        Stop_Flashing(place);
        Carrying = false;
    }
    PC_LOGD("Part_Position[%d]=Vec2(POSX*%0.2f, POSY*%0.2f);", Log_Counter, Touch_Point.x, Touch_Point.y);
    ++Log_Counter;
}

void Frame_Jigsaw::View_Done() {
    // Runs after every placement and goes on only after the twelfth.
    if (Placed != kPieces) return;
    for (int k = 1; k <= kPieces; ++k) Piece_Place[k]->setOpacity(0);
    Photo->setTexture("FJ_Popup_2.png");
    for (Sprite* s : {Strip, Next_Arrow, Prev_Arrow})
        s->runAction(EaseBackIn::create(MoveBy::create(kLeaveTime, Vec2(0, -kLeave))));
    Disable_touch();
    pc::game::finishSideGame(this, kPopAfter);
}
