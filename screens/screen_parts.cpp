/*
 * Two helpers that place a sprite under a parent and run an endless cloud cycle on one.
 */
#include "screens/screen_parts.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"

namespace pc::game {
namespace {
constexpr float kSlideBack = 5.0f;
}

Sprite* addSprite(Node* parent, const std::string& file, Vec2 at, int z) {
    auto s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s, z);
    // The parent owns the sprite; the returned pointer is good only while the sprite stays
    // attached.
    return s.get();
}

void driftCloud(Sprite* cloud, float wait, float farX, float driftTime, float backX, float after) {
    // The height is read once, so the cloud must be placed before this call.
    float y = cloud->getPositionY();
    ActionList steps = {
        DelayTime::create(wait),
        Show::create(),
        MoveTo::create(driftTime, Vec2(farX, y)),
        Hide::create(),
        MoveTo::create(kSlideBack, Vec2(backX, y)),
    };
    if (after > 0) steps.push_back(DelayTime::create(after));
    cloud->runAction(RepeatForever::create(Sequence::create(steps)));
}

}  // namespace pc::game
