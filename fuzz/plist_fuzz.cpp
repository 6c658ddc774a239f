// Fuzz target: the property-list reader (particle files, sprite-frame atlases).
// Any bytes must parse or be refused with a reason; a parsed value written
// back must read again, and writing that must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    pc::PlistValue v = pc::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (v.isNull()) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::string xml = v.toXml();
    std::string again;
    pc::PlistValue back = pc::PlistValue::parse(xml, &again);
    if (back.isNull()) std::abort();  // the writer made something unreadable
    if (back.toXml() != xml) std::abort();
    return 0;
}
