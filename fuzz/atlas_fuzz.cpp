// Fuzz target: the skeleton's atlas reader. Any bytes must parse or be
// refused with a reason; a parsed atlas only names pages it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/skeleton/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto atlas = pc::parseAtlas(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!atlas) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& r : atlas->regions) {
        if (r.page < 0 || static_cast<size_t>(r.page) >= atlas->pages.size()) std::abort();
        if (r.width < 0 || r.height < 0) std::abort();
        if (atlas->findRegion(r.name) == nullptr) std::abort();
    }
    return 0;
}
