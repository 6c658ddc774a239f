// Touches of House_Making: picking up a wall piece, a roof piece or a tool,
// carrying it under the finger, the drop test of each stage and the flight
// back of a drop that missed. Every target a child must hit is at least a
// finger wide (child_reach.h), centred on its laid-out point; where two such
// windows overlap, the nearer target takes the touch (nearest_target.h).
#include "activities/house/house_making.h"
#include "activities/house/house_stages.h"
#include "activities/house/house_targets.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/hit_probe.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/core/log.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::centreSquare;
using pc::game::design;
using pc::game::house::Candidates;
using pc::game::house::House_Stage;
using pc::game::house::shown;
using pc::game::house::stageOf;
using pc::game::house::stepInStage;
using pc::game::house::targetAt;
using pc::game::house::targetOf;
using pc::game::kFar;
using pc::game::numberedName;
using pc::game::pictureToSpace;

namespace {
// Opacity doubles as state on the thumbnails: 150 marks one whose piece is in place. pickWall and
// pickRoof compare the previous thumbnail with this exact value before they release the next one,
// so a fade that left it at 149 would block the row.
constexpr uint8_t kPlaced = 150;
// Looks opaque to the eye but fails the `== 255` tests, so a tool in the hand cannot be picked
// again and a driven nail cannot be hit again.
constexpr uint8_t kInUse = 254;
constexpr int kBlinkTag = 51;
constexpr float kBlinkHalf = 0.1f;
constexpr float kMatchSide = 30;  // walls and roof: squares around both centres
constexpr Vec2 kRoofShift{0, 70};
constexpr Vec2 kHintShift{15, 25};
constexpr Vec2 kHammerHintShift{10, 25};
constexpr Vec2 kPacketHintShift{0, -15};
constexpr float kFlyBack = 0.25f;
constexpr float kWallHintAgain = 1.0f, kRoofHintAgain = 2.0f, kToolHintAgain = 0.5f;

bool busy(const Node* n) { return n->getNumberOfRunningActions() != 0; }

// Fades down to `low` and back up to 255 in cycles of 0.2 s until stopBlink ends it. The tag lets
// stopBlink single out this action and leave others on the sprite running.
void blink(Sprite* s, uint8_t low) {
    auto cycle = RepeatForever::create(
        Sequence::create({FadeTo::create(kBlinkHalf, low), FadeTo::create(kBlinkHalf, 255)}));
    cycle->setTag(kBlinkTag);
    s->runAction(cycle);
}

// A blink can be cut off at a half-way opacity, so the caller gives the final one: 255 for a piece
// that landed, 0 for a place that is to vanish again.
void stopBlink(Sprite* s, uint8_t opacity) {
    s->stopActionByTag(kBlinkTag);
    s->setOpacity(opacity);
    s->setColor(Color3B(255, 255, 255));
}
}  // namespace

Vec2 House_Making::layerPoint(Vec2 world) const { return convertToNodeSpace(world); }

Vec2 House_Making::workingPoint(Vec2 part) const { return pictureToSpace(this, Drag_Image, part); }

// Places the dragged picture so that its point `part` lies under the finger. It first puts the
// picture itself at the finger, measures where `part` falls, then shifts by the difference: finger
// (300, 400) with the part at (260, 430) gives an offset of (40, -30) and a final position of
// (340, 370). Texture and anchor must be set before the call, as they change where the part falls.
void House_Making::holdBy(Vec2 part, Vec2 finger) {
    Drag_Image->setPosition(finger);
    Drag_Image->setPosition(finger + (finger - workingPoint(part)));
}

void House_Making::toolHint(float delay) { hint(design(kToolHome), delay); }

// Tells whether the carried piece lies on place `own`. Indexes `first` to `last` compete in the
// second test, so `own` must be among them for that test to succeed.
bool House_Making::landsOn(int own, Sprite* const* places, int first, int last) const {
    const Rect carried = Drag_Image->getBoundingBox();
    // The squares a piece was first laid out with still place it...
    if (centreSquare(carried, kMatchSide).intersectsRect(centreSquare(places[own]->getBoundingBox(), kMatchSide)))
        return true;
    // ...and so does the child's window about its place, where no other
    // place is nearer.
    Candidates all;
    // Places that are already filled compete too, so a piece held nearer a neighbour's place is
    // not pulled into its own by the wider window.
    for (int k = first; k <= last; ++k) all.add(k, targetAt(places[k]->getPosition()));
    return all.at(Vec2(carried.midX(), carried.midY())) == own;
}

// Drag_Image is one sprite shared by the pieces and tools, so its picture is swapped on each pick.
// Anchor, scale and rotation are not reset here: pickHammer and pickPaint set the anchor after
// this call, pickPacket all three.
void House_Making::startDrag(const std::string& picture, Vec2 at) {
    TAP_SOUND();
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
    Dragging = true;
    Drag_Image->setVisible(true);
    Drag_Image->setTexture(picture);
    Drag_Image->setPosition(at);
}

// Returns true whether or not something was picked up; Dragging is what tells OnTouchMove and
// OnTouchEnd that a piece or tool is held.
bool House_Making::OnTouchBegan(Touch* touch) {
    const Vec2 p = layerPoint(touch->getLocation());
    // Something is animating: the touch is taken but does nothing.
    if (busy(Drag_Image) || busy(Drill) || busy(Nail_Tool) || busy(Side_Panel)) return true;
    switch (stageOf(counter_)) {
    case House_Stage::Walls: pickWall(p); break;
    case House_Stage::Roof: pickRoof(p); break;
    case House_Stage::Drilling: pickDrill(p); break;
    case House_Stage::Nails: pickNail(p); break;
    case House_Stage::Hammering: pickHammer(p); break;
    case House_Stage::Painting: pickPaint(p); break;
    case House_Stage::Finish: tapFinish(p); break;
    }
    return true;
}

// Wall pieces are released in order. With 1 and 2 placed, their thumbnails are at 150 and fail the
// 255 test, 3 can be picked, and 4 is refused because thumbnail 3 is not yet at kPlaced.
bool House_Making::pickWall(Vec2 p) {
    for (int k = 1; k <= 5; ++k) {
        Sprite* item = Home_Panel_Item[k];
        if (Dragging || !item->isVisible() || item->getOpacity() != 255 || busy(item) ||
            !item->getBoundingBox().containsPoint(p))
            continue;
        if (k > 1 && Home_Panel_Item[k - 1]->getOpacity() != kPlaced) continue;
        Selected_Wall = k;
        // The hidden thumbnail keeps its position, which flyBack uses as the way home.
        item->setVisible(false);
        startDrag(numberedName("HM_Home_Wood_%d.png", k), p);
        Wall_Outline[k]->setOpacity(255);
        blink(Wall_Outline[k], 50);
        return true;
    }
    return false;
}

bool House_Making::pickRoof(Vec2 p) {
    if (Dragging) return false;
    // Every thumbnail on show has its say: a touch nearer the next one but
    // one takes nothing.
    Candidates thumbs;
    for (int c = 1; c <= 4; ++c)
        if (shown(Roof_Thumb[c])) thumbs.add(c, targetOf(Roof_Thumb[c]));
    const int c = thumbs.at(p);
    if (c < 0) return false;
    Sprite* thumb = Roof_Thumb[c];
    // The nearest thumbnail is chosen first and tested afterwards, so a refused one does not pass
    // the touch on to its neighbour.
    if (thumb->getOpacity() != 255 || busy(thumb)) return false;
    if (c > 1 && Roof_Thumb[c - 1]->getOpacity() != kPlaced) return false;
    Selected_Roof = c;
    thumb->setVisible(false);
    startDrag(numberedName("HM_Home_Wood_Up_%d.png", c), p);
    // After a missed drop flyBack leaves the piece at opacity 0; the first fade, up to 150, brings
    // it back into view.
    blink(Roof_Piece[c], kPlaced);
    return true;
}

bool House_Making::pickDrill(Vec2 p) {
    if (Dragging || !Drill->isVisible() || Drill->getOpacity() != 255 || !Drill->getBoundingBox().containsPoint(p))
        return false;
    Drill->setVisible(false);
    startDrag("HM_Drill_Tool_Use_1.png", p);
    holdBy(kDrillBit, p);
    // Markers of holes already drilled are switched on as well, but dropDrill has set their
    // opacity to 0, so they do not show.
    for (Sprite* marker : Drill_Marker) marker->setVisible(true);
    return true;
}

bool House_Making::pickNail(Vec2 p) {
    if (Dragging || !Nail_Tool->isVisible() || Nail_Tool->getOpacity() != 255 ||
        !Nail_Tool->getBoundingBox().containsPoint(p))
        return false;
    // The nail tool stays on show while its nail is carried; the opacity of 254 is what refuses a
    // second pick until dropNail or flyBack sets 255 again.
    Nail_Tool->setOpacity(kInUse);
    startDrag("HM_Nail_Thumb.png", p);
    holdBy(kNailPoint, p);
    for (Sprite* marker : Drill_Marker) marker->setVisible(true);
    // The pile loses the nail that matches the current step. The counter moves on in dropNail, so
    // after a miss flyBack works out the same index and shows the same nail again.
    Pile_Nail[stepInStage(counter_)]->setVisible(false);
    return true;
}

bool House_Making::pickHammer(Vec2 p) {
    if (Dragging || !Hammer->isVisible() || Hammer->getOpacity() != 255 || !Hammer->getBoundingBox().containsPoint(p))
        return false;
    Hammer->setVisible(false);
    startDrag("HM_Hammer_Use.png", p);
    // Must come before holdBy, which measures the hammer's face with the anchor then in force.
    Drag_Image->setAnchorPoint(Vec2(1.0f, 0.1f));
    holdBy(kHammerFace, p);
    // Points at the first nail still at 255, though dropHammer accepts the others not yet driven
    // as well.
    for (int i = 0; i < 6; ++i)
        if (Nail[i]->getOpacity() == 255) {
            hint(design(kHole[i]) + kHammerHintShift, 0, 0.5f, 180);
            break;
        }
    return true;
}

bool House_Making::pickPaint(Vec2 p) {
    if (Dragging || Paint_Tool->getOpacity() != 255 || !Paint_Tool->getBoundingBox().containsPoint(p)) return false;
    Paint_Tool->setTexture("HM_Paint_Use.png");
    Paint_Tool->setOpacity(kInUse);
    startDrag("HM_Paint_Brush.png", p);
    // The brush is held by its anchor, with no holdBy, so the bristles keep their distance from
    // the finger; dropPaint tests the bristles, not the finger.
    Drag_Image->setAnchorPoint(Vec2(1.0f, 0));
    if (Paint_Drops) Paint_Drops->resetSystem();
    // Where it goes: the front wall.
    hint(design(kFrontWallMiddle), 0, 0.5f, 180);
    return true;
}

bool House_Making::pickPacket(Vec2 p) {
    if (Dragging || !Food_Packet->isVisible() || Food_Packet->getOpacity() != 255 ||
        !Food_Packet->getBoundingBox().containsPoint(p))
        return false;
    Food_Packet->setVisible(false);
    startDrag("HM_Food_Packet_Use.png", p);
    // Clears what an earlier tool may have left on the shared sprite, such as the anchors of the
    // hammer and the brush.
    Drag_Image->setScale(1.0f);
    Drag_Image->setRotation(0);
    Drag_Image->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Where it goes: the bowl.
    hint(Bowl->getPosition(), 0, 0.7f, 0);
    return true;
}

// The drop test runs on each move, so a piece snaps into place as soon as it reaches its target,
// with the finger still down. A drop that succeeds clears Dragging, and the rest of the same touch
// is then ignored.
void House_Making::OnTouchMove(Touch* touch) {
    if (!Dragging) return;
    const Vec2 p = layerPoint(touch->getLocation());
    Drag_Image->setPosition(p);
    switch (stageOf(counter_)) {
    case House_Stage::Walls: dropWall(); break;
    case House_Stage::Roof:
        // Carries the roof piece above the finger: a finger at (300, 200) holds it at (300, 270).
        // It has to be set before dropRoof, which reads the picture's box.
        Drag_Image->setPosition(p + kRoofShift);
        dropRoof();
        break;
    case House_Stage::Drilling:
        holdBy(kDrillBit, p);
        dropDrill();
        break;
    case House_Stage::Nails:
        holdBy(kNailPoint, p);
        dropNail();
        break;
    case House_Stage::Hammering:
        holdBy(kHammerFace, p);
        dropHammer();
        break;
    case House_Stage::Painting: dropPaint(); break;
    case House_Stage::Finish:
        if (Food_Packet->getTag() == 1) dropPacket();
        break;
    }
}

void House_Making::dropWall() {
    const int k = Selected_Wall;
    Sprite* outline = Wall_Outline[k];
    if (!landsOn(k, Wall_Outline.data(), 1, 5)) return;
    Dragging = false;
    pc::game::playCue("Puzzle_Put.mp3");
    setCounter(counter_ + 1);
    Drag_Image->setPosition(kFar);
    stopBlink(outline, 255);
    // The outline sprite itself becomes the wall by taking the piece's picture; dropPaint later
    // uses outline 5 as the front wall.
    outline->setTexture(numberedName("HM_Home_Wood_%d.png", k));
    // At 150 the thumbnail can no longer be picked and thumbnail k + 1 is released.
    Home_Panel_Item[k]->setOpacity(kPlaced);
    Home_Panel_Item[k]->setVisible(true);
    burst("Star_Tool_Particle.plist", design(kWallBurst[k]));
    if (k < 5) hint(Home_Panel_Item[k + 1]->getPosition() + kHintShift, 1.0f);
    // The counter already includes this piece, so the test must stay below setCounter.
    if (counter_ == 5) wallsDone();
}

void House_Making::dropRoof() {
    const int c = Selected_Roof;
    Sprite* piece = Roof_Piece[c];
    if (!landsOn(c, Roof_Piece.data(), 1, 4)) return;
    Dragging = false;
    pc::game::playCue("Puzzle_Put.mp3");
    setCounter(counter_ + 1);
    Drag_Image->setPosition(kFar);
    stopBlink(piece, 255);
    // The thumbnail stays hidden, unlike those of the walls; its opacity alone records the placing
    // and releases the next one.
    Roof_Thumb[c]->setOpacity(kPlaced);
    burst("Star_Tool_Particle.plist", piece->getPosition());
    if (c < 4) hint(Roof_Thumb[c + 1]->getPosition(), 1.0f);
    if (counter_ == 10) roofDone();
}

void House_Making::dropDrill() {
    // The bit's tip on any marker not yet drilled; a hole already drilled
    // keeps its place, so a tip nearer it drills nothing.
    Candidates holes;
    for (int m = 0; m < 6; ++m) holes.add(m, targetAt(Drill_Marker[m]->getPosition()));
    const int i = holes.at(workingPoint(kDrillBit));
    // Opacity 0 marks a hole as drilled; it is set further down, once this drop is accepted.
    if (i < 0 || Drill_Marker[i]->getOpacity() == 0) return;
    Dragging = false;
    for (Sprite* marker : Drill_Marker) marker->setVisible(false);
    setCounter(counter_ + 1);
    Frame_Animation();
    // Starts 15 to the right of the spot, and the MoveBy below slides the drill in by the same 15
    // over 0.5 s. The whole sequence takes 0.95 s, during which busy(Drag_Image) makes
    // OnTouchBegan ignore touches.
    Drag_Image->setPosition(design(kDrillSpot[i]) + Vec2(15, 0));
    Drag_Image->runAction(
        Sequence::create({MoveBy::create(0.5f, Vec2(-15, 0)), MoveTo::create(0.25f, design(kToolHome)), Hide::create(),
                          CallFunc::create([this] {
                              Drill->setVisible(true);
                              // Read when the drill is back home, not at the drop: after the last
                              // hole the counter has reached 17 and no drill hint is due.
                              if (counter_ <= 16) toolHint(0.5f);
                          }),
                          DelayTime::create(0.2f), CallFunc::create([this] { Drag_Image->stopAllActions(); })}));
    Drill_Marker[i]->setOpacity(0);
    // Grows during the same 0.5 s in which the drill slides in.
    Hole[i]->runAction(ScaleTo::create(0.5f, 1.0f));
    if (counter_ == 17) drillingDone();
}

void House_Making::dropNail() {
    // The nail's point into any hole still without a nail, where its marker
    // shows; a hole with its nail keeps its place.
    Candidates holes;
    for (int n = 0; n < 6; ++n) holes.add(n, targetAt(Drill_Marker[n]->getPosition()));
    const int i = holes.at(workingPoint(kNailPoint));
    if (i < 0 || Nail[i]->isVisible()) return;
    Dragging = false;
    setCounter(counter_ + 1);
    pc::game::playCue("Nail_Attach.mp3");
    Nail[i]->runAction(RotateTo::create(0.2f, 30));
    Nail[i]->setVisible(true);
    // No action runs on Drag_Image here, so it does not hold up the next pick as the drill and the
    // hammer do.
    Drag_Image->setPosition(kFar);
    Drill_Marker[i]->setOpacity(0);
    Nail_Tool->setOpacity(255);
    toolHint(0.2f);
    for (Sprite* marker : Drill_Marker) marker->setVisible(false);
    if (counter_ == 24) nailsDone();
}

void House_Making::dropHammer() {
    // The hammer's face on any nail not yet driven; a driven nail keeps its
    // place.
    Candidates nails;
    for (int n = 0; n < 6; ++n)
        if (Nail[n]->isVisible()) nails.add(n, targetOf(Nail[n]));
    const int i = nails.at(workingPoint(kHammerFace));
    if (i < 0 || Nail[i]->getOpacity() != 255) return;
    Dragging = false;
    if (Hand_Indication* hand = HM_Hand.get()) hand->HideHand();
    setCounter(counter_ + 1);
    Sprite* nail = Nail[i];
    // Set at the drop rather than after the blows, so the nail counts as driven from now on.
    nail->setOpacity(kInUse);
    // Each of the two blows shows a frame and then raises the number, so the nail goes through
    // HM_Nail_2.png and HM_Nail_3.png. Each blow also lowers the hammer by 10, to follow the nail
    // down.
    Nail_Frame = 2;
    Drag_Image->setPosition(design(kHammerSpot[i]));
    auto blow = Sequence::create({RotateBy::create(0.1f, 15), RotateBy::create(0.1f, -15), CallFunc::create([this, nail] {
                                      pc::game::playCue("HammerTap.mp3");
                                      nail->setTexture(numberedName("HM_Nail_%d.png", Nail_Frame));
                                      ++Nail_Frame;
                                  }),
                                  MoveBy::create(0.1f, Vec2(0, -10))});
    // The last nail hands over to the paint tool, which gets its own hint.
    const bool last = counter_ == 31;
    Drag_Image->runAction(
        Sequence::create({Repeat::create(blow, 2), MoveTo::create(0.25f, design(kToolHome)), Hide::create(),
                          CallFunc::create([this, last] {
                              Hammer->setVisible(true);
                              if (!last) toolHint(0.5f);
                          }),
                          DelayTime::create(0.2f), CallFunc::create([this] { Drag_Image->stopAllActions(); })}));
    // Runs right away, while the blows are still to play on Drag_Image.
    if (last) hammeringDone();
}

void House_Making::dropPaint() {
    // The bristles on the front wall.
    Sprite* front = Wall_Outline[5];
    if (front->getOpacity() != 255 || !front->getBoundingBox().containsPoint(workingPoint(kBristles))) return;
    Dragging = false;
    startPainting();
}

// Landing is settled in OnTouchMove, so a release with Dragging still set is a miss, and so is a
// tap that picks something up without moving.
void House_Making::OnTouchEnd(Touch* touch) {
    if (Dragging) {
        Dragging = false;
        flyBack();
    }
    const Vec2 p = layerPoint(touch->getLocation());
    PC_LOGD("House_Position[%d]=Vec2(POSX*%0.2f, POSY*%0.2f);", counter_, p.x, p.y);
}

// Each stage supplies the place to fly to and a `restore` step that puts the thumbnail or tool
// back. The counter has not moved since the pick, so stageOf still names the stage the piece came
// from.
void House_Making::flyBack() {
    Vec2 to;
    std::function<void()> restore;
    switch (stageOf(counter_)) {
    case House_Stage::Walls: {
        const int k = Selected_Wall;
        stopBlink(Wall_Outline[k], 0);
        to = Home_Panel_Item[k]->getPosition();
        // The index is captured by value, so the callback does not depend on Selected_Wall when it
        // runs 0.25 s later.
        restore = [this, k] {
            Home_Panel_Item[k]->setVisible(true);
            hint(Home_Panel_Item[k]->getPosition() + kHintShift, kWallHintAgain);
        };
        break;
    }
    case House_Stage::Roof: {
        const int c = Selected_Roof;
        stopBlink(Roof_Piece[c], 0);
        to = Roof_Thumb[c]->getPosition();
        restore = [this, c] {
            Roof_Thumb[c]->setVisible(true);
            hint(Roof_Thumb[c]->getPosition(), kRoofHintAgain);
        };
        break;
    }
    case House_Stage::Drilling:
        for (Sprite* marker : Drill_Marker) marker->setVisible(false);
        // Ends whatever is still running on the sprite, so that it cannot pull against the flight
        // home.
        Drag_Image->stopAllActions();
        to = design(kToolHome);
        restore = [this] {
            Drill->setVisible(true);
            toolHint(kToolHintAgain);
        };
        break;
    case House_Stage::Nails: {
        for (Sprite* marker : Drill_Marker) marker->setVisible(false);
        Drag_Image->stopAllActions();
        const int n = stepInStage(counter_);
        to = design(kPileSpot[n]);
        restore = [this, n] {
            Nail_Tool->setOpacity(255);
            Pile_Nail[n]->setVisible(true);
            toolHint(kToolHintAgain);
        };
        break;
    }
    case House_Stage::Hammering:
        Drag_Image->stopAllActions();
        to = design(kToolHome);
        restore = [this] {
            Hammer->setVisible(true);
            toolHint(kToolHintAgain);
        };
        break;
    case House_Stage::Painting:
        if (Paint_Drops) Paint_Drops->stopSystem();
        Drag_Image->stopAllActions();
        to = design(kToolHome);
        restore = [this] {
            Paint_Tool->setTexture("HM_Paint_Thumb.png");
            Paint_Tool->setOpacity(255);
            toolHint(kToolHintAgain);
        };
        break;
    case House_Stage::Finish:
        if (Food_Packet->getTag() != 1) return;
        Drag_Image->stopAllActions();
        to = Food_Packet->getPosition();
        restore = [this] {
            Food_Packet->setOpacity(255);
            Food_Packet->setVisible(true);
            hint(Food_Packet->getPosition() + kPacketHintShift, kToolHintAgain, 0.7f, 0);
        };
        break;
    }
    // `restore` comes after Hide, so the item reappears just as its carried copy vanishes. The
    // flight keeps Drag_Image busy, which blocks new picks until it ends.
    Drag_Image->runAction(
        Sequence::create({MoveTo::create(kFlyBack, to), Hide::create(), CallFunc::create(std::move(restore))}));
}
