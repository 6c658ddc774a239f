// The dress-up's taps: on an item slot (put on, swap, take off, or the
// unlock offer for a locked item), on the page buttons and the close
// button, and the flight of a tapped item onto the puppy.
#include "activities/dressup/dressup_bounce.h"
#include "activities/dressup/dressup_locks.h"
#include "activities/dressup/puppy_dresssup_view.h"
#include "activities/dressup/watch_ad_popup.h"
#include "common/design_point.h"
#include "common/kit_values.h"
#include "common/layer_space.h"
#include "common/hand_indication.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"

using namespace pc;
using namespace pc::game::dressup;
using pc::game::design;
using pc::game::kEndless;

namespace {

constexpr const char* kStarParticle = "Star_Tool_Particle.plist";
// Both bounce times repeat the values in dressup_panels.cpp, so that a slot moves alike whether a
// tap or a page turn started it; change them in both places.
constexpr float kSelectedBounce = 0.2f;
constexpr float kPageBounce = 0.15f;

// The point must be in the space of the button's parent, as the bounding box is. A button still
// bouncing from its last tap is refused, and so is a dimmed one, which keeps page 1 from going up
// and page 2 from going down.
bool pressable(Node* button, Vec2 p) {
    return button->getBoundingBox().containsPoint(p) && button->getNumberOfRunningActions() == 0 &&
           button->getOpacity() == 255;
}

}  // namespace

bool Puppy_Dresssup_View::onTouchesBegan(Touch* touch, Event*) {
    if (itemPanel->getNumberOfRunningActions() > 0) return true;
    Vec2 inPanel = itemPanel->convertToNodeSpace(touch->getLocation());
    tapItem(inPanel);
    tapPanelButtons(inPanel);
    return true;
}

// Slots 1 and 6 share one place, as do 2 and 7 and so on, so the visibility test decides which
// item was meant.
bool Puppy_Dresssup_View::tapItem(Vec2 inPanel) {
    for (int n = 1; n <= N; ++n) {
        Sprite* slot = itemSlot[n];
        if (!slot->isVisible() || !slot->getBoundingBox().containsPoint(inPanel)) continue;
        TAP_SOUND();
        if (isLocked(category_, n)) {
            // Nothing is put on or taken off: the child is offered the video.
            watchPopup->open(category_, n);
            return true;
        }
        tapped_ = n;
        for (int i = 1; i <= N; ++i) {
            itemSlot[i]->stopAllActions();
            itemSlot[i]->setScale(1.0f);
        }
        // Taking a piece off clears the selection but leaves worn_ set, so progress towards
        // completion is kept.
        if (tapped_ == selected_[category_]) {
            wornPiece[category_]->setVisible(false);
            selected_[category_] = 0;
        } else {
            // The flight needs 0.2 s before wear() compares the item with selected_, so the
            // selection written just after this call is in place by then.
            Apply_Function();
            slot->runAction(squashBounce(0, kSelectedBounce, kEndless));
            selected_[category_] = tapped_;
        }
        Touch_Disable();
        // The start-up block uses the same timer key. Dropping a pending call first gives this tap
        // its full second, well beyond the 0.2 s flight.
        unschedule("Touch_Enable");
        scheduleOnce([this](float) { Touch_Enable(); }, "Touch_Enable", kItemBlock);
        return true;
    }
    return false;
}

void Puppy_Dresssup_View::tapPanelButtons(Vec2 inPanel) {
    if (pressable(pageDown, inPanel)) {
        TAP_SOUND();
        pageDown->runAction(squashBounce(0, kPageBounce, 1));
        page_ = 2;
        Next_Prev_Function();
    } else if (pressable(pageUp, inPanel)) {
        TAP_SOUND();
        pageUp->runAction(squashBounce(0, kPageBounce, 1));
        page_ = 1;
        Next_Prev_Function();
    } else if (pressable(closeButton, inPanel)) {
        // The chosen items stay as they are; the category panel waits out the item panel's slide
        // before it enters.
        TAP_SOUND();
        closeButton->runAction(squashBounce(0, kPageBounce, 1));
        Side_Panel_Exit();
        Main_Panel_Entry();
    }
}

// The thumbnail is a child of this layer and not of the panel, so the slot's place is converted
// first. k and n are captured by value, so a later tap cannot alter what lands. RemoveSelf comes
// last, once the worn piece is showing.
void Puppy_Dresssup_View::Apply_Function() {
    const int k = category_, n = tapped_;
    Sprite* slot = itemSlot[n];
    Vec2 from = pc::game::inLayer(this, slot);
    auto fly = Sprite::create(thumbName(k, n));
    fly->setPosition(from);
    addChild(fly, 1);
    worn_[k] = true;
    fly->runAction(Sequence::create({MoveTo::create(kFlight, design(categoryInfo(k).wornAt)),
                                     CallFunc::create([this, k, n] { wear(k, n); }), RemoveSelf::create()}));
}

void Puppy_Dresssup_View::wear(int k, int n) {
    // Only the item still selected goes on: one piece per category.
    if (selected_[k] != n) {
        // worn_ was already set when the flight began, so completion is still checked although
        // this piece is not put on.
        View_Complete();
        return;
    }
    Sprite* piece = wornPiece[k];
    piece->setTexture(useName(k, n));
    piece->setVisible(true);
    // Goggles and shoes get two bursts at hand-set points instead of one at wornAt; if their place
    // in the catalogue moves, these must move too.
    if (k == kGoggles) {
        hand->Particle(design({174, 462}), 0, false, kStarParticle);
        hand->Particle_WithOut_SFX(design({370, 439}), 0, 1.0f, kStarParticle);
    } else if (k == kShoes) {
        hand->Particle(design({115, 129}), 0, false, kStarParticle);
        hand->Particle_WithOut_SFX(design({406, 125}), 0, 1.0f, kStarParticle);
    } else {
        hand->Particle(design(categoryInfo(k).wornAt), 0, false, kStarParticle);
    }
    View_Complete();
}
