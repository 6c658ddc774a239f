// assetgen: makes the placeholder content pack from the manifest, checks a
// pack folder against the manifest, and draws contact sheets of a pack.
//
//   assetgen [--manifest FILE] --out DIR [--threads N] [--stamp FILE]
//   assetgen [--manifest FILE] --check DIR
//   assetgen [--manifest FILE] --contact-sheet FILE.png [--assets DIR]
//   assetgen --contact-sheet FILE.png --pictures DIR  (every PNG below DIR)
//   assetgen [--manifest FILE] --list
//   assetgen --app-icon FILE.png --size N   (the browser version's icon)
//   --art DIR: where the art set is installed (default: the build's artset)
//
// Exit status: 0 fine, 1 a pack problem (generation or check), 2 bad usage
// or a broken manifest line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/files.h"
#include "tools/assetgen/app_icon.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/checker.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/generator.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/preload_index.h"

#ifndef PC_ASSETGEN_MANIFEST
// A build may define its own path; this fallback is relative, so it is looked up from the working
// directory.
#define PC_ASSETGEN_MANIFEST "tools/assetgen/manifest"
#endif
#ifndef PC_ASSETGEN_PACK
// The pack folder that --contact-sheet reads when --assets is not given.
#define PC_ASSETGEN_PACK "assets"
#endif

using namespace pc::assetgen;

namespace {

// Returns the bad-usage status so that callers can print and leave in one statement; --help prints
// through it too but ignores the 2.
int usage(const std::string& why) {
    std::fprintf(stderr, "assetgen: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: assetgen [--manifest FILE] [--art DIR] (--out DIR [--threads N] [--stamp FILE] | --check DIR |\n"
                 "                --contact-sheet FILE.png [--assets DIR | --pictures DIR] | --list |\n"
                 "                --app-icon FILE.png --size N)\n");
    return 2;
}

bool load(const std::string& path, Manifest& m) {
    ParseError error;
    if (loadManifest(path, m, error)) return true;
    if (error.line) std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error.line, error.reason.c_str());
    else std::fprintf(stderr, "%s: %s\n", path.c_str(), error.reason.c_str());
    return false;
}

// Failures of the pack and of the preload index end up in one list, and a single one makes the
// status 1. The index is not counted in r.files.
int generate(const Manifest& m, const std::string& out, int threads, const std::string& stamp) {
    GenerateReport r = generatePack(m, out, threads);
    if (!pc::Files::writeAtomic((std::filesystem::path(out) / kPreloadIndex).string(), preloadIndexText(m)))
        r.failures.push_back(std::string(kPreloadIndex) + ": cannot write it");
    for (const auto& f : r.failures) std::fprintf(stderr, "%s\n", f.c_str());
    if (!r.failures.empty()) {
        // The reason for a stopped run has just been printed, and a count of assets would say
        // nothing more.
        if (r.stopped) return 1;
        std::fprintf(stderr, "assetgen: %zu asset(s) could not be made\n", r.failures.size());
        return 1;
    }
    std::printf("assetgen: %d files written to %s\n", r.files, out.c_str());
    // Reached only when nothing failed, so a build step that depends on the stamp runs again after
    // a failed run.
    if (!stamp.empty() && !pc::Files::writeAtomic(stamp, std::to_string(r.files) + " files\n")) return 1;
    return 0;
}

int check(const Manifest& m, const std::string& dir) {
    std::error_code ec;
    // The error-code form answers false for a missing path instead of throwing. A wrong folder
    // counts as bad usage (2), unlike a bad pack (1).
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "assetgen: %s is not a folder\n", dir.c_str());
        return 2;
    }
    CheckReport r = checkPack(m, dir);
    // Here the problems are the command's result, so they go to standard output, where generate
    // sends its failures to standard error.
    for (const auto& p : r.problems) std::printf("%s\n", p.c_str());
    if (!r.ok()) {
        std::printf("assetgen: %zu of %d assets missing or unusable in %s\n", r.problems.size(), r.checked, dir.c_str());
        return 1;
    }
    std::printf("assetgen: all %d assets present and readable in %s\n", r.checked, dir.c_str());
    return 0;
}

// Sheets that were written are listed even when there were problems, but any problem makes the
// status 1.
int report(const std::vector<std::string>& written, const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    for (const auto& w : written) std::printf("%s\n", w.c_str());
    return problems.empty() ? 0 : 1;
}

// Only pictures and skeletons can be shown; a skeleton is passed as its own file name together
// with that of its atlas.
int sheets(const Manifest& m, const std::string& file, const std::string& dir) {
    std::vector<std::string> names, problems;
    std::vector<SheetSkeleton> skeletons;
    for (const Asset& a : m.expand()) {
        if (a.entry->kind == Kind::Png) names.push_back(a.name);
        if (a.entry->kind == Kind::Skeleton) skeletons.push_back({a.name, a.entry->field("atlas")});
    }
    // report takes both lists by reference, so it sees the problems that writeContactSheets adds,
    // whichever argument is evaluated first.
    return report(writeContactSheets(file, dir, names, skeletons, problems), problems);
}

int appIcon(const std::string& file, const std::string& size) {
    char* end = nullptr;
    long n = std::strtol(size.c_str(), &end, 10);
    // A missing --size arrives as an empty string and is refused here. `*end` catches trailing
    // text, as in "64px", and the range is tested while n is still a long, before it is narrowed
    // to int.
    if (size.empty() || *end || n < kSmallest || n > kLargest) return usage("--size takes a number of pixels from 16 to 2048");
    // `why` is declared first in this statement, so it already exists when appIconPng is given it.
    std::string why, png = appIconPng(int(n), why);
    if (png.empty()) {
        std::fprintf(stderr, "assetgen: the icon cannot be drawn: %s\n", why.c_str());
        return 1;
    }
    if (!pc::Files::writeAtomic(file, png)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Options are all read before anything is acted on, so their order on the command line does not
// matter; a repeated one keeps its last value.
static int runCommand(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    // The flag tells whether the option takes a value.
    const std::map<std::string, bool> known = {{"--manifest", true}, {"--out", true}, {"--threads", true},
                                               {"--stamp", true}, {"--check", true}, {"--contact-sheet", true},
                                               {"--assets", true}, {"--list", false}, {"--help", false},
                                               {"--art", true}, {"--pictures", true}, {"--app-icon", true},
                                               {"--size", true}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto k = known.find(a);
        if (k == known.end()) return usage("unknown option '" + a + "'");
        if (k->second && i + 1 >= argc) return usage(a + " needs a value");
        // The next argument is taken as the value whatever it looks like: after --out, "--list"
        // would be a folder name.
        opt[a] = k->second ? argv[++i] : "";
    }
    if (opt.count("--help")) {
        usage("the placeholder content pack tool");
        return 0;
    }
    // count gives 0 or 1 for each option, so the sum is the number of commands asked for.
    int modes = int(opt.count("--out") + opt.count("--check") + opt.count("--contact-sheet") + opt.count("--list") +
                    opt.count("--app-icon"));
    if (modes != 1) return usage("give exactly one of --out, --check, --contact-sheet, --list, --app-icon");
    // 0 means "not given" and makes generatePack use the machine's cores; the check below keeps a
    // user from passing it.
    int threads = 0;
    if (opt.count("--threads")) {
        char* end = nullptr;
        threads = int(std::strtol(opt["--threads"].c_str(), &end, 10));
        if (!end || *end || threads < 1 || threads > 256) return usage("--threads takes a number from 1 to 256");
    }
    if (opt.count("--pictures") && (!opt.count("--contact-sheet") || opt.count("--assets")))
        return usage("--pictures goes with --contact-sheet, instead of --assets");
    // Done before the manifest is loaded, so this works on any folder without a manifest.
    if (opt.count("--pictures")) {
        std::vector<std::string> problems;
        auto written = writeFolderSheets(opt["--contact-sheet"], opt["--pictures"], problems);
        return report(written, problems);
    }
    // Must come before the commands below, so that they look for the art in the chosen folder.
    if (opt.count("--art")) setArtSetDir(opt["--art"]);
    if (opt.count("--app-icon")) return appIcon(opt["--app-icon"], opt["--size"]);
    Manifest m;
    if (!load(opt.count("--manifest") ? opt["--manifest"] : PC_ASSETGEN_MANIFEST, m)) return 2;
    // Looking up a --stamp that was not given yields an empty string, which generate takes as no
    // stamp.
    if (opt.count("--out")) return generate(m, opt["--out"], threads, opt["--stamp"]);
    if (opt.count("--check")) return check(m, opt["--check"]);
    if (opt.count("--contact-sheet"))
        return sheets(m, opt["--contact-sheet"], opt.count("--assets") ? opt["--assets"] : PC_ASSETGEN_PACK);
    // Only --list is left: exactly one command was given, and the others have returned.
    for (const Asset& a : m.expand()) std::printf("%s\t%s\n", kindName(a.entry->kind), a.name.c_str());
    return 0;
}

// Wrapping runCommand lets the font caches be released once, whichever of its many returns was
// taken.
int main(int argc, char** argv) {
    int status = runCommand(argc, argv);
    releaseFontCaches();
    return status;
}
