// Checked field access for the skeleton file reader: every wrong type or
// missing field becomes a JsonFault with a readable reason, caught once at
// the entry point (parseSkeletonJson). Internal to engine/skeleton.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace pc::skeleton_json {

using Json = nlohmann::json;

struct JsonFault {
    std::string why;
};

[[noreturn]] void fail(const std::string& why);

// A number field; `def` when absent; a fault when not a finite float.
float number(const Json& obj, const char* key, float def, const std::string& where);
float requiredNumber(const Json& obj, const char* key, const std::string& where);
std::string requiredString(const Json& obj, const char* key, const std::string& where);
// A string field, or `def` when absent or null.
std::string optionalString(const Json& obj, const char* key, const std::string& def, const std::string& where);
// "rrggbb", "rrggbbaa" or [r, g, b, a]; `def` when absent.
Color4F color(const Json& obj, const char* key, Color4F def, const std::string& where);
Curve curve(const Json& obj, const std::string& where);
// The member `key` as an array / object, or an empty one when absent.
const Json& arrayField(const Json& obj, const char* key, const std::string& where);
const Json& objectField(const Json& obj, const char* key, const std::string& where);

// Animations of `root` into data.animations (bones and slots already read).
void readAnimations(const Json& root, SkeletonData& data);

}  // namespace pc::skeleton_json
