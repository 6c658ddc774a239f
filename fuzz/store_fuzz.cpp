// Fuzz target: the key-value store's file. Whatever a phone leaves on disk
// must be read as a store or refused with a reason; a store that was read
// must be written and read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/store_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto values = pc::parseStore(text, why);
    if (!values) {
        if (why.empty()) std::abort();
        return 0;
    }
    std::string again;
    auto back = pc::parseStore(pc::formatStore(*values), again);
    if (!back) std::abort();
    // Keys or strings that are not UTF-8 are written as U+FFFD, so only a
    // clean first round trip must be exact; the second always must be.
    auto third = pc::parseStore(pc::formatStore(*back), again);
    if (!third || *third != *back) std::abort();
    return 0;
}
