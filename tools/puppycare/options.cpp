/*
 * Turns the argument list into Options by way of a table from option name to setter. Flags without
 * a value are handled first; any other argument is looked up in the table, given its value and
 * passed to its setter, which checks the text and writes the field. Setters answer with an empty
 * string or an error line, and the first error ends the parse. Rules between options are checked
 * once the whole line has been read.
 */
#include "tools/puppycare/options.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace pc::cli {
namespace {

// The whole text must be a base-10 number: "12x" stops at the 'x' and fails, and so does a value
// too big for long. out is written only on success.
bool toLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would make a good
    // number fail.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first 'x': "576x768" gives 576 and 768, while "576x" fails on its empty second
// half. w and h are written only when both are good.
bool parseWindow(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    long a, b;
    if (x == std::string::npos || !toLong(s.substr(0, x), a) || !toLong(s.substr(x + 1), b)) return false;
    // Checked while still long, so the casts to int below lose nothing.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The defaults named in this text are written by hand; keep them in step with the initial values
// in Options.
std::string usage() {
    return "usage: puppycare [options]\n"
           "  --headless            run without a window or sound device (virtual clock, 1/60 s a frame)\n"
           "  --scene NAME          start in this screen (its class name), after the start-up sequence\n"
           "  --script FILE         run a script of commands (see docs/scripts.md), then exit\n"
           "  --screenshot FILE     save a PNG of the last frame at the end\n"
           "  --dump FILE           write the state as JSON at the end (\"-\" = stdout)\n"
           "  --assets DIR          the content pack folder\n"
           "  --data-dir DIR        the writable folder (store, saved pictures)\n"
           "  --seed N              seed of the shared random engine (default: the clock)\n"
           "  --ads sim|off|family  the desktop ad simulator, no ads at all, or family mode: ads answer\n"
           "                        as if loaded but none is shown and nothing leaves the game (default sim)\n"
           "  --banner-height PX    height of the simulated top banner (default 100)\n"
           "  --window WxH          window size in pixels (default 576x768)\n"
           "  --frames N            run N frames, then exit\n"
           "  --bench-frames N      run N frames and print the frame-time report as JSON\n"
           "  --monkey N            play N random events (after the script, if any), print a JSON report\n"
           "  --follow-hints P      with --monkey: each event is the child player's next move with chance P (0..1)\n"
           "  --child N             play N activities as a young child does, following the hints, and\n"
           "                        print a JSON report (from the hub, or from --scene)\n"
           "  --check-assets DIR    check a content pack folder and exit (1 if anything is wrong)\n"
           "  --help                this text\n"
           "  --version             the version\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // The setters below hold references into r, so the table is built anew for each call and must
    // not outlive it.
    Options& o = r.options;
    bool followGiven = false;
    using Setter = std::function<std::string(const std::string&)>;
    // Takes any text, even an empty one, so these setters never report an error.
    auto str = [](std::string& field) { return Setter([&field](const std::string& v) { field = v; return std::string(); }); };
    auto num = [](std::optional<long>& field, const char* what) {
        // The field stays empty until the option is given, which keeps "--frames 0" apart from no
        // --frames at all.
        return Setter([&field, what](const std::string& v) {
            long n;
            if (!toLong(v, n) || n < 0) return std::string(what) + " needs a whole number >= 0, got '" + v + "'";
            field = n;
            return std::string();
        });
    };
    const std::map<std::string, Setter> withValue = {
        {"--scene", str(o.scene)},
        {"--script", str(o.script)},
        {"--screenshot", str(o.screenshot)},
        {"--dump", str(o.dump)},
        {"--assets", str(o.assets)},
        {"--data-dir", str(o.dataDir)},
        {"--check-assets", str(o.checkAssets)},
        {"--frames", num(o.frames, "--frames")},
        {"--bench-frames", num(o.benchFrames, "--bench-frames")},
        {"--monkey", num(o.monkey, "--monkey")},
        {"--child", num(o.child, "--child")},
        {"--follow-hints", [&o, &followGiven](const std::string& v) {
             char* end = nullptr;
             errno = 0;
             double p = std::strtod(v.c_str(), &end);
             // Written as a negated range so that NaN, which strtod reads from "nan", is refused
             // too: p < 0 || p > 1 would let it through.
             if (v.empty() || errno != 0 || *end != '\0' || !(p >= 0 && p <= 1))
                 return "--follow-hints needs a chance 0..1, got '" + v + "'";
             o.followHints = p;
             // followHints is 0 by default, so its value can't tell "--follow-hints 0" from no
             // option; the check after the loop needs this flag.
             followGiven = true;
             return std::string();
         }},
        {"--seed", [&o](const std::string& v) {
             long n;
             // The upper limit is the largest uint32_t, so the cast keeps the value.
             if (!toLong(v, n) || n < 0 || n > 0xffffffffL) return "--seed needs a whole number 0..4294967295, got '" + v + "'";
             o.seed = static_cast<uint32_t>(n);
             return std::string();
         }},
        {"--ads", [&o](const std::string& v) {
             if (v != "sim" && v != "off" && v != "family") return "--ads is sim, off or family, got '" + v + "'";
             o.ads = v;
             return std::string();
         }},
        {"--banner-height", [&o](const std::string& v) {
             long n;
             if (!toLong(v, n) || n < 0 || n > 10000) return "--banner-height needs pixels 0..10000, got '" + v + "'";
             o.bannerHeight = static_cast<int>(n);
             return std::string();
         }},
        {"--window", [&o](const std::string& v) {
             if (!parseWindow(v, o.windowW, o.windowH)) return "--window needs WxH (64..16384 each), got '" + v + "'";
             return std::string();
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") { o.headless = true; continue; }
        if (a == "--help" || a == "-h") { o.help = true; continue; }
        if (a == "--version") { o.version = true; continue; }
        std::string name = a, value;
        bool inlineValue = false;
        // "--seed=7" becomes the name "--seed" and the value "7". The split is at the first '=',
        // so a value may hold more of them.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // The flags are not in the table, so "--headless=1" ends here as an unknown option.
        auto it = withValue.find(name);
        if (it == withValue.end()) {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
        if (!inlineValue) {
            // The next argument is the value even if it starts with a dash, which is what lets
            // "--dump -" work.
            if (i + 1 >= args.size()) {
                r.error = "option " + name + " needs a value";
                return r;
            }
            value = args[++i];
        }
        // An option given twice runs its setter twice, and the later value stays.
        if (std::string err = it->second(value); !err.empty()) {
            r.error = err;
            return r;
        }
    }
    // These wait for the end of the loop so that options may come in any order. They ask whether a
    // number was given, not whether it is zero: "--monkey 0" satisfies --follow-hints.
    if (followGiven && !o.monkey) r.error = "--follow-hints goes with --monkey";
    else if (o.child && o.monkey) r.error = "--child and --monkey are two ways to play: choose one";
    else if (o.child && *o.child == 0) r.error = "--child needs a number of activities >= 1, got '0'";
    return r;
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory.
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/puppycare";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/puppycare";
    return "./puppycare-data";
}

}  // namespace pc::cli
