/*
 * Sets up the control panel, touch listeners and hint overlay both bath stages run with, and wraps
 * the overlay's calls in the bath's fixed hint settings. addFrame has to run before any hint or
 * pick feedback, because it sets the `hints` pointer they use. Touches go from the listeners to
 * the handlers of the derived stage.
 */
#include "activities/bath/bath_stage.h"

#include "activities/bath/bath_parts.h"
#include "activities/bath/p_hand_indication.h"
#include "common/kit_values.h"
#include "common/layer_space.h"
#include "common/listeners.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "screens/trelli_setting_panal.h"

using namespace pc;
using namespace pc::game::bath;
using pc::game::kEndless;

namespace {
constexpr int kPanelZ = 100;
}  // namespace

void Bath_Stage::addFrame(WeakPtr<Trelli_Setting_Panal>& panel, WeakPtr<PHand_Indication>& overlay, int hintZ) {
    Trelli_Setting_Panal::addTo(this, panel, kPanelZ);
    pc::game::listenAsScene(this, {.began = [this](Touch* t) { return onTouchesBegan(t); },
                                   .moved = [this](Touch* t) { onTouchesMoved(t); },
                                   .ended = [this](Touch* t) { onTouchesEnded(t); },
                                   .keyReleased = [this] { onKeyReleased(); }});
    pc::game::setEvents(true);
    auto layer = PHand_Indication::create();
    // A plain pointer is enough: addChild below makes the layer the overlay's owner.
    hints = layer.get();
    overlay = layer.get();
    addChild(layer, hintZ);
}

void Bath_Stage::hideHint() {
    hints->HideHand();
    hints->HideRound1();
    hints->HideArrow1();
}

void Bath_Stage::pickFeedback() {
    hideHint();
    hints->TapSound();
}

Vec2 Bath_Stage::onScreen(const Node* node) const { return pc::game::inLayer(this, node); }

void Bath_Stage::blinkHint(Vec2 at) { hints->Blink(at, kHintRotation, kHintDelay, kHintScale, kEndless); }

void Bath_Stage::glideHint(Vec2 from, Vec2 to) {
    hints->OneWayMove(from, to, kHintRotation, kHintDelay, kHintScale, kEndless);
}

// The delay changes nothing on screen; it only gives the background a running action, which
// WemboBathView1::onTouchesBegan takes as the lock. Another action on the background would lock
// touches too.
void Bath_Stage::TouchDisable(float seconds) { background->runAction(DelayTime::create(seconds)); }
