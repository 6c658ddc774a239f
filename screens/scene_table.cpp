#include "screens/scene_table.h"

#include "common/hand_indication.h"
#include "engine/scene/scene.h"
#include "screens/start_screen.h"

namespace pc::game {

const std::map<std::string, SceneFactory>& sceneTable() {
    static const std::map<std::string, SceneFactory> table = {
        {"StartScreen", [] { return StartScreen::createScene(); }},
        {"Hand_Indication", [] { return Hand_Indication::createScene(); }},
    };
    return table;
}

Ptr<Scene> createFirstScene() { return StartScreen::createScene(); }

}  // namespace pc::game
