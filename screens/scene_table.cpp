#include "screens/scene_table.h"

#include "activities/coloring/color_levelscreen.h"
#include "activities/coloring/color_view.h"
#include "activities/dressup/puppy_dresssup_view.h"
#include "activities/teeth/teeth_clean_view.h"
#include "common/hand_indication.h"
#include "engine/scene/scene.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/level_screen.h"
#include "screens/loading_ad.h"
#include "screens/lodingscreen.h"
#include "screens/main_screen.h"
#include "screens/start_screen.h"

namespace pc::game {

const std::map<std::string, SceneFactory>& sceneTable() {
    static const std::map<std::string, SceneFactory> table = {
        {"StartScreen", [] { return StartScreen::createScene(); }},
        {"Hand_Indication", [] { return Hand_Indication::createScene(); }},
        {"Teeth_Clean_View", [] { return Teeth_Clean_View::createScene(); }},
        {"Puppy_Dresssup_View", [] { return Puppy_Dresssup_View::createScene(); }},
        {"Color_Levelscreen", [] { return Color_Levelscreen::createScene(); }},
        {"ColorView", [] { return ColorView::createScene(); }},
        {"lodingscreen", [] { return lodingscreen::createScene(); }},
        {"MainScreen", [] { return MainScreen::createScene(); }},
        {"LevelScreen", [] { return LevelScreen::createScene(); }},
        {"Loading_AD", [] { return Loading_AD::createScene(); }},
        // The popup on its own, for a look at it.
        {"Exit_PopUp_Ad_View",
         [] {
             auto scene = Scene::create();
             scene->addChild(Exit_PopUp_Ad_View::create());
             return scene;
         }},
    };
    return table;
}

Ptr<Scene> createFirstScene() { return lodingscreen::createScene(); }

}  // namespace pc::game
