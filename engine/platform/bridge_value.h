// Values crossing the service bridge: none, bool, int, float or string, and
// the type letters of a method signature such as "(IIII)V" or
// "()Ljava/lang/String;" (Z bool, I int, F float, the string class, V none).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pc {

using BridgeValue = std::variant<std::monostate, bool, int, float, std::string>;

enum class BridgeType { None, Bool, Int, Float, String };

struct BridgeSignature {
    std::vector<BridgeType> args;
    BridgeType result = BridgeType::None;
};

// False (and `out` untouched) for a malformed signature.
bool parseBridgeSignature(std::string_view text, BridgeSignature& out);

BridgeType typeOf(const BridgeValue& v);
// What an unknown or failed call returns: false, 0, 0.0, "" or nothing.
BridgeValue neutralValue(BridgeType t);
const char* bridgeTypeName(BridgeType t);

}  // namespace pc
