// How the shared panels reach screens that are built elsewhere: the exit
// confirmation opened by the home button and the back key, and the scene
// the next button leads to. The navigation screens install these; until
// then the home path only undoes its pause and the next button stays put.
#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace pc {
class Scene;
}
class Trelli_Setting_Panal;

namespace pc::game {

using ExitPopupOpener = std::function<void(Trelli_Setting_Panal* panel)>;
using SceneFactory = std::function<Ptr<Scene>()>;

void setExitPopupOpener(ExitPopupOpener fn);
// Called with the engine and the sounds already paused.
void openExitPopup(Trelli_Setting_Panal* panel);

void setNextSceneFactory(SceneFactory fn);
// The scene the next button replaces the activity with; null when none.
Ptr<Scene> createNextScene();

}  // namespace pc::game
