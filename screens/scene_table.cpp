/*
 * Turns a class name into a freshly built scene, so a run can start in one chosen screen. A map
 * holds one small factory per name; looking a name up builds nothing, and the scene is made when
 * the caller calls the factory it found. Most entries forward to the createScene of the class they
 * name, while two wrap a bare layer in an empty scene first. The first scene of an ordinary run is
 * made apart from the map, by a direct call to the splash.
 */
#include "screens/scene_table.h"

#include "activities/bath/p_hand_indication.h"
#include "activities/bath/wembo_bath_view1.h"
#include "activities/bath/wembo_bath_view2.h"
#include "activities/doctor/doctor_view.h"
#include "activities/doctor/x_ray_jigsaw.h"
#include "activities/cleaning/cleaning_room.h"
#include "activities/cleaning/football_popup.h"
#include "activities/cleaning/frame_jigsaw.h"
#include "activities/coloring/color_levelscreen.h"
#include "activities/coloring/color_view.h"
#include "activities/dressup/puppy_dresssup_view.h"
#include "activities/feeding/eating_part_1.h"
#include "activities/feeding/eating_part_2.h"
#include "activities/feeding/juice_view.h"
#include "activities/feeding/milk_popup.h"
#include "activities/feeding/sandwich_burger.h"
#include "activities/house/house_making.h"
#include "activities/teeth/teeth_clean_view.h"
#include "common/hand_indication.h"
#include "engine/scene/scene.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/level_screen.h"
#include "screens/loading_ad.h"
#include "screens/lodingscreen.h"
#include "screens/main_screen.h"
#include "screens/trelli_setting_panal.h"

namespace pc::game {

// The map is a function-local static: the first call fills it and later calls return the same one,
// so the reference stays good for the rest of the run. A name missing from the map has no factory,
// so look it up with find or at; the map is const and has no operator[].
const std::map<std::string, SceneFactory>& sceneTable() {
    static const std::map<std::string, SceneFactory> table = {
        {"Hand_Indication", [] { return Hand_Indication::createScene(); }},
        {"WemboBathView1", [] { return WemboBathView1::createScene(); }},
        {"WemboBathView2", [] { return WemboBathView2::createScene(); }},
        {"PHand_Indication", [] { return PHand_Indication::createScene(); }},
        {"Doctor_View", [] { return Doctor_View::createScene(); }},
        {"X_Ray_Jigsaw", [] { return X_Ray_Jigsaw::createScene(); }},
        {"Teeth_Clean_View", [] { return Teeth_Clean_View::createScene(); }},
        {"Cleaning_Room", [] { return Cleaning_Room::createScene(); }},
        {"Football_Popup", [] { return Football_Popup::createScene(); }},
        {"Frame_Jigsaw", [] { return Frame_Jigsaw::createScene(); }},
        {"Puppy_Dresssup_View", [] { return Puppy_Dresssup_View::createScene(); }},
        {"Eating_Part_1", [] { return Eating_Part_1::createScene(); }},
        {"Eating_Part_2", [] { return Eating_Part_2::createScene(); }},
        {"Juice_View", [] { return Juice_View::createScene(); }},
        {"Milk_Popup", [] { return Milk_Popup::createScene(); }},
        {"Sandwich_Burger", [] { return Sandwich_Burger::createScene(); }},
        {"House_Making", [] { return House_Making::createScene(); }},
        {"Color_Levelscreen", [] { return Color_Levelscreen::createScene(); }},
        {"ColorView", [] { return ColorView::createScene(); }},
        {"lodingscreen", [] { return lodingscreen::createScene(); }},
        {"MainScreen", [] { return MainScreen::createScene(); }},
        {"LevelScreen", [] { return LevelScreen::createScene(); }},
        {"Loading_AD", [] { return Loading_AD::createScene(); }},
        // The control panel on its own: the home path and the back key with
        // nothing of an activity around them.
        {"Trelli_Setting_Panal",
         [] {
             // The panel is a layer without a createScene of its own, so an empty scene is made to
             // carry it.
             auto scene = Scene::create();
             scene->addChild(Trelli_Setting_Panal::create());
             return scene;
         }},
        // The popup on its own, for a look at it.
        {"Exit_PopUp_Ad_View",
         [] {
             // As for the panel, a new scene and a new popup on each call; nothing is kept between
             // calls.
             auto scene = Scene::create();
             scene->addChild(Exit_PopUp_Ad_View::create());
             return scene;
         }},
    };
    return table;
}

// Also listed in the table under "lodingscreen"; both paths end in the same createScene.
Ptr<Scene> createFirstScene() { return lodingscreen::createScene(); }

}  // namespace pc::game
