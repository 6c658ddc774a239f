// What each tool of WemboBathView2 does while the finger moves it: the towel
// wipes drops, the dryer fluffs the fur, the cotton tool strokes it flat,
// the toothbrush brushes the yellow layer off and the cutter clips nails.
#include <algorithm>
#include <cstdint>

#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "activities/bath/wembo_bath_view2.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using namespace pc::game::bath;
using pc::game::design;
using pc::game::kFar;
using pc::game::numberedName;
using pc::game::pictureToSpace;
using pc::game::playLoop;
using pc::game::stopLoop;

namespace {
constexpr int kWorking = 10;  // tool tag while its sound (or the dryer) runs
constexpr float kTowelSound = 150;
constexpr float kWipeReach = 50;
constexpr float kDryerLeft = 80;
constexpr float kDryerBelow = 30;
constexpr float kDryerAbove = 550;
constexpr float kHairTick = 0.3f;
constexpr int kDryTicks = 20;
constexpr float kFluffed = 0.6f;
// The cotton strokes with the left part of its 110 x 90 cloud, 30 left of
// the finger.
constexpr Vec2 kCottonPad{25, 45};
constexpr float kStrokeReach = 80;
constexpr float kBrushHalfW = 150;
constexpr float kBrushHalfH = 75;
constexpr uint8_t kYellowWear = 2;
constexpr uint8_t kYellowLast = 5;
// The clipper's jaws, at the lower left of its 200 x 120 picture.
constexpr Vec2 kCutterJaws{25, 10};
// A nail's cutting spot lies a little below its drawn tip: the jaws clip it
// up to this far up the nail, and the hand shows them closing on the tip.
constexpr float kNailBite = 30;
constexpr float kNailTipHold = 10;
constexpr float kTipFall = 0.6f;
constexpr Vec2 kTipDrop{0, -800};
constexpr float kPopupLinger = 1.0f;

// A round patch of fur: the point to stroke and the numbers of its slots, `last` included.
struct FurRegion {
    Vec2 centre;
    int first, last;
};
// The ranges follow on from 1 to 14 without a gap. moveCotton ends only when all fur slots are
// hidden, so a slot left out of every range would keep it from ending.
constexpr FurRegion kRegions[] = {{{430, 793}, 1, 2}, {{397, 389}, 3, 6}, {{595, 622}, 7, 10}, {{214, 656}, 11, 14}};

std::string fur(int n) { return numberedName("Hiar_%d", n); }

// A region waits for the cotton while its first slot is fully shown.
bool ruffled(SkeletonAnimation* dog, const FurRegion& r) { return slotAlpha(dog, fur(r.first)) >= 1; }

// The close-up waits a moment with its result on show, then hides.
void hideLater(Node* popup) {
    // Until Hide runs, onTouchesBegan still takes the close-up for open, so no thumbnail can be
    // picked during this second.
    popup->runAction(Sequence::create({DelayTime::create(kPopupLinger), Hide::create()}));
}
}  // namespace

Vec2 WemboBathView2::fingerTarget(int type) const {
    switch (type) {
    case 1:
        // The next drop still on the puppy.
        for (int k = 1; k <= kDrops; ++k)
            if (waterDrops[k]->isVisible()) return waterDrops[k]->getPosition();
        break;
    case 3:
        // The next ruffled region, under the cotton's pad.
        for (const FurRegion& r : kRegions)
            if (ruffled(dog, r)) return design(r.centre) - pointOffset(useTools[3], kCottonPad);
        break;
    case 7:
        // The next nail not yet clipped, between the clipper's jaws.
        for (int k = 1; k <= kNails; ++k) {
            if (nailCuts[k]->isVisible()) continue;
            const Rect nail = boxInLayer(this, nails[k]);
            return Vec2(nail.midX(), nail.minY() + kNailTipHold) - pointOffset(nailCutter, kCutterJaws);
        }
        break;
    default: break;
    }
    return design(dogCentre);
}

Rect WemboBathView2::nailWindow(int k) const {
    const Rect spot = pc::game::childWindow(boxInLayer(this, nailMarkers[k]));
    const float top = std::max(spot.maxY(), boxInLayer(this, nails[k]).minY() + kNailBite);
    return Rect(spot.minX(), spot.minY(), spot.size.width, top - spot.minY());
}

void WemboBathView2::toolDone(Sprite* tool, int next) {
    playAnimation("Happy");
    // No position: the star burst at the puppy, at once.
    hints->Particle(design(dogCentre), 0, false);
    tool->setPosition(kFar);
    activateTool(next);
    selectedTool = 0;
    stopLoop(loopSoundId);
}

void WemboBathView2::moveTowel() {
    Sprite* towel = useTools[1];
    towel->setPosition(touchPoint);
    const Vec2 at = towel->getPosition();
    const bool near = distance(at, design(dogCentre)) < kTowelSound;
    if (near && towel->getTag() != kWorking) {
        loopSoundId = playLoop("Wembo_towel rub.mp3");
        towel->setTag(kWorking);
    } else if (!near && towel->getTag() == kWorking) {
        stopLoop(loopSoundId);
        towel->setTag(0);
    }
    int hidden = 0;
    for (int k = 1; k <= kDrops; ++k) {
        Sprite* drop = waterDrops[k];
        if (drop->isVisible() && distance(drop->getPosition(), at) < kWipeReach) drop->setVisible(false);
        if (!drop->isVisible()) ++hidden;
    }
    if (hidden >= dropCount) toolDone(towel, 2);
}

// Run by the timer, not by moves. Slots at 1 drop to 0.6 and all others jump to 1, so fur still
// hidden at 0 appears on the first tick and then flickers.
void WemboBathView2::hairAnim() {
    ++dryingTicks;
    for (int n = 1; n <= kFurSlots; ++n) setSlotAlpha(dog, fur(n), slotAlpha(dog, fur(n)) >= 1 ? kFluffed : 1.0f);
}

void WemboBathView2::moveDryer() {
    Sprite* dryer = useTools[2];
    dryer->setPosition(touchPoint);
    const Vec2 at = dryer->getPosition();
    const Vec2 p = dog->getPosition();
    // There is no limit to the right: with the puppy at (400, 300) the dryer works for x over 320
    // and y between 270 and 850.
    const bool working = at.x > p.x - kDryerLeft && at.y > p.y - kDryerBelow && at.y < p.y + kDryerAbove;
    if (working && dryer->getTag() != kWorking) {
        dryer->setTag(kWorking);
        schedule([this](float) { hairAnim(); }, "hairAnim", kHairTick);
    } else if (!working && dryer->getTag() == kWorking) {
        dryer->setTag(0);
        unschedule("hairAnim");
    }
    // The ticks add up over several pick-ups, since letting go stops the timer but keeps the
    // count. The end is noticed only on a move, not by the timer itself.
    if (dryingTicks < kDryTicks) return;
    dryer->setTag(0);
    unschedule("hairAnim");
    // The flicker may have stopped at 0.6, and moveCotton strokes a region only if its first slot
    // is at 1.
    for (int n = 1; n <= kFurSlots; ++n) setSlotAlpha(dog, fur(n), 1.0f);
    toolDone(dryer, 3);
}

void WemboBathView2::moveCotton() {
    Sprite* cotton = useTools[3];
    cotton->setPosition(touchPoint);
    contactMarker->setPosition(pictureToSpace(this, cotton, kCottonPad));
    for (const FurRegion& r : kRegions) {
        if (distance(design(r.centre), contactMarker->getPosition()) >= kStrokeReach || !ruffled(dog, r)) continue;
        pc::game::playCue("Wembo_cotton rub.mp3");
        for (int n = r.first; n <= r.last; ++n) hideSlot(dog, fur(n));
        break;
    }
    for (int n = 1; n <= kFurSlots; ++n)
        if (slotAlpha(dog, fur(n)) > 0) return;
    contactMarker->setPosition(kFar);
    toolDone(cotton, 4);
}

void WemboBathView2::moveToothbrush() {
    // The brush lives in the close-up; the marker and the area are compared
    // in the stage's own space.
    toothbrush->setPosition(brushPopup->convertToNodeSpace(convertToWorldSpace(touchPoint)));
    brushFoam->setVisible(true);
    // The marker stands in for the brush: its box is tested against an area 300 by 150 around the
    // yellow layer's position.
    contactMarker->setPosition(onScreen(toothbrush));
    const Vec2 teeth = onScreen(teethYellow);
    const Rect area(teeth.x - kBrushHalfW, teeth.y - kBrushHalfH, 2 * kBrushHalfW, 2 * kBrushHalfH);
    if (!area.intersectsRect(contactMarker->getBoundingBox())) {
        if (toothbrush->getTag() == kWorking) {
            stopLoop(loopSoundId);
            toothbrush->setTag(0);
        }
        return;
    }
    if (toothbrush->getTag() != kWorking) {
        loopSoundId = playLoop("Wembo_towel rub.mp3");
        toothbrush->setTag(kWorking);
    }
    // Each move on the teeth takes 2 off: from 255 the layer reaches 3 after 126 moves, and the
    // next one finishes. Stopping below 5 keeps the unsigned value from wrapping.
    const uint8_t o = teethYellow->getOpacity();
    if (o >= kYellowLast)
        teethYellow->setOpacity(static_cast<uint8_t>(o - kYellowWear));
    else if (o != 0)
        brushingDone();
}

void WemboBathView2::brushingDone() {
    playAnimation("Happy");
    toothbrush->setPosition(kFar);
    hints->Particle(onScreen(teethYellow), 0, false);
    teethYellow->setOpacity(0);
    activateTool(5);
    // activateTool(5) has set step 6, so this makes 7; showHint turns 7 back into the tap on the
    // thumbnail while the nail close-up is closed.
    ++step;
    hideLater(brushPopup);
    selectedTool = 0;
    stopLoop(loopSoundId);
}

void WemboBathView2::moveCutter() {
    nailCutter->setPosition(nailPopup->convertToNodeSpace(convertToWorldSpace(touchPoint)));
    contactMarker->setPosition(pictureToSpace(this, nailCutter, kCutterJaws));
    const Vec2 jaws = contactMarker->getPosition();
    for (int k = 1; k <= kNails; ++k) {
        if (nailCuts[k]->isVisible() || !nailWindow(k).containsPoint(jaws)) continue;
        clipNail(k);
        break;
    }
    for (int k = 1; k <= kNails; ++k)
        if (!nailCuts[k]->isVisible()) return;
    nailsDone();
}

void WemboBathView2::clipNail(int k) {
    pc::game::playCue("Wembo_DirtPick.mp3");
    nails[k]->setScale(1);
    nailCuts[k]->setVisible(true);
    // The tip falls out of view but is not hidden, because its visibility is the record that this
    // nail is clipped.
    nailCuts[k]->runAction(MoveBy::create(kTipFall, kTipDrop));
    // Lets a quick second clip start the cutter's animation afresh instead of running two at once.
    nailCutter->stopAllActions();
    nailCutter->runAction(Animate::create(cutterAnimation));
}

void WemboBathView2::nailsDone() {
    playAnimation("Happy");
    hints->Particle(onScreen(pawBoard), 0, true);
    nailCutter->setPosition(kFar);
    hideLater(nailPopup);
    ++step;
    activateTool(6);
    selectedTool = 0;
    stopLoop(loopSoundId);
    completed = true;
    // Without a panel the stage still counts as completed; only the call to it is left out.
    if (Trelli_Setting_Panal* panel = BathV2_stn.get()) panel->Level_Complatestn();
}
