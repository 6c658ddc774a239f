// What each screen will need, by the content pack's manifest sections, and
// the call that makes it ready while the current screen still plays: the
// texture cache lets go of what neither the next screen, the current one
// nor anything on stage uses, and its preloader reads and uploads the rest a
// little each frame. Entering a screen without this (tests, --scene) loads cold, as
// before; a pack without its preload index preloads nothing.
#pragma once

#include <string>
#include <vector>

namespace pc::game {

// The sections of activity `level` (1..8) and its side games, with the
// shared overlays every activity shows; empty outside 1..8.
std::vector<std::string> activitySections(int level);

// Pictures the index lists under these sections (in index order, once each).
std::vector<std::string> sectionPictures(const std::vector<std::string>& sections);

// Keep the pictures of the showing screen's sections and of the next one's,
// and preload the next one's.
void preloadSections(const std::vector<std::string>& showing, const std::vector<std::string>& next);

}  // namespace pc::game
