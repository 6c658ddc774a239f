/*
 * Shows and hides a tray's tools and slides its progress bar between two heights. A tool's state
 * is read from its sprite: colour, opacity and visibility together decide whether it is on offer.
 * hideItems leaves a page at scale 0, from which popItem grows each item back.
 */
#include "common/tool_tray.h"

#include "common/design_point.h"
#include "common/hand_indication.h"
#include "common/kit_values.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

namespace pc::game::tray {

namespace {
constexpr float kBarMove = 0.4f;
}  // namespace

bool isWhite(const Node* n) {
    const Color3B c = n->getColor();
    return c.r == 255 && c.g == 255 && c.b == 255;
}

bool isOffered(const Sprite* s) { return s->getOpacity() == 255 && isWhite(s) && s->isVisible(); }

// Items are numbered from 1: a count of 3 touches items[1] to items[3], so the array needs count +
// 1 entries and slot 0 is not read.
void hideItems(Sprite* const* items, int count) {
    for (int k = 1; k <= count; ++k) {
        items[k]->stopAllActions();
        items[k]->setScale(0);
        items[k]->setVisible(false);
    }
}

// The item stays as it was until the delay ends, and then grows from its current scale,
// overshooting 1 slightly before settling.
void popItem(Sprite* item, float delay) {
    item->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([item] {
                                          playCue("Button_Scale.mp3");
                                          item->setVisible(true);
                                      }),
                                      EaseBackOut::create(ScaleTo::create(kItemPop, 1))}));
}

// Only the height is compared. A bar still on its way differs from the goal, so it is emptied
// again and its slide restarted; stopping the old actions keeps two moves from pulling at it.
void slideBarIn(Sprite* back, ProgressTimer* fill) {
    if (back->getPositionY() == design(kBarIn).y) return;
    fill->setPercentage(0);
    back->stopAllActions();
    back->runAction(EaseBackOut::create(MoveTo::create(kBarMove, design(kBarIn))));
}

void slideBarOut(Sprite* back, ProgressTimer* fill) {
    if (back->getPositionY() == design(kBarOut).y) return;
    fill->setPercentage(100);
    back->stopAllActions();
    back->runAction(EaseBackIn::create(MoveTo::create(kBarMove, design(kBarOut))));
}

void arrowHint(Hand_Indication* overlay, Vec2 at, float delay) { overlay->Arrow1Indi(at, delay, kEndless); }

}  // namespace pc::game::tray
