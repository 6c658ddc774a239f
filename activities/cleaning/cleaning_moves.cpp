// What the drag image does while it is moved: rubbish into the dustbin, toys
// into the toy box, and the three rubbing tools on the floor dust, the
// potties and the paw prints. Dirt left is kept in each object's opacity;
// the bar fills by a fixed step per working move.
#include "activities/cleaning/cleaning_room.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/progress_bar.h"
#include "common/small_animations.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/core/random.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;
using pc::game::designRegion;

namespace {
constexpr float kSpin = 0.15f;
constexpr float kDrop = 0.2f;
constexpr float kStageChange = 0.5f;
// Counted from the start of the toy box's exit, so the panel begins to rise 1.5 seconds after the
// last toy is dropped in.
constexpr float kPanelAfterBox = 1.0f;
constexpr float kHomeWait = 0.2f;
constexpr float kHomeMove = 0.25f;

constexpr double kRubbishStep = 25;
constexpr double kToyStep = 20;
// Tied to kFloorDone and the dust's opacity. From an empty bar, 252 moves give 98.28 and end the
// stage, while the dust, worn by 1 a move from 255, still has a little left. Below about 0.385 the
// dust would be gone first, and sweepFloor, which ignores dust at 0, could never finish.
constexpr double kFloorStep = 0.39;
constexpr double kPottyStep = 50;
// Six paws at 255, worn by 5 a move, take 51 moves each, 306 in all. That fills the bar to 99.756,
// just past kPawDone, while 305 moves give 99.43. Change the step, kPawWear or kPawDone together.
constexpr double kPawStep = 0.326;
constexpr float kFloorDone = 98;
constexpr float kPawDone = 99.5f;
constexpr int kPawWear = 5;

// The spot where a put-away piece lands first, and the box of random points
// it then drops to (design units, ends included).
struct Drop {
    Vec2 at;
    int minX, maxX, minY, maxY;
};
constexpr Drop kIntoBin{{100, 220}, 55, 140, 150, 175};
constexpr Drop kIntoBox{{220, 250}, 170, 240, 110, 150};

// The floor tool sweeps with a 60 x 20 strip at the tips of its bristles;
// the floor it can reach.
constexpr float kSweepW = 60, kSweepH = 20;
// Origin, then width and height: x runs from 50 to 600 and y from 200 to 400.
const Rect kFloor(50, 200, 550, 200);

constexpr float kPottyTurn = 0.3f;
constexpr float kPottyAngle = 5;
constexpr Vec2 kPottySway{-50, 25};
constexpr Vec2 kPottyNudge{-25, 5};
constexpr Vec2 kDustpanAt{-50, 50};
constexpr Vec2 kSprayAt{100, 150};
constexpr float kLeave = 0.2f;
constexpr float kPottyWait = 0.2f;
// Looks the same as 255 but marks the potty as cleaned: the hints pick potties whose opacity is
// exactly 255.
constexpr uint8_t kPottyDone = 254;
constexpr uint8_t kToolDone = 150;

// Drops the real piece at the mouth of the container, then spins it once while it falls to a
// random point, for the bin x 55 to 140 and y 150 to 175. Tag 0 takes it out of the hints, so
// callers ask for new hints after this.
void putAway(Sprite* piece, const Drop& d) {
    Random& rnd = sharedRandom();
    const int x = rnd.range(d.minX, d.maxX);
    const int y = rnd.range(d.minY, d.maxY);
    piece->setPosition(design(d.at));
    piece->runAction(Spawn::create({RotateBy::create(kSpin, 360),
                                    MoveTo::create(kDrop, design(Vec2(static_cast<float>(x), static_cast<float>(y))))}));
    piece->setTag(0);
    piece->setVisible(true);
}

}  // namespace

// The drag image's tag names the stage: -1 rubbish, 0 toys, 1 tools. binRubbish and boxToy move it
// on when their last piece is in. Handlers clear Carrying once a piece or job is done, so the rest
// of the same finger movement does nothing.
void Cleaning_Room::onTouchesMoved(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    if (!Carrying) return;
    Drag_Image->setPosition(Touch_Point);
    switch (Drag_Image->getTag()) {
    case -1: binRubbish(); break;
    case 0: boxToy(); break;
    case 1:
        if (Picked_Tool == 1) sweepFloor();
        else if (Picked_Tool == 2) cleanPotty();
        else if (Picked_Tool == 3) wipePaws();
        break;
    default: break;
    }
}

void Cleaning_Room::binRubbish() {
    if (!Drag_Image->getBoundingBox().intersectsRect(Dustbin_Front->getBoundingBox())) return;
    Drag_Image->setVisible(false);
    pc::game::playCue("Put_InTo_Dustbin.mp3");
    putAway(Rubbish[Picked_Rubbish], kIntoBin);
    Carrying = false;
    ++Rubbish_Binned;
    Add_Progress(Progress_Fill, kRubbishStep);
    toolDoneBurst(7, Dustbin_Front->getPosition());
    Tool_Pick_Indication(1);
    // Four pieces at 25 fill the bar exactly.
    if (Rubbish_Binned != 4) return;
    Progres_BarOut();
    Drag_Image->setTag(0);
    // The wait of 0.5 seconds outlasts the 0.2 second fall in putAway. If the bin left sooner, the
    // last piece would be falling to a fixed point while also being slid away with it.
    runAction(Sequence::create({DelayTime::create(kStageChange), CallFunc::create([this] {
                                    Dustbin_Entry_Exit(1);
                                    Tool_Entry_Exit(0);
                                })}));
}

void Cleaning_Room::boxToy() {
    if (!Drag_Image->getBoundingBox().intersectsRect(Toy_Box_Front->getBoundingBox())) return;
    Drag_Image->setVisible(false);
    pc::game::playCue("Put_InTo_Dustbin.mp3");
    putAway(Toy[Picked_Toy], kIntoBox);
    Carrying = false;
    ++Toys_Boxed;
    Add_Progress(Progress_Fill, kToyStep);
    toolDoneBurst(7, Toy_Box_Front->getPosition());
    Tool_Pick_Indication(3);
    if (Toys_Boxed != 5) return;
    Tool[1]->setOpacity(255);
    Progres_BarOut();
    Drag_Image->setTag(1);
    // The panel starts rising while the toy box is still leaving.
    runAction(Sequence::create({DelayTime::create(kStageChange), CallFunc::create([this] { Toy_Box_Entry_Exit(1); }),
                                DelayTime::create(kPanelAfterBox), CallFunc::create([this] { Panel_Entry_Exit(0); })}));
}

void Cleaning_Room::sweepFloor() {
    // Where the picture shows the bristles, turned with the broom's sway.
    const Vec2 tips = pc::game::pictureToSpace(this, Drag_Image, kBroomTips);
    const Vec2 strip = design(Vec2(kSweepW, kSweepH));
    // Centred on the bristle tips, not on the picture, so holding the broom's handle over the dust
    // does not count.
    const Rect head(tips.x - strip.x / 2, tips.y - strip.y / 2, strip.x, strip.y);
    if (!head.intersectsRect(designRegion(kFloor)) || Floor_Dust->getOpacity() == 0) return;
    rubFeedback();
    Wear_Away(Floor_Dust, 1);
    if (Add_Progress(Progress_Fill, kFloorStep) < kFloorDone) return;
    Floor_Dust->setOpacity(0);
    toolDoneBurst(1, Floor_Dust->getPosition());
    Progres_BarOut();
    Panel_Entry_Exit(0);
    Carrying = false;
    // The broom is home after 0.45 seconds, just before the panel's slide ends at 0.5 and asks for
    // a hint. By then tool 1 has its tag, so the hint goes to tool 2; a longer way home would let
    // it point at tool 1 again.
    Drag_Image->runAction(Sequence::create({DelayTime::create(kHomeWait), MoveTo::create(kHomeMove, Tool[1]->getPosition()),
                                            Hide::create(), CallFunc::create([this] {
                                                Drag_Image->stopAllActions();
                                                Tool[1]->setTag(1);
                                                Tool[1]->setOpacity(kToolDone);
                                                Tool[2]->setOpacity(255);
                                                Tool_Indication(1);
                                            })}));
}

// One touch starts the whole cleaning, which then runs by itself: two rounds of 0.6 seconds, a
// wait, the exit at 1.4 and the panel at 1.6. The count and the bar go up at once, at the touch.
void Cleaning_Room::cleanPotty() {
    int n = 0;
    for (int k = 1; k <= 2 && !n; ++k)
        if (Drag_Image->getBoundingBox().intersectsRect(Potty[k]->getBoundingBox())) n = k;
    if (!n) return;
    Sprite* potty = Potty[n];
    CR_Hand[n]->HideHand();
    ++Potties_Cleaned;
    Add_Progress(Progress_Fill, kPottyStep);
    potty->setOpacity(kPottyDone);
    Dustpan->runAction(MoveTo::create(kLeave, potty->getPosition() + design(kDustpanAt)));
    // Set before the position, so that the position means the top middle of the picture and the
    // rotation swings about it.
    Drag_Image->setAnchorPoint(Vec2(0.5f, 1));
    Drag_Image->setPosition(potty->getPosition() + design(kSprayAt));
    Carrying = false;

    auto spray = [this, potty] {
        if (Dust_Particles) Dust_Particles->resetSystem();
        pc::game::playCue("spray.mp3");
        potty->runAction(MoveBy::create(kPottyTurn, design(kPottyNudge)));
    };
    // Builds a fresh sequence at each call, because the same action object cannot serve twice in
    // one run. Two rounds shift the tool by {-100, 50} and the potty by {-50, 10} in design units.
    auto round = [&] {
        return Sequence::create({RotateBy::create(kPottyTurn, -kPottyAngle),
                                 Spawn::create({RotateBy::create(kPottyTurn, kPottyAngle),
                                                MoveBy::create(kPottyTurn, design(kPottySway)), CallFunc::create(spray)})});
    };
    auto done = [this, potty] {
        toolDoneBurst(1, potty->getPosition());
        for (Node* leaving : {static_cast<Node*>(Drag_Image), static_cast<Node*>(potty), static_cast<Node*>(Dustpan)})
            leaving->runAction(MoveBy::create(kLeave, Vec2(-kSlide, 0)));
        // Lights the tool again for the other potty. After the second one the lines below dim it
        // instead, so this has to come first.
        Tool[Picked_Tool]->setOpacity(255);
        if (Potties_Cleaned != 2) return;
        Progres_BarOut();
        Tool[2]->setTag(1);
        Tool[2]->setOpacity(kToolDone);
        Tool[3]->setOpacity(255);
    };
    Drag_Image->runAction(Sequence::create({round(), round(), DelayTime::create(kPottyWait), CallFunc::create(done),
                                            DelayTime::create(kPottyWait),
                                            CallFunc::create([this] { Panel_Entry_Exit(0); })}));
}

void Cleaning_Room::wipePaws() {
    int n = 0;
    // Takes the first paw that is touched and not yet clean, so a clean print under the tool does
    // not block a dirty one beside it.
    for (int k = 1; k <= 6 && !n; ++k)
        if (Drag_Image->getTag() == 1 && Paw[k]->getOpacity() != 0 &&
            Drag_Image->getBoundingBox().intersectsRect(Paw[k]->getBoundingBox()))
            n = k;
    if (!n) return;
    Sprite* paw = Paw[n];
    CR_Hand[n]->HideHand();
    rubFeedback();
    Wear_Away(paw, kPawWear);
    const float fill = Add_Progress(Progress_Fill, kPawStep);
    if (paw->getOpacity() == 0) toolDoneBurst(1, paw->getPosition());
    if (fill < kPawDone) return;
    for (int k = 1; k <= 6; ++k) Paw[k]->setOpacity(0);
    Progres_BarOut();
    Panel_Entry_Exit(0);
    Carrying = false;
    // Same timing as the broom's way home: tool 3 is tagged at 0.45 seconds, before the panel
    // arrives and asks for the next hint.
    Drag_Image->runAction(Sequence::create({DelayTime::create(kHomeWait), MoveTo::create(kHomeMove, Tool[3]->getPosition()),
                                            Hide::create(), CallFunc::create([this] {
                                                Tool[3]->setTag(1);
                                                Tool[3]->setOpacity(kToolDone);
                                                Tool[4]->setOpacity(255);
                                                Tool_Indication(1);
                                            })}));
}

// An empty result means no new sound was started, so the dust is not restarted either and
// Rub_Sound keeps the last handle, which stopRubSound needs.
void Cleaning_Room::rubFeedback() {
    const auto rub = pc::game::playPaced(Background, "Web_Sfx.mp3", pc::game::kWebLength);
    if (!rub) return;
    Rub_Sound = *rub;
    if (Dust_Particles) Dust_Particles->resetSystem();
}
