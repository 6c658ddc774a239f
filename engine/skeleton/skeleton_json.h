// Reading a skeleton file (the JSON format of docs/skeleton.md) into
// SkeletonData. A pure function of the bytes: no files, no atlas, no logging,
// so it can be fed any input; every fault comes back as one reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"

namespace pc {

// The skeleton, or nothing with `error` set to a one-line reason.
std::optional<SkeletonData> parseSkeletonJson(std::string_view bytes, std::string& error);

}  // namespace pc
