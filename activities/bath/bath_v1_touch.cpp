// WemboBathView1's hints and touches: what each step offers, the pick rules
// of a touch that goes down, and what letting go of a toy or tool does.
#include <cstdint>

#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "activities/bath/wembo_bath_view1.h"
#include "common/child_reach.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/numbered_name.h"
#include "common/sound_cues.h"
#include "engine/action/animate.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/event/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"

using namespace pc;
using namespace pc::game::bath;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::kThumbActive;
using pc::game::kThumbFaded;
using pc::game::numberedName;
using pc::game::playLoop;
using pc::game::stopLoop;

namespace {
// Shared by both water fades and the touch lock, so new touches stay refused while the tub fills.
constexpr float kFill = 4.0f;
constexpr float kTraySlide = 0.3f;
constexpr Vec2 kTapHint{0, 10};
constexpr Vec2 kPipeHint{-10, 10};
// The middle of the shower's head, low in its 120 x 200 picture: the hand
// takes it there, not at the edge the shower hangs from.
constexpr Vec2 kShowerHead{60, 38};
}  // namespace

// --- hints --------------------------------------------------------------------

// The hand at the pipe blinks with its fingertip on the outlet and hangs
// below it: a tap on the outlet fills the tub as well as one on the hand.
Rect WemboBathView1::pipeWindow() const { return pc::game::childWindow(pipeParticle->getPosition() + kPipeHint); }

// The old hint goes first, so two hints do not overlap. Steps 4 to 7 start from thumbnails 1 to 4;
// the shower has none and starts from its own head. A step without a case only clears the hint.
void WemboBathView1::showHint(int type) {
    hideHint();
    switch (type) {
    case 1: blinkHint(waterTap->getPosition() + kTapHint); break;
    case 2: blinkHint(pipeParticle->getPosition() + kPipeHint); break;
    case 3: glideHint(onScreen(toyThumbs[1]), design(tubToyHome)); break;
    case 4:
    case 5:
    case 6:
    case 7: glideHint(onScreen(toolThumbs[type - 3]), fingerTarget(type)); break;
    case 8: glideHint(shower->getPosition() + pointOffset(shower, kShowerHead), fingerTarget(type)); break;
    default: break;
    }
}

// Tool 1 belongs to step 4 and tool 4 to step 7. All tool thumbnails become visible, used ones
// too; it is the opacity that tells pickTool which one may be taken. The toys leave because the
// tools take over their slots.
void WemboBathView1::activateTool(int type) {
    step = type + 3;
    for (int i = 1; i <= kTools; ++i) {
        toolThumbs[i]->setVisible(true);
        toolThumbs[i]->setOpacity(i == type ? kThumbActive : kThumbFaded);
    }
    for (int c = 1; c <= kToys; ++c) toyThumbs[c]->setVisible(false);
    if (type >= 1 && type <= kTools) {
        hideHint();
        showHint(step);
    }
}

// --- touch began ------------------------------------------------------------------

bool WemboBathView1::onTouchesBegan(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // A running action on the background is the lock set by TouchDisable. Only new touches are
    // refused here; moves and releases of a finger already down still arrive.
    if (background->getNumberOfRunningActions() != 0) return false;
    // One finger works at a time: a second one cannot take a tool out of
    // the first one's hand.
    if (selectedTool != 0 || selectedToy != 0) return false;

    if (step == 1 && hits(this, waterTap, touchPoint)) {
        pickFeedback();
        pc::game::playCue("Wembo_WaterPipeTap.mp3");
        // Set before the tap's animation ends, so a second tap cannot start it again. The hint for
        // the pipe waits for the animation.
        step = 2;
        waterTap->runAction(
            Sequence::create({Animate::create(tapAnimation), CallFunc::create([this] { showHint(step); })}));
    } else if (step == 2 && (hits(this, hints->hand, touchPoint) || pipeWindow().containsPoint(touchPoint))) {
        pickFeedback();
        pipeParticle->resetSystem();
        loopSoundId = playLoop("Wembo_Shower.mp3");
        tubWater->runAction(FadeTo::create(kFill, 255));
        // Both water pictures fade over the same time, so one callback is enough to end the
        // filling. The step stays 2 until then, and the lock below keeps the pipe from being
        // opened twice.
        tubWaterUp->runAction(
            Sequence::create({FadeTo::create(kFill, 255), CallFunc::create([this] { waterFilled(); })}));
        TouchDisable(kFill);
    } else if (step == 3) {
        pickToy();
    } else if (step >= 4) {
        // The shower is tried only when no tool thumbnail took the touch.
        if (!pickTool()) pickShower();
    }
    // The finger is remembered only if it picked something up; moves and releases of other fingers
    // are then ignored.
    if (selectedTool != 0 || selectedToy != 0) holdingTouch = touch->getId();
    return true;
}

bool WemboBathView1::pickToy() {
    for (int c = 1; c <= kToys; ++c) {
        // A hidden thumbnail still has a bounding box, so being hit is not enough.
        if (!hits(this, toyThumbs[c], touchPoint) || !toyThumbs[c]->isVisible()) continue;
        selectedToy = c;
        pickFeedback();
        toyThumbs[c]->setVisible(false);
        draggedToy->setTexture(numberedName("Wembo_BathV1_Toy%d.png", c));
        draggedToy->setPosition(touchPoint);
        return true;
    }
    return false;
}

bool WemboBathView1::pickTool() {
    for (int i = 1; i <= kTools; ++i) {
        Sprite* thumb = toolThumbs[i];
        // Faded thumbnails are visible but belong to other steps; only the one activateTool lit
        // can be taken.
        if (!hits(this, thumb, touchPoint) || !thumb->isVisible() || thumb->getOpacity() != kThumbActive) continue;
        selectedTool = i;
        pickFeedback();
        thumb->setVisible(false);
        useTools[i]->setVisible(true);
        useTools[i]->setPosition(touchPoint);
        // The tag starts at 0, which the picker reads as holding nothing.
        useTools[i]->setTag(0);
        // The tweezers are placed again by their tips, replacing the plain position set above, and
        // the tray slides in to receive the items.
        if (i == 2) {
            putPickerAtFinger();
            toolTray->runAction(MoveTo::create(kTraySlide, design(trayHome)));
        }
        // Soap foams and sounds for as long as it is held, unlike the towel, which starts only
        // over the puppy.
        if (i == 4) {
            soapParticle->resetSystem();
            loopSoundId = playLoop("Wembo_SoupRub.mp3");
        }
        return true;
    }
    return false;
}

bool WemboBathView1::pickShower() {
    if (!hits(this, shower, touchPoint) || !shower->isVisible() || shower->getOpacity() != kThumbActive || step != 8)
        return false;
    // 5 follows the four thumbnail tools; releaseTool handles it apart and returns before the
    // thumbnail code.
    selectedTool = 5;
    pickFeedback();
    shower->setPosition(touchPoint);
    showerParticle->resetSystem();
    loopSoundId = playLoop("Wembo_Shower.mp3");
    return true;
}

void WemboBathView1::waterFilled() {
    playAnimation("Happy");
    hints->Particle(pipeParticle->getPosition(), 0, false);
    stopLoop(loopSoundId);
    pipeParticle->stopSystem();
    // Goes from 2 to 3. The toy hint waits for the panel to arrive, as it glides from a thumbnail
    // on it.
    ++step;
    panelEntry(thumbPanel, 0, [this] { showHint(step); });
}

// --- touch moved / ended ----------------------------------------------------------------

void WemboBathView1::onTouchesMoved(Touch* touch) {
    // holdingTouch is -1 while nothing is held, so moves of an idle finger end here.
    if (touch->getId() != holdingTouch) return;
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (selectedToy != 0) {
        moveToy();
        return;
    }
    switch (selectedTool) {
    case 1: moveTowel(); break;
    case 2: movePicker(); break;
    case 3: moveShampoo(); break;
    case 4: moveSoap(); break;
    case 5: moveShower(); break;
    default: break;
    }
}

// Reached with something in hand only if the toy or tool did not finish its job: finishing clears
// the selection, and then just holdingTouch is reset.
void WemboBathView1::onTouchesEnded(Touch* touch) {
    if (touch->getId() != holdingTouch) return;
    holdingTouch = -1;
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (selectedToy != 0) {
        draggedToy->setPosition(kFar);
        toyThumbs[selectedToy]->setVisible(true);
        showHint(step);
        selectedToy = 0;
    } else if (selectedTool != 0) {
        releaseTool(selectedTool);
        // Has to follow releaseTool, which may have filled the tray and moved the step on.
        showHint(step);
        selectedTool = 0;
    }
}

void WemboBathView1::releaseTool(int t) {
    // Stopped before the tools are told apart, because several of them share the one loop id.
    stopLoop(loopSoundId);
    if (t == 1) {
        towelParticle->stopSystem();
        towelParticle->setTag(0);
    }
    if (t == 4) soapParticle->stopSystem();
    contactMarker->setPosition(kFar);
    if (t == 5) {
        // The shower hangs back in its place instead of going off screen, so it can be taken
        // again.
        shower->setPosition(design(showerHome));
        showerParticle->stopSystem();
        return;
    }
    useTools[t]->setTag(0);
    useTools[t]->setPosition(kFar);
    toolThumbs[t]->setVisible(true);
    if (t != 2) return;
    useTools[2]->setTexture("Wembo_BathV1_UseTool2.png");
    // Items picked but not yet dropped land in the tray.
    for (int k = 1; k <= kItems; ++k)
        if (slotAlpha(dog, itemSlot(k)) <= 0) trayItems[k]->setVisible(true);
    // Letting go of the last item finishes the picker just as dropping it on the tray does. With
    // the other items delivered and one in the tweezers, the loop above shows that one, the tray
    // is full and the shampoo becomes active. Otherwise the tray stays out for the next try.
    bool full = true;
    for (int k = 1; k <= kItems; ++k) full = full && trayItems[k]->isVisible();
    if (full) {
        activateTool(3);
        toolTray->runAction(MoveTo::create(kTraySlide, design(trayHidden)));
    }
}
