/*
 * Turns method signatures into type lists and ties those types to the values that cross the
 * bridge. Parsing consumes a string view from the front, one type at a time, into a local
 * signature that reaches the caller only on full success. The value helpers rely on the order and
 * types of the variant's alternatives.
 */
#include "engine/platform/bridge_value.h"

namespace pc {
namespace {
constexpr std::string_view kStringClass = "Ljava/lang/String;";

// One type at the front of `s`, consumed; false when there is none.
bool takeType(std::string_view& s, BridgeType& t, bool allowVoid) {
    if (s.empty()) return false;
    switch (s.front()) {
        case 'Z': t = BridgeType::Bool; break;
        case 'I': t = BridgeType::Int; break;
        case 'F': t = BridgeType::Float; break;
        case 'V':
            if (!allowVoid) return false;
            t = BridgeType::None;
            break;
        case 'L':
            if (!s.starts_with(kStringClass)) return false;
            t = BridgeType::String;
            s.remove_prefix(kStringClass.size());
            return true;
        default: return false;
    }
    s.remove_prefix(1);
    return true;
}
}  // namespace

bool parseBridgeSignature(std::string_view s, BridgeSignature& out) {
    if (s.empty() || s.front() != '(') return false;
    s.remove_prefix(1);
    BridgeSignature sig;
    while (!s.empty() && s.front() != ')') {
        BridgeType t;
        if (!takeType(s, t, false)) return false;
        sig.args.push_back(t);
    }
    if (s.empty()) return false;
    s.remove_prefix(1);
    if (!takeType(s, sig.result, true) || !s.empty()) return false;
    out = std::move(sig);
    return true;
}

BridgeType typeOf(const BridgeValue& v) {
    // The numbers are positions in BridgeValue's list, so reordering that variant means changing
    // them too; position 0 falls to None.
    switch (v.index()) {
        case 1: return BridgeType::Bool;
        case 2: return BridgeType::Int;
        case 3: return BridgeType::Float;
        case 4: return BridgeType::String;
        default: return BridgeType::None;
    }
}

BridgeValue neutralValue(BridgeType t) {
    switch (t) {
        case BridgeType::Bool: return false;
        case BridgeType::Int: return 0;
        // The f matters: a plain 0 would be stored as an int, and typeOf() would report Int.
        case BridgeType::Float: return 0.0f;
        case BridgeType::String: return std::string();
        case BridgeType::None: break;
    }
    return std::monostate{};
}

const char* bridgeTypeName(BridgeType t) {
    switch (t) {
        case BridgeType::Bool: return "bool";
        case BridgeType::Int: return "int";
        case BridgeType::Float: return "float";
        case BridgeType::String: return "string";
        case BridgeType::None: break;
    }
    return "none";
}

}  // namespace pc
