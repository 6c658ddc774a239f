/*
 * Maps an activity number to a function that builds its opening scene, so a caller needs none of
 * the activity headers. The table is indexed by the number itself, and a scene is built only when
 * its entry is called.
 */
#include "screens/activity_table.h"

#include "activities/bath/wembo_bath_view1.h"
#include "activities/doctor/doctor_view.h"
#include "activities/cleaning/cleaning_room.h"
#include "activities/coloring/color_levelscreen.h"
#include "activities/dressup/puppy_dresssup_view.h"
#include "activities/feeding/eating_part_1.h"
#include "activities/house/house_making.h"
#include "activities/teeth/teeth_clean_view.h"
#include "engine/scene/scene.h"

namespace pc::game {
namespace {

using Factory = Ptr<Scene> (*)();

// One line per activity.
constexpr Factory kFirstScenes[kActivityCount + 1] = {
    nullptr,
    [] { return WemboBathView1::createScene(); },  // 1 bath: WemboBathView1
    [] { return Eating_Part_1::createScene(); },  // 2 feeding: Eating_Part_1
    [] { return House_Making::createScene(); },  // 3 house making
    [] { return Cleaning_Room::createScene(); },  // 4 cleaning room
    [] { return Doctor_View::createScene(); },  // 5 doctor
    [] { return Teeth_Clean_View::createScene(); },  // 6 teeth cleaning
    [] { return Puppy_Dresssup_View::createScene(); },  // 7 dress-up: Puppy_Dresssup_View
    [] { return Color_Levelscreen::createScene(); },  // 8 colouring: Color_Levelscreen
};

}  // namespace

Ptr<Scene> createActivityScene(int level) {
    // Slot 0 holds a null pointer and 8 is the last index, so 0 and 9 must both stop here. Raising
    // kActivityCount needs a new row too: a missing one is filled with null and would pass this
    // check.
    if (level < 1 || level > kActivityCount) return nullptr;
    return kFirstScenes[level]();
}

}  // namespace pc::game
