/*
 * Converts between file text and the JSON object the store keeps. Reading is strict: one
 * unsuitable value refuses the whole text.
 */
#include "engine/storage/store_format.h"

#include <limits>

namespace pc {
namespace {

// Expects an integer. Unsigned values are compared apart, since 18446744073709551615 read as
// int64_t would become -1 and seem to fit.
bool fitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

}  // namespace

std::optional<nlohmann::json> parseStore(const std::string& text, std::string& why) {
    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        why = text.empty() ? "empty file" : "not valid JSON (truncated?)";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "not a key-value object";
        return std::nullopt;
    }
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            if (!fitsInt(v)) {
                why = "key '" + key + "' holds an integer out of range";
                return std::nullopt;
            }
            // v refers into doc, so this rewrites the stored value itself as a signed integer.
            v = v.get<int>();
        } else if (!v.is_boolean() && !v.is_number_float() && !v.is_string()) {
            // Refuses null, arrays and nested objects.
            why = "key '" + key + "' holds a " + v.type_name() + ", not a bool, number or string";
            return std::nullopt;
        }
    }
    return doc;
}

std::string formatStore(const nlohmann::json& values) {
    // The replace handler matters: the default one throws on text that is not valid UTF-8.
    return values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace pc
