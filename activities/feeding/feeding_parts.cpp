/*
 * Finds the middle of a node in its own space and builds the vertical bar levels that show liquid
 * filling or draining.
 */
#include "activities/feeding/feeding_parts.h"

#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"

namespace pc::game::feeding {

Vec2 centreOf(const Node* n) { return Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2); }

ProgressTimer* addLevel(Node* parent, const std::string& file, const std::string& name, Vec2 at, Vec2 midpoint,
                        float percent, int z) {
    auto bar = ProgressTimer::create(Sprite::create(file));
    bar->setName(name);
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(midpoint);
    // No change along x keeps the bar full width, so the percentage acts on height alone.
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(percent);
    bar->setPosition(at);
    parent->addChild(bar, z);
    return bar.get();
}

}  // namespace pc::game::feeding
