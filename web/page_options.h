// The page's address options (?seed=7&ads=off&scene=LevelScreen&frames=60),
// passed by web/index.html as "--seed", "7", ... pairs. Only the documented
// ones reach the game, each value checked as the command line checks it; any
// other option, or a bad value, is left out with a warning and the rest
// still count.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/puppycare/options.h"

namespace pc::web {

struct PageOptions {
    cli::Options options;
    std::vector<std::string> warnings;  // one line for each option left out
};

// `sceneKnown` tells whether a scene name is one the game can start in.
PageOptions pageOptions(const std::vector<std::string>& pairs, const std::function<bool(const std::string&)>& sceneKnown);

}  // namespace pc::web
