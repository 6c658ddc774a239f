/*
 * Maps key names to KeyCode values and back through one table, scanned from the start in both
 * directions. A single printable character bypasses the table, because its code is the character
 * itself. Neither direction reports failure: an unknown name gives None, and a code without a name
 * gives a "key<N>" string that does not read back.
 */
#include "engine/event/key.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace pc {
namespace {
constexpr std::pair<std::string_view, KeyCode> kNames[] = {
    {"back", KeyCode::Back},     {"menu", KeyCode::Menu},     {"tab", KeyCode::Tab},
    {"enter", KeyCode::Enter},   {"space", KeyCode::Space},   {"up", KeyCode::Up},
    {"down", KeyCode::Down},     {"left", KeyCode::Left},     {"right", KeyCode::Right},
    {"home", KeyCode::Home},     {"end", KeyCode::End},       {"pageup", KeyCode::PageUp},
    {"pagedown", KeyCode::PageDown}, {"insert", KeyCode::Insert}, {"delete", KeyCode::Delete},
    {"f1", KeyCode::F1},   {"f2", KeyCode::F2},   {"f3", KeyCode::F3},   {"f4", KeyCode::F4},
    {"f5", KeyCode::F5},   {"f6", KeyCode::F6},   {"f7", KeyCode::F7},   {"f8", KeyCode::F8},
    {"f9", KeyCode::F9},   {"f10", KeyCode::F10}, {"f11", KeyCode::F11}, {"f12", KeyCode::F12},
    {"shift", KeyCode::Shift}, {"ctrl", KeyCode::Ctrl}, {"alt", KeyCode::Alt},
};
}

KeyCode keyCodeFromName(const std::string& raw) {
    std::string name;
    for (char c : raw) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Names are already lower-cased here, so "A" and "a" both give 97. A lone space is neither
    // alphanumeric nor punctuation and ends as None; the word "space" is what gives Space.
    if (name.size() == 1 && (std::isalnum(static_cast<unsigned char>(name[0])) || std::ispunct(static_cast<unsigned char>(name[0]))))
        return keyFromChar(name[0]);
    for (auto& [n, code] : kNames)
        if (n == name) return code;
    return KeyCode::None;
}

std::string keyCodeName(KeyCode code) {
    for (auto& [n, c] : kNames)
        if (c == code) return std::string(n);
    int v = static_cast<int>(code);
    // Codes 33..126 are their own ASCII character, so 97 gives "a". Space is 32 and was already
    // found in the table.
    if (v > 32 && v < 127) return std::string(1, static_cast<char>(v));
    return "key" + std::to_string(v);
}

}  // namespace pc
