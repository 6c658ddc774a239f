// Pose: the state of one skeleton instance. Bones (local values and world
// transforms in skeleton space) and slots (colour and shown attachment).
// Bones are recomputed from the set-up pose each update; slot colours and
// attachments are state that only slot timelines (or the game) change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace pc {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;  // bone space -> skeleton space
    const std::string& name() const { return data->name; }
    Vec2 worldPosition() const { return {world.tx, world.ty}; }
};

struct Slot {
    const SlotData* data = nullptr;
    // Never clamped here: a game may store 1.5 and read 1.5 back; drawing
    // clamps a copy.
    Color4F color;
    int attachment = -1;  // index into data->attachments; -1 shows nothing
    const std::string& name() const { return data->name; }
    const RegionAttachment* shownAttachment() const;
};

class Pose {
public:
    explicit Pose(const SkeletonData& data);

    // Bones back to the set-up values (slots untouched).
    void resetBones();
    // World transforms, parents first; `root` carries skeleton space into
    // the node's space (the load scale).
    void updateWorld(const Affine& root);

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

private:
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

// Applies `anim` at `time` (seconds into it; looping wraps it) to the pose's
// bone locals and to the slots it keys.
void applyAnimation(const AnimationData& anim, double time, bool loop, Pose& pose);

}  // namespace pc
