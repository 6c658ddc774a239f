// Playing the teeth activity to its end from a script, for every test that
// needs the finished activity (its own, leaving it by next, family mode).
// The germs of the close-up wander, so a first run up to the close-up shows
// where they went and a second run taps them there.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scripts/run_puppycare.h"

namespace pc::test {

const nlohmann::json* named(const nlohmann::json& tree, const std::string& name);
std::string replaced(std::string text, const std::string& what, const std::string& with);
// The script without its screenshot lines.
std::string withoutScreenshots(const std::string& script);

// Runs `prefix` + `script` (a script with an INSECT_TAPS line, as
// teeth_full.script) with the germ taps filled in from a first run.
PuppycareRun playAll(const std::string& prefix, const std::string& script, const std::vector<std::string>& args);

}  // namespace pc::test
