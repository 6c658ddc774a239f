// Connects the shared control panel to the navigation screens: the home
// button and the back key open the exit popup, the next button opens the
// loading screen.
#pragma once

namespace pc::game {

void installNavigation();

}  // namespace pc::game
