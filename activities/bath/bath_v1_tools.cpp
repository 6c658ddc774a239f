// What each toy and tool of WemboBathView1 does while the finger moves it:
// the toy swims to its tub place, the towel wipes the fur tufts, the picker
// carries thorns and leaves to the tray, the shampoo pours itself, the soap
// raises foam and the shower rinses it.
#include <cstdint>

#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "activities/bath/wembo_bath_view2.h"
#include "activities/bath/wembo_bath_view1.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/skeleton/skeleton_animation.h"

using namespace pc;
using namespace pc::game::bath;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::numberedName;
using pc::game::pictureToSpace;
using pc::game::playLoop;
using pc::game::stopLoop;

namespace {
constexpr float kToyReach = 70;
constexpr float kTowelReach = 70;
constexpr float kPickReach = 50;
constexpr float kDropReach = 70;
constexpr float kPourReach = 70;
constexpr float kFoamReach = 50;
constexpr float kRinseHalfWidth = 100;
// Taken off each tuft once per finger move over the puppy, so a tuft starting at 1 lasts about
// fifty moves.
constexpr double kHairWear = 0.02;  // subtracted in double, stored as float
constexpr int kRubbing = 10;  // towel particle tag while it rubs
// The towel hangs up and left of the finger, which holds it by its lower
// right; it rubs with the middle of its cloth.
constexpr Vec2 kTowelShift{-30, 40};
// The tweezers' tips, at the left edge of their 90 x 200 picture and 72
// below its top: held at the finger, the tips pick what the finger is on.
constexpr Vec2 kPickerTips{0, 128};
// The drawn water of the tub, an ellipse in its 600 x 330 picture.
constexpr Vec2 kWaterMiddle{300, 200};
constexpr Vec2 kWaterHalf{280, 100};
constexpr float kShampooLift = 80;
constexpr float kAboveDrop = 20;
constexpr float kPourTurn = 0.3f;
constexpr float kPourPause = 0.3f;
constexpr float kPourMove = 0.6f;
constexpr float kDropGrow = 0.3f;
// Outlasts the pour: the turn, two moves and three pauses in pourShampoo add up to 0.3 + 2 x 0.6 +
// 3 x 0.3 = 2.4 s.
constexpr float kPourLock = 3.0f;
constexpr float kPanelStill = 0.3f;
constexpr float kTraySlide = 0.3f;
constexpr float kPanelLeave = 0.3f;
constexpr float kArrowScale = 0.5f;
constexpr uint8_t kFoamWear = 2;
// At 6 or more the foam loses 2, below that it goes straight to 0, so the unsigned subtraction
// cannot wrap around.
constexpr uint8_t kFoamGone = 6;
// Foam counts as rinsed below this, before it is fully clear. From opacity 255, 122 moves leave
// 11, which is not enough, and the next leaves 9, which is.
constexpr uint8_t kRinsed = 11;
// One short of the 255 set in soapDone; pickShower compares the opacity for an exact match.
constexpr uint8_t kShowerUsed = 254;
constexpr float kNextStage = 1.5f;
constexpr int kDirtSlots = 5;

}  // namespace

// Scales the offset from the middle by the half axes, so the water's edge lies at a squared length
// of 1. In the picture, (440, 200) gives 0.25 and is inside; (500, 280) gives about 1.15 and is
// outside, though it lies within the ellipse's bounding box.
bool WemboBathView1::overWater(Vec2 point) const {
    const Vec2 p = tubWater->convertToNodeSpace(convertToWorldSpace(point));
    const float dx = (p.x - kWaterMiddle.x) / kWaterHalf.x;
    const float dy = (p.y - kWaterMiddle.y) / kWaterHalf.y;
    return dx * dx + dy * dy < 1;
}

// Gives the place for the finger, not for the tool: each case undoes the offset the matching move
// method adds. `type` is a step number, so 4 to 7 stand for tools 1 to 4 and 8 for the shower.
// Change an offset in a move method and the hint must change with it.
Vec2 WemboBathView1::fingerTarget(int type) const {
    switch (type) {
    // moveTowel adds the shift and then measures from the cloth's middle; both are taken off here
    // so the cloth ends on the puppy.
    case 4: return design(dogCentre) - design(kTowelShift) - pointOffset(useTools[1], middleOf(useTools[1]));
    case 5:
        // The next thorn or leaf still on the puppy.
        for (int k = 1; k <= kItems; ++k)
            if (slotAlpha(dog, itemSlot(k)) > 0) return design(kSpots[k - 1]);
        return design(dogCentre);
    case 6: return shampooDrops[1]->getPosition() - design(Vec2(0, kShampooLift));
    case 7:
        // The next place still without foam.
        for (int k = 1; k <= kBubbles; ++k)
            if (!soapBubbles[k]->isVisible()) return soapBubbles[k]->getPosition();
        return design(dogCentre);
    case 8: return design(kShowerTarget);
    default: return design(dogCentre);
    }
}

// Runs on each move of a held toy. Either being near its tub place or being over the water is
// enough; otherwise the toy just follows the finger.
void WemboBathView1::moveToy() {
    draggedToy->setPosition(touchPoint);
    Sprite* home = tubToys[selectedToy];
    // Let into the water anywhere, the toy swims to its place.
    if (distance(draggedToy->getPosition(), home->getPosition()) >= kToyReach &&
        !overWater(draggedToy->getPosition()))
        return;
    playAnimation("Happy");
    hints->Particle(home->getPosition(), 0, false);
    home->setVisible(true);
    draggedToy->setPosition(kFar);
    // Goes from 3 to 4, the same step activateTool(1) sets when the panel's first move ends.
    ++step;
    // The panel already stands at its place: both moves only hold it still
    // while the tools take the toys' slots.
    thumbPanel->runAction(Sequence::create({MoveTo::create(kPanelStill, design(kPanelShown)),
                                            CallFunc::create([this] { activateTool(1); }),
                                            EaseBackInOut::create(MoveTo::create(kPanelSlide, design(kPanelShown))),
                                            CallFunc::create([this] { showHint(step); })}));
    // Cleared last, since `home` was looked up with it. With no toy in hand, onTouchesEnded does
    // not bring the thumbnail back when the finger lifts.
    selectedToy = 0;
}

// The rub effect and its sound switch only when the cloth enters or leaves the reach; the
// particle's tag remembers which side it was on, so the loop is not restarted on each move. Wear
// goes on only while inside.
void WemboBathView1::moveTowel() {
    Sprite* towel = useTools[1];
    towel->setPosition(touchPoint + design(kTowelShift));
    contactMarker->setPosition(pictureToSpace(this, towel, middleOf(towel)));
    if (distance(contactMarker->getPosition(), design(dogCentre)) >= kTowelReach) {
        if (towelParticle->getTag() == kRubbing) {
            stopLoop(loopSoundId);
            towelParticle->setTag(0);
            towelParticle->stopSystem();
        }
        return;
    }
    if (towelParticle->getTag() != kRubbing) {
        loopSoundId = playLoop("Wembo_towel rub.mp3");
        towelParticle->setTag(kRubbing);
        towelParticle->resetSystem();
    }
    for (int n = 1; n <= kHairs; ++n) {
        const std::string slot = numberedName("Brush_Hair%d", n);
        const float a = slotAlpha(dog, slot);
        // A tuft that drops below zero is set to 0 on the next move: 0.01 becomes -0.01, then 0.
        // That clean-up of the last tuft ends the towel step, so the earlier tufts have had their
        // turn in the same pass.
        if (a > 0) {
            setSlotAlpha(dog, slot, static_cast<float>(static_cast<double>(a) - kHairWear));
        } else if (a < 0) {
            setSlotAlpha(dog, slot, 0);
            if (n == kHairs) {
                towelDone();
                return;
            }
        }
    }
}

void WemboBathView1::towelDone() {
    playAnimation("Happy");
    useTools[1]->setPosition(kFar);
    activateTool(2);
    hints->Particle(design(dogCentre), 0, false);
    // The tool is let go while the finger is still down: later moves reach no tool, and lifting
    // the finger skips releaseTool.
    selectedTool = 0;
    stopLoop(loopSoundId);
}

// Used both at pick-up and on each move, so the tips sit on the finger from the first touch. The
// marker goes to the same point, and the reach tests measure from it.
void WemboBathView1::putPickerAtFinger() {
    putPointAt(this, useTools[2], kPickerTips, touchPoint);
    contactMarker->setPosition(pictureToSpace(this, useTools[2], kPickerTips));
}

// The picker's tag is the number of the item it holds, 0 when empty. An empty picker looks for an
// item on the puppy, a loaded one only for that item's own place on the tray, so one item is
// carried at a time.
void WemboBathView1::movePicker() {
    Sprite* picker = useTools[2];
    putPickerAtFinger();
    const Vec2 marker = contactMarker->getPosition();
    const int held = picker->getTag();
    if (held == 0) {
        for (int k = 1; k <= kItems; ++k) {
            if (distance(marker, design(kSpots[k - 1])) >= kPickReach || slotAlpha(dog, itemSlot(k)) <= 0) continue;
            pc::game::playCue("Wembo_DirtPick.mp3");
            picker->setTag(k);
            hints->ArrowHint(onScreen(trayItems[k]), kHintRotation, kHintDelay, kArrowScale, kEndless);
            picker->setTexture(k <= 4 ? "Wembo_BathV1_UseTool2_1.png" : "Wembo_BathV1_UseTool2_2.png");
            // The hidden slot is the record that item `k` has left the puppy; fingerTarget and
            // releaseTool read it back.
            hideSlot(dog, itemSlot(k));
            break;
        }
    } else if (held >= 1 && held <= kItems) {
        const Vec2 item = onScreen(trayItems[held]);
        if (distance(marker, item) < kDropReach) {
            pc::game::playCue("Wembo_DirtPick.mp3");
            hideHint();
            picker->setTag(0);
            picker->setTexture("Wembo_BathV1_UseTool2.png");
            // Showing the tray item marks it as delivered; the check at the end counts these.
            trayItems[held]->setVisible(true);
            hints->Particle(item, 0, false);
        }
    }
    finishPickerIfFull();
}

void WemboBathView1::finishPickerIfFull() {
    for (int k = 1; k <= kItems; ++k)
        if (!trayItems[k]->isVisible()) return;
    playAnimation("Happy");
    useTools[2]->setPosition(kFar);
    contactMarker->setPosition(kFar);
    activateTool(3);
    toolTray->runAction(MoveTo::create(kTraySlide, design(trayHidden)));
    selectedTool = 0;
}

void WemboBathView1::moveShampoo() {
    Sprite* bottle = useTools[3];
    bottle->setPosition(touchPoint + design(Vec2(0, kShampooLift)));
    if (distance(bottle->getPosition(), shampooDrops[1]->getPosition()) >= kPourReach) return;
    pourShampoo();
}

// Takes the bottle out of the child's hand and plays the pour as one sequence over the three
// drops. The positions above the drops are worked out now, while the sequence is built, not when
// each move starts.
void WemboBathView1::pourShampoo() {
    Sprite* bottle = useTools[3];
    const float halfWidth = bottle->getContentSize().width * 0.5f;
    auto above = [&](int j) {
        Vec2 d = shampooDrops[j]->getPosition();
        // For a bottle 100 wide and a drop at (300, 200), the bottle goes to (350, 220).
        return Vec2(d.x + halfWidth, d.y + kAboveDrop);
    };
    auto pour = [this](int j) {
        // `j` is copied because the callback runs after this function has returned.
        return CallFunc::create([this, j] {
            pc::game::playCue("Wembo_Shampoo_pouring.mp3");
            shampooDrops[j]->setVisible(true);
            shampooDrops[j]->setScale(0);
            shampooDrops[j]->runAction(ScaleTo::create(kDropGrow, 1));
        });
    };
    bottle->setPosition(above(1));
    bottle->setTexture("Wembo_BathV1_UseTool3_1.png");
    bottle->runAction(Sequence::create({RotateTo::create(kPourTurn, -90), pour(1), DelayTime::create(kPourPause),
                                        MoveTo::create(kPourMove, above(2)), pour(2), DelayTime::create(kPourPause),
                                        MoveTo::create(kPourMove, above(3)), pour(3), DelayTime::create(kPourPause),
                                        Place::create(kFar), CallFunc::create([this] {
                                            activateTool(4);
                                            hints->Particle(design(dogCentre), 0, false);
                                        })}));
    TouchDisable(kPourLock);
    // Further finger moves must not pull the bottle out of its running sequence.
    selectedTool = 0;
}

// Foam that has appeared stays, so the child may lift the soap and go on later. Each bubble is
// counted after its reach test, so the move that reveals the last one also ends the step.
void WemboBathView1::moveSoap() {
    Sprite* soap = useTools[4];
    soap->setPosition(touchPoint);
    int shown = 0;
    for (int k = 1; k <= kBubbles; ++k) {
        Sprite* b = soapBubbles[k];
        if (!b->isVisible() && distance(b->getPosition(), soap->getPosition()) < kFoamReach) b->setVisible(true);
        if (b->isVisible()) ++shown;
    }
    // A fixed twenty, not bubbleCount.
    if (shown == kBubbles) soapDone();
}

void WemboBathView1::soapDone() {
    for (int n = 1; n <= kDirtSlots; ++n) hideSlot(dog, numberedName("Drt%d", n));
    for (int j = 1; j <= kDrops; ++j) shampooDrops[j]->setVisible(false);
    playAnimation("Happy");
    shower->setOpacity(255);
    hints->Particle(design(dogCentre), 0, false);
    useTools[4]->setPosition(kFar);
    pc::game::playCue("Panel Exit.mp3");
    thumbPanel->runAction(MoveTo::create(kPanelLeave, design(kPanelHidden)));
    // Goes from 7 to 8, the only step in which pickShower answers.
    ++step;
    showHint(step);
    selectedTool = 0;
    stopLoop(loopSoundId);
}

void WemboBathView1::moveShower() {
    shower->setPosition(touchPoint);
    const Vec2 at = shower->getPosition();
    const Vec2 centre = design(dogCentre);
    // The shower works in a band 100 to either side of the puppy's centre and anywhere above it;
    // there is no upper limit.
    if (!(at.x > centre.x - kRinseHalfWidth && at.x < centre.x + kRinseHalfWidth && at.y > centre.y))
        return;
    bool rinsedAll = true;
    // All the foam wears together, wherever in the band the shower is. The finger has to keep
    // moving, since wear happens only on a move.
    for (int k = 1; k <= kBubbles; ++k) {
        Sprite* b = soapBubbles[k];
        const uint8_t o = b->getOpacity();
        if (o >= kFoamGone)
            b->setOpacity(static_cast<uint8_t>(o - kFoamWear));
        else if (o != 0)
            b->setOpacity(0);
        rinsedAll = rinsedAll && b->getOpacity() < kRinsed;
    }
    if (rinsedAll) rinsed();
}

void WemboBathView1::rinsed() {
    playAnimation("Happy");
    hints->Particle(design(dogCentre), 0, true);
    showerParticle->stopSystem();
    shower->setPosition(design(showerHome));
    shower->setOpacity(kShowerUsed);
    selectedTool = 0;
    ++step;
    stopLoop(loopSoundId);
    // The wait leaves the star burst time on screen. The callback captures nothing from this stage
    // and does nothing when no Stage is current.
    showerParticle->runAction(Sequence::create({DelayTime::create(kNextStage), CallFunc::create([] {
                                                    if (Stage* s = Stage::current())
                                                        s->replaceScene(WemboBathView2::createScene());
                                                })}));
}
