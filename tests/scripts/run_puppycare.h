// Runs the puppycare binary headless on a script and reads back what it
// left: exit status, stderr, and the JSON dumps the script wrote. Every run
// gets its own fresh data folder unless one is given (for runs that share
// the store across launches).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pc::test {

struct PuppycareRun {
    int status = -1;
    std::string out, err;
    std::string dataDir;
    // The dump the script wrote with "dump DUMP" (the word DUMP in the
    // script text is replaced by a file of this run), parsed; null if none.
    nlohmann::json dump;
};

// A fresh temporary folder, removed by nobody (tests leave them for a look).
std::string freshDir(const std::string& tag);

// `script` is the script text; extra arguments go on the command line
// (the asset folder, --headless and --seed 1 are always given).
PuppycareRun runPuppycare(const std::string& script, const std::vector<std::string>& extraArgs = {},
                          const std::string& dataDir = "");

// The same in a window on a display of its own (Xvfb), where the ad
// simulator draws its banner and cards; canOpenAWindow() says whether the
// machine has what that needs.
bool canOpenAWindow();
PuppycareRun runPuppycareInWindow(const std::string& script, const std::vector<std::string>& extraArgs = {},
                                  const std::string& dataDir = "");

// The last non-empty line of a program's output, parsed (the one-line
// reports of --monkey and --child); is_discarded() when it is not JSON.
nlohmann::json lastLine(const std::string& out);

// The script file at tests/scripts/NAME.
std::string scriptFile(const std::string& name);
std::string readText(const std::string& path);

// The script lines a child takes from the splash through the title to the
// hub, and taps the frame at (frameX, frameY), which opens `scene`.
std::string fromTheSplashThroughTheHub(float frameX, float frameY, const std::string& scene);

// An activity entered from the hub has the top banner over it, so its
// layer is shrunk to 1 - 100/768 of its height with its bottom edge kept:
// the script with the y of every touch moved onto that layer.
std::string underTheBanner(const std::string& script);

// The first node of the dump's tree (depth first) for which pred holds.
const nlohmann::json* findNode(const nlohmann::json& tree, const std::function<bool(const nlohmann::json&)>& pred);

}  // namespace pc::test
