/*
 * Looks a key name up in a table of exact, case-sensitive names first, then takes a single
 * printable ASCII character as itself, and gives Other for the rest.
 */
#include "engine/platform/dom_keys.h"

#include <utility>

namespace pc {
namespace {
// Several spellings share a code, such as "Escape" and "Esc". Space has to be listed here, since
// the character test below starts above 32.
constexpr std::pair<const char*, KeyCode> kNamed[] = {
    {"Escape", KeyCode::Back},     {"Esc", KeyCode::Back},        {"Backspace", KeyCode::Back},
    {"BrowserBack", KeyCode::Back}, {"GoBack", KeyCode::Back},    {"ContextMenu", KeyCode::Menu},
    {"Tab", KeyCode::Tab},         {"Enter", KeyCode::Enter},     {" ", KeyCode::Space},
    {"Spacebar", KeyCode::Space},  {"ArrowUp", KeyCode::Up},      {"ArrowDown", KeyCode::Down},
    {"ArrowLeft", KeyCode::Left},  {"ArrowRight", KeyCode::Right}, {"Home", KeyCode::Home},
    {"End", KeyCode::End},         {"PageUp", KeyCode::PageUp},   {"PageDown", KeyCode::PageDown},
    {"Insert", KeyCode::Insert},   {"Delete", KeyCode::Delete},
    {"F1", KeyCode::F1},   {"F2", KeyCode::F2},   {"F3", KeyCode::F3},   {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},   {"F6", KeyCode::F6},   {"F7", KeyCode::F7},   {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},   {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
    {"Shift", KeyCode::Shift}, {"Control", KeyCode::Ctrl}, {"Alt", KeyCode::Alt},
};
}  // namespace

KeyCode keyFromDom(const std::string& key) {
    for (auto& [name, code] : kNamed)
        if (key == name) return code;
    // A printable key is one ASCII character (non-ASCII ones have no code).
    if (key.size() == 1 && key[0] > 32 && key[0] < 127) {
        char c = key[0];
        // "A" and "a" both become 'a', so holding Shift with a letter does not change which key is
        // reported.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return keyFromChar(c);
    }
    return KeyCode::Other;
}

}  // namespace pc
