// puppycare: the game, in a window or headless. Everything the command line
// names is checked before the game starts, so a bad option, a missing file
// or a script that does not parse changes nothing (not even the store).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "screens/scene_table.h"
#include "tools/assetgen/checker.h"
#include "tools/puppycare/child.h"
#include "tools/puppycare/monkey.h"
#include "tools/puppycare/options.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/script.h"

namespace {

constexpr int kBadUsage = 2;

// The content pack check, against the game's manifest.
int checkAssets(const std::string& dir) {
    using namespace pc::assetgen;
    Manifest m;
    ParseError err;
    if (!loadManifest(PC_ASSETGEN_MANIFEST, m, err)) {
        std::fprintf(stderr, "puppycare: %s:%d: %s\n", PC_ASSETGEN_MANIFEST, err.line, err.reason.c_str());
        return kBadUsage;
    }
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "puppycare: %s is not a folder\n", dir.c_str());
        return kBadUsage;
    }
    CheckReport r = checkPack(m, dir);
    for (const auto& p : r.problems) std::printf("%s\n", p.c_str());
    if (!r.ok()) {
        std::printf("puppycare: %zu of %d assets missing or unusable in %s\n", r.problems.size(), r.checked,
                    dir.c_str());
        return 1;
    }
    std::printf("puppycare: all %d assets present and readable in %s\n", r.checked, dir.c_str());
    return 0;
}

int bad(const std::string& what) {
    std::fprintf(stderr, "puppycare: %s\n", what.c_str());
    return kBadUsage;
}

// The content pack beside the binary: <build>/assets for <build>/tools/puppycare.
std::string defaultAssets(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return (exe.parent_path().parent_path().parent_path() / "assets").string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pc::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) return bad(parsed.error);
    Options o = parsed.options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::puts("puppycare " PUPPYCARE_VERSION);
        return 0;
    }
    if (!o.checkAssets.empty()) return checkAssets(o.checkAssets);

    if (o.assets.empty()) o.assets = defaultAssets(argv[0]);
    if (!std::filesystem::is_directory(o.assets)) return bad("asset folder " + o.assets + " does not exist");
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (!o.scene.empty() && !pc::game::sceneTable().count(o.scene)) {
        std::string names;
        for (auto& [name, fn] : pc::game::sceneTable()) names += " " + name;
        return bad("unknown scene '" + o.scene + "' (known:" + names + ")");
    }
    ScriptParse script;
    if (!o.script.empty()) {
        std::string text;
        if (!std::filesystem::is_regular_file(o.script) || !pc::Files::readAll(o.script, text))
            return bad(o.script + ": cannot read the script (missing or not a file)");
        script = parseScript(text);
        if (script.errorLine) {
            std::fprintf(stderr, "%s:%d: %s\n", o.script.c_str(), script.errorLine, script.error.c_str());
            return kBadUsage;
        }
    }
    // Only now, with everything checked, may the run leave anything on disk.
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    // An unwritable folder is not fatal: the store then lives in memory only.
    if (ec) std::fprintf(stderr, "puppycare: cannot make the data folder %s: %s\n", o.dataDir.c_str(), ec.message().c_str());
    uint32_t seed = o.seed ? *o.seed
                           : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Random play starts the game again each time it quits, so it makes its own launches.
    if (o.monkey) return playMonkey(o, seed, script.commands, o.script);
    if (o.child) return playChild(o, seed, script.commands, o.script);
    Program program(o, seed);
    return program.run(script.commands, o.script);
}
