/*
 * Holds the changing state of one skeleton instance and writes animation values into it. For a new
 * frame the bones go through resetBones, then applyAnimation, then updateWorld; until that last
 * step the world transforms still show the old locals. Bones and slots keep raw pointers into the
 * SkeletonData, which must outlive the pose and keep its vectors unchanged.
 */
#include "engine/skeleton/pose.h"

#include <cmath>

#include "engine/skeleton/timeline.h"

namespace pc {

const RegionAttachment* Slot::shownAttachment() const {
    // The index is a public field, so both ends are checked; -1 and an index past the list both
    // show nothing.
    if (attachment < 0 || attachment >= static_cast<int>(data->attachments.size())) return nullptr;
    return &data->attachments[static_cast<size_t>(attachment)];
}

Pose::Pose(const SkeletonData& data) {
    bones_.reserve(data.bones.size());
    for (const auto& b : data.bones) {
        Bone bone;
        bone.data = &b;
        bones_.push_back(bone);
    }
    slots_.reserve(data.slots.size());
    for (const auto& s : data.slots) slots_.push_back(Slot{&s, s.color, s.attachment});
    resetBones();
    updateWorld(Affine::identity());
}

void Pose::resetBones() {
    for (auto& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Pose::updateWorld(const Affine& root) {
    for (auto& b : bones_) {
        // Counter-clockwise rotation with y up, scale applied first.
        float rad = degreesToRadians(b.rotation), c = std::cos(rad), s = std::sin(rad);
        Affine local{c * b.scaleX, s * b.scaleX, -s * b.scaleY, c * b.scaleY, b.x, b.y};
        // Parents come earlier in the list, so the parent's world transform is already the new one
        // when a child reads it. A child placed before its parent would use the previous one.
        const Affine& parent = b.data->parent >= 0 ? bones_[static_cast<size_t>(b.data->parent)].world : root;
        b.world = parent * local;
    }
}

// With a duration of 2, time 5 loops to 1 but holds at 2 without looping. The wrap is done in
// double, so a long-running loop loses no precision before the cast to float.
void applyAnimation(const AnimationData& anim, double time, bool loop, Pose& pose) {
    double t = time;
    if (anim.duration <= 0)
        t = 0;
    else if (loop)
        t = std::fmod(time, static_cast<double>(anim.duration));
    else if (t > anim.duration)
        t = anim.duration;
    float ft = static_cast<float>(t);
    for (const auto& tl : anim.bones) {
        Bone& b = pose.bones()[static_cast<size_t>(tl.bone)];
        // Bone keys are relative to the set-up pose: set-up 30 with key 15 gives 45, and a set-up
        // scale of 2 with key 1.5 gives 3. A later animation keying the same channel replaces the
        // value and does not add to it.
        if (!tl.rotate.empty()) b.rotation = b.data->rotation + sampleKeys(tl.rotate, ft);
        if (!tl.translate.empty()) {
            Vec2 v = sampleKeys(tl.translate, ft);
            b.x = b.data->x + v.x;
            b.y = b.data->y + v.y;
        }
        if (!tl.scale.empty()) {
            Vec2 v = sampleKeys(tl.scale, ft);
            b.scaleX = b.data->scaleX * v.x;
            b.scaleY = b.data->scaleY * v.y;
        }
    }
    for (const auto& tl : anim.slots) {
        Slot& s = pose.slots()[static_cast<size_t>(tl.slot)];
        // Slot keys are absolute values, not offsets from the set-up colour.
        if (!tl.color.empty()) s.color = sampleKeys(tl.color, ft);
        if (!tl.attachment.empty()) s.attachment = sampleAttachment(tl.attachment, ft);
    }
}

}  // namespace pc
