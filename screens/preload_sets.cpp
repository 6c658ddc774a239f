/*
 * Turns section names into picture lists by reading a tab-separated index, then gives the shared
 * texture cache one list for the showing screen and one for the next. A missing or unreadable
 * index gives empty lists instead of an error.
 */
#include "screens/preload_sets.h"

#include <set>
#include <sstream>

#include "engine/core/files.h"
#include "engine/render/texture_cache.h"

namespace pc::game {
namespace {

constexpr const char* kIndex = "preload.txt";  // written by the pack generator

}  // namespace

std::vector<std::string> activitySections(int level) {
    // Indexed by the level itself, so the empty row 0 is a filler. A new level needs a row here
    // and a higher limit in the range test below.
    static const std::vector<std::string> kByLevel[] = {
        {},
        {"WemboBathView1", "PHand_Indication", "WemboBathView2"},
        {"Eating_Part_1", "Eating_Part_2", "Juice_View", "Milk_Popup", "Sandwich_Burger"},
        {"House_Making"},
        {"Cleaning_Room", "Football_Popup", "Frame_Jigsaw"},
        {"Doctor_View", "X_Ray_Jigsaw"},
        {"Teeth_Clean_View"},
        {"Puppy_Dresssup_View"},
        {"Color_Levelscreen", "ColorView"},
    };
    if (level < 1 || level > 8) return {};
    // A copy, so adding the shared sections does not grow the static table on each call.
    std::vector<std::string> out = kByLevel[level];
    for (const char* shared : {"Hand_Indication", "Trelli_Setting_Panal", "Exit_PopUp_Ad_View"}) out.push_back(shared);
    return out;
}

std::vector<std::string> sectionPictures(const std::vector<std::string>& sections) {
    std::string path = Files::fullPath(kIndex), text;
    if (path.empty() || !Files::readAll(path, text)) return {};
    std::set<std::string> wanted(sections.begin(), sections.end()), seen;
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto tab = line.find('\t');
        if (tab == std::string::npos || !wanted.count(line.substr(0, tab))) continue;
        std::string file = line.substr(tab + 1);
        // insert reports true only for a new name, so a picture listed under two wanted sections
        // keeps its first place and is not repeated.
        if (!file.empty() && seen.insert(file).second) out.push_back(file);
    }
    return out;
}

void preloadSections(const std::vector<std::string>& showing, const std::vector<std::string>& next) {
    TextureCache::shared().prepareNext(sectionPictures(showing), sectionPictures(next));
}

}  // namespace pc::game
