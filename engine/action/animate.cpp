/*
 * Turns the progress of an interval into pictures on a sprite. The Animation holds names and delay
 * and may be shared, while each Animate keeps its own sprite, original picture and last index
 * shown. startWithTarget() records the original, update() changes the picture only when the index
 * moves, and stop() may put the original back.
 */
#include "engine/action/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/sprite.h"

namespace pc {

// --- animation --------------------------------------------------------------

Animation::Animation(std::vector<std::string> pictures, float delay, bool restore)
    : pictures_(std::move(pictures)), delay_(0), restore_(restore) {
    setDelayPerUnit(delay);
}

Ptr<Animation> Animation::create(std::vector<std::string> pictures, float delayPerPicture, bool restoreOriginal) {
    return Ptr<Animation>(new Animation(std::move(pictures), delayPerPicture, restoreOriginal));
}

void Animation::setDelayPerUnit(float seconds) {
    // The negated test also catches NaN, which `seconds < 0` would let through.
    if (!(seconds >= 0)) {
        PC_LOGW("Animation: delay %g is not a time, using 0", static_cast<double>(seconds));
        seconds = 0;
    }
    delay_ = seconds;
}

// --- animate ----------------------------------------------------------------

Animate::Animate(const Ptr<Animation>& animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

Ptr<Animate> Animate::create(const Ptr<Animation>& animation) {
    if (!animation) {
        PC_LOGW("Animate: no animation");
        return nullptr;
    }
    return Ptr<Animate>(new Animate(animation));
}

// The copy shares the Animation, so pictures added later reach both.
Ptr<Action> Animate::clone() const { return create(animation_); }

Ptr<FiniteTimeAction> Animate::reverse() const {
    // The reversed action gets its own list, so later additions to the original do not reach it.
    std::vector<std::string> back(animation_->pictures().rbegin(), animation_->pictures().rend());
    return create(Animation::create(std::move(back), animation_->getDelayPerUnit(),
                                    animation_->getRestoreOriginalFrame()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Pictures may have been added since this action was made.
    duration_ = animation_->getDuration();
    shown_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        PC_LOGW("Animate: the node is a %s, not a sprite; nothing to animate", target->typeName().c_str());
        return;
    }
    original_ = sprite_->resourceName();
}

void Animate::stop() {
    // Has to precede the base stop(), which clears target_. While shown_ is -1 no picture has been
    // replaced, so there is nothing to restore.
    if (sprite_ && target_ && animation_->getRestoreOriginalFrame() && !original_.empty() && shown_ >= 0)
        sprite_->setPicture(original_);
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& pictures = animation_->pictures();
    if (!sprite_ || !target_ || pictures.empty()) return;
    // A hair of tolerance so a step landing on a picture's start shows it.
    const int n = static_cast<int>(pictures.size());
    int index = static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-4f));
    // With 4 pictures, t = 0.5 gives index 2, and t = 1 gives 4, which is held to 3, the last.
    index = std::clamp(index, 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setPicture(pictures[static_cast<size_t>(index)]);
}

}  // namespace pc
