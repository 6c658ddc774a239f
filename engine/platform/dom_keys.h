// Browser key names (KeyboardEvent.key) to engine key codes, the same way the
// desktop maps SDL's: Escape, Backspace and the browser's back are the back
// key; letters and digits are their lower-case characters, other printable
// keys their character, the rest named codes or Other. Pure, so it is tested
// on the desktop too.
#pragma once

#include <string>

#include "engine/event/key.h"

namespace pc {

KeyCode keyFromDom(const std::string& key);

}  // namespace pc
