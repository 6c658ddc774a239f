/*
 * Walks the expanded manifest in order and gives one line to each asset with both a screen and a
 * picture: "Dog.atlas" becomes "Dog.png", while an atlas name without a dot gives none. Repeated
 * names are not merged.
 */
#include "tools/assetgen/preload_index.h"

namespace pc::assetgen {

std::string preloadIndexText(const Manifest& manifest) {
    std::string out;
    for (const Asset& a : manifest.expand()) {
        const Entry& e = *a.entry;
        if (e.screen.empty()) continue;
        std::string file;
        if (e.kind == Kind::Png) file = a.name;
        // A skeleton's page picture is named after its atlas.
        if (e.kind == Kind::Skeleton) {
            std::string atlas = e.field("atlas");
            auto dot = atlas.rfind('.');
            if (dot != std::string::npos) file = atlas.substr(0, dot) + ".png";
        }
        if (!file.empty()) out += e.screen + "\t" + file + "\n";
    }
    return out;
}

}  // namespace pc::assetgen
