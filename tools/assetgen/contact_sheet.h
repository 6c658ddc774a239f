// Contact sheets: pictures on labelled sheets (a checkerboard behind each
// shows where it is transparent), for a person to look over: every picture
// of a pack, or every picture of a folder (the stage pictures the
// end-to-end scripts leave in the build tree).
#pragma once

#include <string>
#include <vector>

namespace pc::assetgen {

// A skeleton to show, drawn in its set-up pose and with every slot shown.
struct SheetSkeleton {
    std::string json, atlas;
};

// Writes FILE.png, FILE-2.png, ... for the pictures named in `names` (found
// in `dir`), then a sheet per skeleton; returns the files written, and a
// reason for each unreadable one in `problems`.
std::vector<std::string> writeContactSheets(const std::string& file, const std::string& dir,
                                            const std::vector<std::string>& names,
                                            const std::vector<SheetSkeleton>& skeletons,
                                            std::vector<std::string>& problems);

// The same for every PNG below `dir` (its subfolders too), in name order,
// each labelled with its path below `dir`, in larger cells that fit a
// screenshot. A folder without pictures is a problem.
std::vector<std::string> writeFolderSheets(const std::string& file, const std::string& dir,
                                           std::vector<std::string>& problems);

}  // namespace pc::assetgen
