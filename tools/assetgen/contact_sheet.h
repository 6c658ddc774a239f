// Contact sheets: every picture of a pack on labelled sheets (a checkerboard
// behind each shows where it is transparent), for a person to look over.
#pragma once

#include <string>
#include <vector>

namespace pc::assetgen {

// Writes FILE.png, FILE-2.png, ... for the pictures named in `names` (found
// in `dir`); returns the files written, and a reason for each unreadable one.
// A skeleton to show, drawn in its set-up pose and with every slot shown.
struct SheetSkeleton {
    std::string json, atlas;
};

std::vector<std::string> writeContactSheets(const std::string& file, const std::string& dir,
                                            const std::vector<std::string>& names,
                                            const std::vector<SheetSkeleton>& skeletons,
                                            std::vector<std::string>& problems);

}  // namespace pc::assetgen
