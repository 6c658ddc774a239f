/*
 * Gives one node its own pose and tracks over a shared skeleton asset: names are resolved to
 * animation data, the track state keeps the time, and the pose takes the result. Each frame
 * update() advances the tracks, then rebuilds the bones. Starting or clearing a track does not
 * rebuild them, so the pose shows the change only after the next update() or updatePose().
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/log.h"
#include "engine/render/draw_types.h"

namespace pc {

Ptr<SkeletonAnimation> SkeletonAnimation::createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                                          float scale) {
    return createWithAsset(SkeletonCache::shared().get(jsonFile, atlasFile), scale, jsonFile);
}

Ptr<SkeletonAnimation> SkeletonAnimation::createWithAsset(const Ptr<SkeletonAsset>& asset, float scale,
                                                          const std::string& resource) {
    return createNode<SkeletonAnimation>(asset, scale, resource);
}

// asset must not be null. pose_ reads asset_, not the moved-from parameter, which relies on asset_
// being declared first.
SkeletonAnimation::SkeletonAnimation(Ptr<SkeletonAsset> asset, float scale, std::string resource)
    : asset_(std::move(asset)), scale_(scale), resource_(std::move(resource)), pose_(asset_->data()) {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    updatePose();
}

SkeletonAnimation::~SkeletonAnimation() = default;

// insert().second is true only the first time, so each instance warns once per name.
const AnimationData* SkeletonAnimation::lookup(const std::string& name) {
    const AnimationData* a = asset_->data().findAnimation(name);
    // A skeleton that failed to load has been reported by its loader; every
    // name asked of it would only repeat that fault.
    if (!a && !asset_->data().empty() && reportedNames_.insert(name).second)
        PC_LOGW("skeleton %s: no animation named '%s'", resource_.c_str(), name.c_str());
    return a;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* a = lookup(name);
    if (!a) return false;
    if (track < 0) {
        PC_LOGW("skeleton %s: track %d is negative", resource_.c_str(), track);
        return false;
    }
    state_.setAnimation(track, a, loop);
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* a = lookup(name);
    if (!a) return false;
    if (track < 0) {
        PC_LOGW("skeleton %s: track %d is negative", resource_.c_str(), track);
        return false;
    }
    state_.addAnimation(track, a, loop, delay);
    return true;
}

void SkeletonAnimation::clearTracks() { state_.clearTracks(); }

void SkeletonAnimation::clearTrack(int track) { state_.clearTrack(track); }

// Searches the data directly instead of through lookup(), so asking about an unknown name logs
// nothing.
float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const AnimationData* a = asset_->data().findAnimation(name);
    return a ? a->duration : 0.f;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    // current() is null while a track waits out a delay, so anim is set whenever e is.
    const auto* e = state_.current(track);
    return e ? e->anim->name : std::string();
}

double SkeletonAnimation::getTrackTime(int track) const {
    const auto* e = state_.current(track);
    return e ? e->time : 0.0;
}

// The pointers lead into this instance's pose and must not outlive it.
std::vector<Slot*> SkeletonAnimation::findSlots(const std::string& name) {
    std::vector<Slot*> out;
    for (auto& s : pose_.slots())
        if (s.name() == name) out.push_back(&s);
    return out;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) {
    for (auto& s : pose_.slots())
        if (s.name() == name) return &s;
    return nullptr;
}

Bone* SkeletonAnimation::findBone(const std::string& name) {
    for (auto& b : pose_.bones())
        if (b.name() == name) return &b;
    return nullptr;
}

void SkeletonAnimation::setFigureOffset(Vec2 offset) {
    figureOffset_ = offset;
    updatePose();
}

void SkeletonAnimation::updatePose() {
    // Resetting first keeps timelines from building on last frame's values; it also discards bone
    // locals the game has edited.
    pose_.resetBones();
    state_.apply(pose_);
    // Scale applies before the offset: with scale 2 and offset 5, x = 10 lands at 25.
    pose_.updateWorld(Affine::translation(figureOffset_.x, figureOffset_.y) * Affine::scaling(scale_, scale_));
}

void SkeletonAnimation::update(float dt) {
    state_.update(dt);
    updatePose();
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

}  // namespace pc
