/*
 * Filters a flat list of names and values in two passes: each pair is parsed alone to find its
 * error, then the pairs that passed are parsed together into the final options.
 */
#include "web/page_options.h"

#include <algorithm>
#include <array>

namespace pc::web {

namespace {
// The warning in pageOptions spells these names out again, so change both together.
constexpr std::array<const char*, 4> kDocumented = {"--seed", "--ads", "--scene", "--frames"};

bool documented(const std::string& name) {
    return std::any_of(kDocumented.begin(), kDocumented.end(), [&](const char* d) { return name == d; });
}

std::string shown(const std::string& name) { return name.rfind("--", 0) == 0 ? name.substr(2) : name; }
}  // namespace

PageOptions pageOptions(const std::vector<std::string>& pairs, const std::function<bool(const std::string&)>& sceneKnown) {
    PageOptions out;
    std::vector<std::string> kept;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        const std::string& name = pairs[i];
        // A trailing name has no partner: with one element, i + 1 equals the size and the value
        // becomes empty.
        const std::string value = i + 1 < pairs.size() ? pairs[i + 1] : std::string();
        if (!documented(name)) {
            out.warnings.push_back("the page option '" + shown(name) +
                                   "' is not one the game takes (seed, ads, scene, frames); ignored");
            continue;
        }
        // Checked on its own, so one bad value leaves the others standing.
        cli::ParseResult one = cli::parseOptions({name, value});
        std::string why = one.error;
        // Asked only once the parser accepts the pair, so a parse error takes precedence.
        if (why.empty() && name == "--scene" && !sceneKnown(value)) why = "no scene is called '" + value + "'";
        if (!why.empty()) {
            out.warnings.push_back("the page option '" + shown(name) + "' is left out: " + why);
            continue;
        }
        kept.push_back(name);
        kept.push_back(value);
    }
    // A repeated name is still in kept twice, in order, leaving the parser to settle it.
    out.options = cli::parseOptions(kept).options;
    return out;
}

}  // namespace pc::web
