// Runs parsed script commands against a program. Returns the exit status:
// 0 when the script ran to its end (or the game ended itself), 1 when an
// expect-scene failed, 2 when a command could not be carried out.
#pragma once

#include <string>
#include <vector>

#include "tools/puppycare/script.h"

namespace pc::cli {

class Program;

int runScript(Program& p, const std::vector<Command>& script, const std::string& scriptName);

}  // namespace pc::cli
