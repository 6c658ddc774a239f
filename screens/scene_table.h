// Every screen the program can start in by class name (--scene NAME), and
// the first scene of a run.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/ref.h"

namespace pc {
class Scene;
}

namespace pc::game {

using SceneFactory = std::function<Ptr<Scene>()>;

const std::map<std::string, SceneFactory>& sceneTable();
// The scene a run starts in when no --scene is given.
Ptr<Scene> createFirstScene();

}  // namespace pc::game
