/*
 * Finds bones and animations by exact name with a scan from the front, so the first of equal names
 * wins.
 */
#include "engine/skeleton/skeleton_data.h"

namespace pc {

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace pc
