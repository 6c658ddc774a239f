/*
 * Builds short scale and tint actions and runs them on the node passed in, plus two direct helpers
 * for opacity and hit testing. Nothing is kept here: all state lives in the node and its running
 * actions.
 */
#include "common/small_animations.h"

#include "common/sound_cues.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/action/look_actions.h"
#include "engine/scene/node.h"

using namespace pc;

namespace {
constexpr float kBreathHalf = 0.2f;
constexpr float kBreathDepth = 0.1f;
constexpr float kSwell = 0.1f;
constexpr float kSwellRate = 1.5f;
constexpr float kFlash = 0.3f;
constexpr uint8_t kFlashGrey = 200;
}  // namespace

void Scale_In_Out(Node* node, float scale) {
    if (!node) return;
    node->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(kBreathHalf, scale - kBreathDepth),
        ScaleTo::create(kBreathHalf, scale),
    })));
}

// The delay stands outside the repeat, so it is waited once. With scale 1 and duration 0.2 each
// swell goes to 1.1 and back in 0.4 s. A `times` of -1 becomes 4294967295 cycles.
void Press_Pulse(float delay, int times, Node* node, float duration, bool withSound, float scale) {
    ActionList swell;
    if (withSound) swell.push_back(CallFunc::create([] { pc::game::playCue("button_press.mp3"); }));
    swell.push_back(EaseIn::create(ScaleTo::create(duration, scale + kSwell), kSwellRate));
    swell.push_back(EaseIn::create(ScaleTo::create(duration, scale), kSwellRate));
    node->runAction(Sequence::create(
        {DelayTime::create(delay), Repeat::create(Sequence::create(swell), static_cast<uint32_t>(times))}));
}

// Compared before subtracting, because a negative result would wrap in the cast: opacity 30 less
// 50 would become 236 instead of 0.
void Wear_Away(Node* node, int step) {
    node->setOpacity(static_cast<uint8_t>(node->getOpacity() > step ? node->getOpacity() - step : 0));
}

void Flash_Place(Node* node) {
    node->runAction(RepeatForever::create(Sequence::create(
        {TintTo::create(kFlash, kFlashGrey, kFlashGrey, kFlashGrey), TintTo::create(kFlash, 255, 255, 255)})));
}

// The tint may be cut off part way to grey, hence the colour reset. Every other action on the node
// stops too.
void Stop_Flashing(Node* node) {
    node->stopAllActions();
    node->setColor(Color3B(255, 255, 255));
}

bool Object_Touch(Node* space, Node* node, Vec2 point) {
    if (!space || !node) return false;
    Rect box;
    if (node->getParent() == space) {
        box = node->getBoundingBox();
    } else {
        // The position is in the parent's space, so it goes through world space into `space`;
        // without a parent it is taken as a world point already. A 100 x 60 node landing at (200,
        // 300) is tested as the box from (150, 270) to (250, 330).
        Node* parent = node->getParent();
        Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
        Vec2 c = space->convertToNodeSpace(world);
        Size s = node->getContentSize();
        box = Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
    }
    return box.containsPoint(point);
}
