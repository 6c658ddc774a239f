/*
 * Builds the pulse as one delay followed by a repeated swell sequence and starts it on the node.
 */
#include "activities/doctor/press_pulse.h"

#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/node.h"

using namespace pc;

namespace {
constexpr float kSwell = 0.1f;
constexpr float kEaseRate = 1.5f;
}  // namespace

namespace doctor {

// The delay runs once, not before each swell, so the pulse lasts delay + 2 * times * duration:
// 0.2, 1 and 0.3 give 0.8 s. It ends at `scale` wherever the node started, so a node at 0 grows
// in.
void Press_Pulse(float delay, int times, Node* node, float duration, bool withSound, float scale) {
    ActionList swell;
    if (withSound) swell.push_back(CallFunc::create([] { pc::game::playCue("button_press.mp3"); }));
    swell.push_back(EaseIn::create(ScaleTo::create(duration, scale + kSwell), kEaseRate));
    swell.push_back(EaseIn::create(ScaleTo::create(duration, scale), kEaseRate));
    node->runAction(Sequence::create(
        {DelayTime::create(delay), Repeat::create(Sequence::create(swell), static_cast<uint32_t>(times))}));
}

}  // namespace doctor
