// Skeleton data: what a skeleton file describes, shared read-only by every
// instance made from it. Bones (parents before children), slots in draw
// order with their region attachments, and animations made of key lists.
// Attachments are bound to atlas regions after loading (see skeleton_asset.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pc {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct RegionAttachment {
    std::string name;
    std::string region;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Quad corners in bone space: bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4];
    // Set when bound to an atlas: page index (-1: no region, never drawn) and
    // texture coordinates of the corners, in corner order.
    int page = -1;
    Vec2 uvs[4];
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // set-up attachment, index into attachments; -1 none
    Color4F color;
    std::vector<RegionAttachment> attachments;
};

enum class Curve { Linear, Stepped };

struct FloatKey {
    float time = 0;
    float value = 0;
    Curve curve = Curve::Linear;
};

struct Vec2Key {
    float time = 0;
    Vec2 value;
    Curve curve = Curve::Linear;
};

struct ColorKey {
    float time = 0;
    Color4F value;
    Curve curve = Curve::Linear;
};

// Attachment keys always hold: there is nothing between two names.
struct AttachmentKey {
    float time = 0;
    int attachment = -1;  // index into the slot's attachments; -1 none
};

struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

// One per slot index: a timeline keyed by a shared slot name is expanded to
// every slot of that name when the file is read.
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // time of the latest key
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;

    bool empty() const { return bones.empty(); }
    int findBone(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
};

}  // namespace pc
