/*
 * Looks a key up in the table of named keys first, then treats what is left in the printable ASCII
 * range as a character, and falls back to Other.
 */
#include "engine/platform/sdl_keys.h"

#include <utility>

namespace pc {
namespace {
// Several SDL keys may share one engine code, as both Shift keys do. Space has to be listed here,
// since its code 32 lies outside the printable range tested below.
constexpr std::pair<SDL_Keycode, KeyCode> kNamed[] = {
    {SDLK_ESCAPE, KeyCode::Back},     {SDLK_BACKSPACE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},
    {SDLK_MENU, KeyCode::Menu},       {SDLK_APPLICATION, KeyCode::Menu},
    {SDLK_TAB, KeyCode::Tab},         {SDLK_RETURN, KeyCode::Enter},   {SDLK_KP_ENTER, KeyCode::Enter},
    {SDLK_SPACE, KeyCode::Space},     {SDLK_UP, KeyCode::Up},          {SDLK_DOWN, KeyCode::Down},
    {SDLK_LEFT, KeyCode::Left},       {SDLK_RIGHT, KeyCode::Right},    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},         {SDLK_PAGEUP, KeyCode::PageUp},  {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_INSERT, KeyCode::Insert},   {SDLK_DELETE, KeyCode::Delete},
    {SDLK_F1, KeyCode::F1},   {SDLK_F2, KeyCode::F2},   {SDLK_F3, KeyCode::F3},   {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},   {SDLK_F6, KeyCode::F6},   {SDLK_F7, KeyCode::F7},   {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},   {SDLK_F10, KeyCode::F10}, {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12},
    {SDLK_LSHIFT, KeyCode::Shift}, {SDLK_RSHIFT, KeyCode::Shift},
    {SDLK_LCTRL, KeyCode::Ctrl},   {SDLK_RCTRL, KeyCode::Ctrl},
    {SDLK_LALT, KeyCode::Alt},     {SDLK_RALT, KeyCode::Alt},
};
}  // namespace

KeyCode keyFromSdl(SDL_Keycode key) {
    for (auto& [sdl, code] : kNamed)
        if (sdl == key) return code;
    // SDL gives printable keys as their (lower-case) character.
    if (key > 32 && key < 127) {
        char c = static_cast<char>(key);
        // Folds capitals to lower case: 'A' (65) becomes 'a' (97).
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return keyFromChar(c);
    }
    // Keypad digits, for one, end here: their SDL codes are far above 126 and the table does not
    // list them.
    return KeyCode::Other;
}

}  // namespace pc
