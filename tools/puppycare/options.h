// The command line of puppycare. parseOptions() never exits: it returns the
// options or one line saying what is wrong, and main() decides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc::cli {

struct Options {
    bool headless = false;
    std::string scene;          // start directly in this screen (class name)
    std::string script;
    std::string screenshot;     // at the end of the run
    std::string dump;           // at the end of the run ("-" = stdout)
    std::string assets;         // asset folder; default beside the binary
    std::string dataDir;        // writable folder
    std::optional<uint32_t> seed;
    std::string ads = "sim";    // sim | off | family
    int bannerHeight = 100;
    int windowW = 576, windowH = 768;
    std::optional<long> frames; // run this many frames, then exit
    std::string checkAssets;    // check this folder and exit
    std::optional<long> benchFrames;
    std::optional<long> monkey;  // random events after the script (if any)
    double followHints = 0;      // with --monkey: the chance an event follows the hint hand
    std::optional<long> child;   // activities a child plays (after the script, if any)
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

// The default writable folder: $XDG_DATA_HOME/puppycare or ~/.local/share/puppycare.
std::string defaultDataDir();

}  // namespace pc::cli
