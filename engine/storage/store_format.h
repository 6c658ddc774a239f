// The key-value store's file format: one JSON object, each key's value a
// JSON boolean, integer (32-bit), floating-point number or string. The type
// is the JSON type, so it survives the round trip: a float is always
// written with a fraction or exponent (1.0 stays a float), an integer never.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pc {

// The values in `text`, integers normalised to signed; nothing, with the
// reason in `why`, when it is not a store file.
std::optional<nlohmann::json> parseStore(const std::string& text, std::string& why);

// The file text for `values` (bytes that are not UTF-8 become U+FFFD).
std::string formatStore(const nlohmann::json& values);

}  // namespace pc
