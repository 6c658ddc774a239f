// Frame animation. An Animation is a list of picture names (each a cached
// sprite frame or else a texture file, as Sprite::setPicture takes them),
// a delay per picture and whether to restore the sprite's original picture
// at the end; one Animation may be shared by several Animate actions.
//
// Animate shows each picture in turn on a Sprite, the first on its first
// step. With restore on it puts the sprite's original picture back when it
// ends or is stopped (a sprite that had no picture keeps the last one);
// otherwise the last picture stays. On a node that is not a sprite it logs
// one line and does nothing for its duration.
#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"

namespace pc {

class Sprite;

class Animation : public Ref {
public:
    static Ptr<Animation> create(std::vector<std::string> pictures = {}, float delayPerPicture = 0,
                                 bool restoreOriginal = false);

    void addPicture(const std::string& name) { pictures_.push_back(name); }
    const std::vector<std::string>& pictures() const { return pictures_; }
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delay_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const { return delay_ * static_cast<float>(pictures_.size()); }

private:
    Animation(std::vector<std::string> pictures, float delay, bool restore);
    std::vector<std::string> pictures_;
    float delay_;
    bool restore_;
};

class Animate : public ActionInterval {
public:
    // Null (with a log line) without an animation.
    static Ptr<Animate> create(const Ptr<Animation>& animation);
    Ptr<Action> clone() const override;
    // The same pictures in the opposite order.
    Ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(const Ptr<Animation>& animation);
    Ptr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    std::string original_;
    int shown_ = -1;
};

}  // namespace pc
