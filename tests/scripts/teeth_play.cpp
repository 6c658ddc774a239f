/*
 * Plays a script in two launches of the binary that share prefix and arguments. The first stops at
 * the INSECT_TAPS line and dumps the node tree; the germs' boxes in that dump become tap lines,
 * which take the marker's place in the second. This works only while both launches run alike up to
 * the marker, so whatever is cut from the first must not change the game.
 */
#include "tests/scripts/teeth_play.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pc::test {

// Returns a pointer into `tree`, valid only as long as that dump lives and is unchanged.
const nlohmann::json* named(const nlohmann::json& tree, const std::string& name) {
    return findNode(tree, [&](const nlohmann::json& n) { return n.value("name", "") == name; });
}

// Searches from the start each time, so `with` must not contain `what` or the loop never ends.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
    return text;
}

std::string withoutScreenshots(const std::string& script) {
    std::string kept;
    for (size_t at = 0, end; at < script.size(); at = end + 1) {
        end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        if (script.compare(at, 10, "screenshot") != 0) kept += script.substr(at, end - at + 1);
    }
    return kept;
}

namespace {
// Taps on the three germs where the first run's dump saw them.
std::string insectTaps(const nlohmann::json& tree) {
    std::string taps;
    for (int k = 1; k <= 3; ++k) {
        const nlohmann::json* n = named(tree, "Insect_" + std::to_string(k));
        if (!n) return "";
        // The box is x, y, width, height, and the tap goes to its centre: 100, 200, 40, 60 gives
        // tap 120.00 230.00.
        const auto& b = (*n)["box"];
        char line[96];
        std::snprintf(line, sizeof line, "tap %.2f %.2f\n", b[0].get<double>() + b[2].get<double>() / 2,
                      b[1].get<double>() + b[3].get<double>() / 2);
        taps += line;
    }
    return taps;
}
}  // namespace

// The germ taps come from the dump's design-space boxes, so they are never moved.
PuppycareRun playAll(const std::string& prefix, const std::string& script, const std::vector<std::string>& args) {
    const size_t cut = script.find("INSECT_TAPS");
    EXPECT_NE(cut, std::string::npos);
    const std::string head = withoutScreenshots(script.substr(0, cut));
    auto look = runPuppycare(prefix + head + "dump DUMP\n", args);
    EXPECT_EQ(look.status, 0) << look.err;
    const nlohmann::json* zoom = named(look.dump["tree"], "Zoom_Layer");
    EXPECT_NE(zoom, nullptr);
    if (zoom) {
        EXPECT_EQ((*zoom)["tag"], 1);
    }
    const std::string taps = insectTaps(look.dump["tree"]);
    EXPECT_FALSE(taps.empty());
    return runPuppycare(prefix + replaced(script, "INSECT_TAPS\n", taps), args);
}

}  // namespace pc::test
