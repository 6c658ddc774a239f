/*
 * Moves a progress bar between two resting places, with the back sprite's name as the state both
 * functions test. Each call checks the name, cancels any slide still running, flips the name at
 * once and starts the opposite slide, so a second call in the same direction returns early even
 * while the bar is moving.
 */
#include "activities/cleaning/cleaning_progress.h"

#include "app/globals.h"
#include "common/design_point.h"
#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

using namespace pc;
using pc::game::design;

namespace {
constexpr float kMove = 0.35f;
constexpr float kOutWait = 0.2f;
constexpr Vec2 kIn{460, 850};
constexpr Vec2 kOut{384, 1500};
}  // namespace

void Slide_Progress_In(Sprite* back, ProgressTimer* fill) {
    if (back->getName() != "OUT") return;
    pc::game::playCue("Panel_Entry.mp3");
    if (back->getNumberOfRunningActions() != 0) fill->setPercentage(0);
    back->stopAllActions();
    back->setName("IN");
    // The banner term is added in screen units, after the design scaling.
    const Vec2 to = design(kIn) + Vec2(0, IPHONEHEIGHT);
    back->runAction(EaseBackOut::create(MoveTo::create(kMove, to)));
}

void Slide_Progress_Out(Sprite* back, ProgressTimer* fill) {
    if (back->getName() != "IN") return;
    back->stopAllActions();
    back->setName("OUT");
    const Vec2 to = design(kOut);
    // The fill is emptied as the last step, 0.55 s after the call, so it does not drop while the
    // bar is still sliding.
    back->runAction(Sequence::create({DelayTime::create(kOutWait), EaseBackIn::create(MoveTo::create(kMove, to)),
                                      CallFunc::create([fill] { fill->setPercentage(0); })}));
}
