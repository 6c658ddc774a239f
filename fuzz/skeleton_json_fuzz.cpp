// Fuzz target: the skeleton file reader. Any bytes must parse or be refused
// with a reason; a parsed skeleton must pose and play every animation (at its
// start, middle, end and past it, looping or not) without touching anything
// outside its own bones and slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/skeleton/pose.h"
#include "engine/skeleton/skeleton_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto skeleton = pc::parseSkeletonJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!skeleton) {
        if (error.empty()) std::abort();
        return 0;
    }
    pc::Pose pose(*skeleton);
    pose.updateWorld(pc::Affine::identity());
    for (const auto& slot : pose.slots()) slot.shownAttachment();
    for (const auto& anim : skeleton->animations) {
        for (double t : {0.0, anim.duration * 0.5, static_cast<double>(anim.duration), anim.duration * 1.5 + 0.1}) {
            for (bool loop : {false, true}) {
                pose.resetBones();
                pc::applyAnimation(anim, t, loop, pose);
                pose.updateWorld(pc::Affine::identity());
                for (const auto& slot : pose.slots()) slot.shownAttachment();
            }
        }
    }
    return 0;
}
