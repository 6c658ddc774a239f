// Fuzz target: the script parser of the command line. Any text must give the
// commands or the first error with its line; commands carry the numbers
// their shape asks for, all finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/puppycare/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    pc::cli::ScriptParse r = pc::cli::parseScript(text);
    if (r.errorLine) {
        if (r.error.empty() || !r.commands.empty()) std::abort();
        return 0;
    }
    for (const auto& c : r.commands) {
        if (c.line < 1) std::abort();
        for (float v : c.nums)
            if (!std::isfinite(v)) std::abort();
        if (c.cmd == pc::cli::Cmd::Drag && c.nums.size() != 5) std::abort();
        if (c.cmd == pc::cli::Cmd::Wait && (c.nums.size() != 1 || c.nums[0] < 0)) std::abort();
    }
    return 0;
}
