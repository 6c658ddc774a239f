// SDL key codes to engine key codes: Esc, Backspace and the phone's back key
// are the back key; letters and digits are their lower-case characters,
// other printable keys their character, the rest named codes or Other.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "engine/event/key.h"

namespace pc {

KeyCode keyFromSdl(SDL_Keycode key);

}  // namespace pc
