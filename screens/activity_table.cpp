#include "screens/activity_table.h"

#include "activities/coloring/color_levelscreen.h"
#include "activities/dressup/puppy_dresssup_view.h"
#include "engine/scene/scene.h"
#include "activities/teeth/teeth_clean_view.h"
#include "screens/coming_soon.h"

namespace pc::game {
namespace {

using Factory = Ptr<Scene> (*)();

// One line per activity; null = not built yet.
constexpr Factory kFirstScenes[kActivityCount + 1] = {
    nullptr,
    nullptr,  // 1 bath: WemboBathView1
    nullptr,  // 2 feeding: Eating_Part_1
    nullptr,  // 3 house making: House_Making
    nullptr,  // 4 cleaning room: Cleaning_Room
    nullptr,  // 5 doctor: Doctor_View
    [] { return Teeth_Clean_View::createScene(); },  // 6 teeth cleaning
    [] { return Puppy_Dresssup_View::createScene(); },  // 7 dress-up: Puppy_Dresssup_View
    [] { return Color_Levelscreen::createScene(); },  // 8 colouring: Color_Levelscreen
};

}  // namespace

bool activityBuilt(int level) { return level >= 1 && level <= kActivityCount && kFirstScenes[level]; }

Ptr<Scene> createActivityScene(int level) {
    if (level < 1 || level > kActivityCount) return nullptr;
    if (kFirstScenes[level]) return kFirstScenes[level]();
    return ComingSoon::createScene(level);
}

}  // namespace pc::game
