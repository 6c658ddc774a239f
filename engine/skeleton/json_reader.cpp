/*
 * Converts JSON fields into floats, strings, colours and curves, throwing a JsonFault at the first
 * value that does not fit. The field readers look a key up, settle what absence means, and leave
 * the value checks to shared helpers such as toFloat and hexColor. The caller's `where` text is
 * joined with the key, so that a fault names its place in the skeleton file.
 */
#include "engine/skeleton/json_reader.h"

#include <cmath>
#include <limits>

namespace pc::skeleton_json {

void fail(const std::string& why) { throw JsonFault{why}; }

namespace {

float toFloat(const Json& v, const std::string& what) {
    if (!v.is_number()) fail(what + " is not a number");
    double d = v.get<double>();
    // The range is checked while the value is still a double: 1e39 is finite there but above the
    // float maximum of about 3.4e38, so it must be refused before the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(what + " is out of range");
    return static_cast<float>(d);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of digits becomes one channel from 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
// about 0.502. With six digits alpha keeps its initial 1. The length check also guarantees that
// s[i + 1] exists.
Color4F hexColor(const std::string& s, const std::string& what) {
    if (s.size() != 6 && s.size() != 8) fail(what + " must be rrggbb or rrggbbaa");
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) fail(what + " has a character that is not hexadecimal");
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace

// Only an absent key gives `def`; a key present with null is a fault, unlike in optionalString.
float number(const Json& obj, const char* key, float def, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    return toFloat(*it, where + ": '" + key + "'");
}

float requiredNumber(const Json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) fail(where + ": '" + key + "' is missing");
    return number(obj, key, 0, where);
}

std::string requiredString(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(where + ": '" + key + "' is missing");
    if (!it->is_string()) fail(where + ": '" + key + "' is not a string");
    return it->get<std::string>();
}

std::string optionalString(const Json& obj, const char* key, const std::string& def, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return def;
    if (!it->is_string()) fail(where + ": '" + key + "' is not a string");
    return it->get<std::string>();
}

Color4F color(const Json& obj, const char* key, Color4F def, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    std::string what = where + ": '" + key + "'";
    if (it->is_string()) return hexColor(it->get<std::string>(), what);
    if (!it->is_array() || it->size() != 4) fail(what + " must be a hex string or four numbers");
    // Array numbers are taken as they stand, with no division by 255 and no clamping, so [2, 0, 0,
    // 1] keeps a red of 2.
    return {toFloat((*it)[0], what), toFloat((*it)[1], what), toFloat((*it)[2], what), toFloat((*it)[3], what)};
}

Curve curve(const Json& obj, const std::string& where) {
    std::string c = optionalString(obj, "curve", "linear", where);
    if (c == "linear") return Curve::Linear;
    if (c == "stepped") return Curve::Stepped;
    // fail() is [[noreturn]], so no return value is needed after it.
    fail(where + ": unknown curve '" + c + "'");
}

const Json& arrayField(const Json& obj, const char* key, const std::string& where) {
    // Static, because the function returns a reference that must outlive the call. When the key
    // exists the reference points into `obj` instead, so `obj` must outlive its use.
    static const Json kEmpty = Json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return kEmpty;
    if (!it->is_array()) fail(where + ": '" + key + "' is not an array");
    return *it;
}

const Json& objectField(const Json& obj, const char* key, const std::string& where) {
    static const Json kEmpty = Json::object();
    auto it = obj.find(key);
    if (it == obj.end()) return kEmpty;
    if (!it->is_object()) fail(where + ": '" + key + "' is not an object");
    return *it;
}

}  // namespace pc::skeleton_json
