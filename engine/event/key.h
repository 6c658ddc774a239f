// Key codes. The back key (Esc or Backspace on the desktop, the phone's back
// button) has its own code; every other key arrives as itself: printable
// keys by their lower-case character, the rest by the named codes below.
#pragma once

#include <string>

namespace pc {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Tab = 9,
    Enter = 13,
    Space = 32,
    // '0'..'9' and 'a'..'z' are their characters.
    Up = 1001,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Shift,
    Ctrl,
    Alt,
    Other = 1999,
};

inline KeyCode keyFromChar(char c) { return static_cast<KeyCode>(static_cast<unsigned char>(c)); }

// "back", "a", "5", "space", "enter", "up", "f1"... -> code; None when unknown.
KeyCode keyCodeFromName(const std::string& name);
// The inverse: "back", "a", "space"...; "key<N>" for codes without a name.
std::string keyCodeName(KeyCode code);

}  // namespace pc
