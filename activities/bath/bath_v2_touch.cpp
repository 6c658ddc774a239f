// WemboBathView2's hints and touches: what each step offers, picking a tool
// or opening a close-up, and letting a tool go.
#include <cstdint>

#include "activities/bath/bath_parts.h"
#include "activities/bath/wembo_bath_view2.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"

using namespace pc;

using namespace pc::game::bath;
using pc::game::design;
using pc::game::kEndless;
using pc::game::kFar;
using pc::game::kThumbActive;
using pc::game::kThumbFaded;
using pc::game::playLoop;
using pc::game::stopLoop;

namespace {
constexpr float kPopupOpen = 0.5f;
constexpr float kToolIn = 0.4f;
// Longer than both the 0.5 s popup growth and the 0.4 s tool slide, so the time passed to
// TouchDisable covers the whole opening.
constexpr float kOpenLock = 0.6f;
constexpr Vec2 kDryerTarget{381, 700};
}  // namespace

// --- hints ----------------------------------------------------------------------

void WemboBathView2::showHint(int type) {
    // Runs before the early return, so a completed stage ends up with no hint at all.
    hideHint();
    // After the last nail only the control panel leads on: no hint on the
    // faded panel.
    if (completed) return;
    // The cutter's hint needs its close-up; until the child has opened it,
    // the hint is the tap on the cutter's thumbnail.
    if (type == 7 && !nailPopup->isVisible()) type = 6;
    switch (type) {
    case 1: glideHint(onScreen(toolThumbs[1]), fingerTarget(type)); break;
    case 2: glideHint(onScreen(toolThumbs[2]), design(kDryerTarget)); break;
    case 3: glideHint(onScreen(toolThumbs[3]), fingerTarget(type)); break;
    case 4: blinkHint(onScreen(toolThumbs[4])); break;
    case 5: glideHint(onScreen(toothbrush), onScreen(teethYellow)); break;
    case 6: blinkHint(onScreen(toolThumbs[5])); break;
    case 7: glideHint(onScreen(nailCutter), fingerTarget(type)); break;
    default: break;
    }
}

// Makes one thumbnail active and moves the stage to its step. The numbers agree up to 4, but
// thumbnail 5 belongs to step 6, because step 5 is the brushing inside the first close-up. So
// activateTool(5) sets step 6, fades thumbnails 1 to 3, hides 4, shows 5 at kThumbActive and ends
// in showHint(6), which blinks it.
void WemboBathView2::activateTool(int type) {
    step = type == 5 ? 6 : type;
    for (int i = 1; i <= 4; ++i) {
        toolThumbs[i]->setVisible(true);
        toolThumbs[i]->setOpacity(kThumbFaded);
    }
    toolThumbs[5]->setVisible(false);
    if (type == 5) toolThumbs[4]->setVisible(false);
    // A type outside 1..kThumbs has already changed step and faded the thumbnails; it activates
    // none and leaves the current hint alone.
    if (type < 1 || type > kThumbs) return;
    toolThumbs[type]->setVisible(true);
    toolThumbs[type]->setOpacity(kThumbActive);
    hideHint();
    showHint(step);
}

// --- touch began ------------------------------------------------------------------

bool WemboBathView2::onTouchesBegan(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (background->getNumberOfRunningActions() != 0) return false;
    // One finger works at a time.
    if (selectedTool != 0) return false;
    // A tool can be picked up only when it is under the finger, visible and at exactly
    // kThumbActive; at any other opacity it stays put.
    auto takes = [this](Sprite* tool) {
        return hits(this, tool, touchPoint) && tool->isVisible() && tool->getOpacity() == kThumbActive;
    };
    // A visible close-up claims the touch: the thumbnails are tested only when both popups are
    // hidden.
    if (brushPopup->isVisible()) {
        if (takes(toothbrush)) {
            pickFeedback();
            selectedTool = 4;
        }
    } else if (nailPopup->isVisible()) {
        if (takes(nailCutter)) {
            pickFeedback();
            selectedTool = 5;
        }
    } else {
        pickThumb();
    }
    // Opening a close-up leaves selectedTool at 0, so that tap holds no finger and the tool inside
    // needs a new touch.
    if (selectedTool != 0) holdingTouch = touch->getId();
    return true;
}

bool WemboBathView2::pickThumb() {
    int t = 0;
    for (int i = 1; i <= kThumbs && t == 0; ++i) {
        Sprite* thumb = toolThumbs[i];
        if (hits(this, thumb, touchPoint) && thumb->isVisible() && thumb->getOpacity() == kThumbActive) t = i;
    }
    if (t == 0) return false;
    pickFeedback();
    if (t <= 3) {
        selectedTool = t;
        // The thumbnail gives way to its use tool at the finger; onTouchesEnded swaps them back.
        toolThumbs[t]->setVisible(false);
        useTools[t]->setVisible(true);
        useTools[t]->setPosition(touchPoint);
        useTools[t]->setTag(0);
        if (t == 2) loopSoundId = playLoop("Wembo_dryer.mp3");
    } else if (t == 4) {
        step = 5;
        openCloseUp(brushPopup, toothbrush, design(brushHome));
    } else {
        step = 7;
        openCloseUp(nailPopup, nailCutter, design(cutterHome));
    }
    return true;
}

// Callers set step first, because the callback reads it when the growth ends. By then, at 0.5 s,
// the tool has been at home for 0.1 s, so the hint starts from its resting place.
void WemboBathView2::openCloseUp(Layer* popup, Sprite* tool, Vec2 home) {
    popup->setScale(0);
    popup->setVisible(true);
    popup->runAction(Sequence::create(
        {EaseBackInOut::create(ScaleTo::create(kPopupOpen, 1)), CallFunc::create([this] { showHint(step); })}));
    tool->runAction(EaseBackInOut::create(MoveTo::create(kToolIn, home)));
    TouchDisable(kOpenLock);
}

// --- touch moved / ended --------------------------------------------------------------

void WemboBathView2::onTouchesMoved(Touch* touch) {
    // Another finger has another id, so it can neither drag the tool nor, in onTouchesEnded, drop
    // it.
    if (touch->getId() != holdingTouch) return;
    touchPoint = convertToNodeSpace(touch->getLocation());
    switch (selectedTool) {
    case 1: moveTowel(); break;
    case 2: moveDryer(); break;
    case 3: moveCotton(); break;
    case 4: moveToothbrush(); break;
    case 5: moveCutter(); break;
    default: break;
    }
}

void WemboBathView2::onTouchesEnded(Touch* touch) {
    if (touch->getId() != holdingTouch) return;
    // The finger is let go even if selectedTool is already 0; only the tool cleanup is then
    // skipped.
    holdingTouch = -1;
    touchPoint = convertToNodeSpace(touch->getLocation());
    const int t = selectedTool;
    if (t == 0) return;
    if (t == 2) unschedule("hairAnim");
    stopLoop(loopSoundId);
    contactMarker->setPosition(kFar);
    if (t <= 3) {
        useTools[t]->setTag(0);
        useTools[t]->setPosition(kFar);
        toolThumbs[t]->setVisible(true);
    } else if (t == 5) {
        nailCutter->setPosition(design(cutterHome));
    } else {
        // Only tool 4 is left for this branch, since 1 to 3 and 5 were handled above.
        toothbrush->setTag(0);
        toothbrush->setPosition(design(brushHome));
        brushFoam->setVisible(false);
    }
    showHint(step);
    selectedTool = 0;
}
