#include "tests/scripts/run_puppycare.h"

#include <sys/wait.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace pc::test {
namespace fs = std::filesystem;

// Made by mkdtemp: a process id alone is not unique where several
// machines' worth of test runs share one /tmp (as containers do).
std::string freshDir(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("puppycare-" + tag + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp writes the chosen name over the X's, hence the mutable, null-terminated copy. If it
    // fails, the process id and a counter keep names apart within this process.
    if (!::mkdtemp(name.data())) {
        static std::atomic<int> n{0};
        fs::path d = fs::temp_directory_path() /
                     ("puppycare-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::create_directories(d);
        return d.string();
    }
    return name.data();
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

nlohmann::json lastLine(const std::string& out) {
    std::istringstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

std::string scriptFile(const std::string& name) { return std::string(PC_SCRIPTS_DIR) + "/" + name; }

namespace {
// Inside single quotes the shell takes everything literally except the quote itself, so that is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

namespace {
// PC_KEEP_DUMPS=DIR keeps every run's dumps (the script's own and one taken
// at its end) under DIR, named by test, so the dumps of two builds can be
// compared file by file: a change meant to move nothing must leave them equal.
void keepDumps(const std::string& dumpFile, const std::string& finalDump) {
    const char* keep = std::getenv("PC_KEEP_DUMPS");
    if (!keep || !*keep) return;
    static int run = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path base = fs::path(keep) / (name + "." + std::to_string(run++));
    fs::create_directories(fs::path(keep));
    std::error_code ec;
    if (fs::exists(dumpFile)) fs::copy_file(dumpFile, base.string() + ".dump.json", fs::copy_options::overwrite_existing, ec);
    if (fs::exists(finalDump)) fs::copy_file(finalDump, base.string() + ".end.json", fs::copy_options::overwrite_existing, ec);
}

// The sanitizer build's leak check runs as the program ends; now and then
// the checker itself dies in its scan ("Tracer caught signal 11"), which
// says nothing about the game. That one failure is played again, from the data
// folder as it was; a leak found, or any other failure, stands.
bool leakCheckerCrashed(const PuppycareRun& r) {
    return r.status != 0 && r.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

PuppycareRun runOnce(const std::string& launcher, const std::string& mode, const std::string& script,
                     const std::vector<std::string>& extraArgs, const std::string& dataDir) {
    PuppycareRun r;
    std::string work = freshDir("run");
    r.dataDir = dataDir.empty() ? work + "/data" : dataDir;
    fs::create_directories(r.dataDir);
    std::string dumpFile = work + "/dump.json";
    std::string text = script;
    for (size_t at; (at = text.find("DUMP")) != std::string::npos;) text.replace(at, 4, dumpFile);
    const std::string finalDump = work + "/end.json";
    if (const char* keep = std::getenv("PC_KEEP_DUMPS"); keep && *keep) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += "dump " + finalDump + "\n";
    }
    std::string scriptPath = work + "/script.txt";
    std::ofstream(scriptPath) << text;

    std::string cmd = launcher;
    cmd += quote(PC_PUPPYCARE);
    cmd += mode;
    cmd += " --seed 1 --assets ";
    cmd += quote(PC_TEST_ASSETS);
    cmd += " --data-dir ";
    cmd += quote(r.dataDir);
    cmd += " --script ";
    cmd += quote(scriptPath);
    for (const auto& a : extraArgs) {
        cmd += ' ';
        cmd += quote(a);
    }
    cmd += " >";
    cmd += quote(work + "/out.txt");
    cmd += " 2>";
    cmd += quote(work + "/err.txt");
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readText(work + "/out.txt");
    r.err = readText(work + "/err.txt");
    if (fs::exists(dumpFile)) r.dump = nlohmann::json::parse(readText(dumpFile), nullptr, false);
    keepDumps(dumpFile, finalDump);
    return r;
}

PuppycareRun run(const std::string& launcher, const std::string& mode, const std::string& script,
                 const std::vector<std::string>& extraArgs, const std::string& dataDir) {
    std::string kept;
    if (!dataDir.empty() && fs::exists(dataDir)) {
        kept = freshDir("data-before");
        fs::copy(dataDir, kept, fs::copy_options::recursive);
    }
    PuppycareRun r = runOnce(launcher, mode, script, extraArgs, dataDir);
    if (!leakCheckerCrashed(r)) return r;
    std::fprintf(stderr, "puppycare's leak check crashed (%s); playing the run again\n", r.err.c_str());
    if (!dataDir.empty()) fs::remove_all(dataDir);
    if (!kept.empty()) fs::copy(kept, dataDir, fs::copy_options::recursive);
    return runOnce(launcher, mode, script, extraArgs, dataDir);
}
}  // namespace

PuppycareRun runPuppycare(const std::string& script, const std::vector<std::string>& extraArgs,
                          const std::string& dataDir) {
    return run("", " --headless", script, extraArgs, dataDir);
}

bool canOpenAWindow() {
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0;
}

PuppycareRun runPuppycareInWindow(const std::string& script, const std::vector<std::string>& extraArgs,
                                  const std::string& dataDir) {
    // A display of its own on a free number; the window system SDL then uses
    // is X11, whatever the test's environment asks for.
    return run("xvfb-run -a -s '-screen 0 800x1000x24' env SDL_VIDEODRIVER=x11 ", "", script, extraArgs, dataDir);
}

// From the hub the top banner is shown, so the activity's layer is shrunk
// to leave room for it (100 of the window's 768 pixels), keeping its bottom
// edge: every point the script touches moves down with it.
std::string fromTheSplashThroughTheHub(float frameX, float frameY, const std::string& scene) {
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.2f %.2f\n", frameX, frameY);
    return std::string("wait 10\nexpect-scene MainScreen\ntap 462 194.7\nwait 0.5\nexpect-scene LevelScreen\n") +
           tap + "wait 0.5\nexpect-scene " + scene +
           "\n# the interstitial's card closes after 2 s\nwait 2\n";
}

// Only y is scaled: "tap 700 896" becomes "tap 700 779.33". Apply it once, since a second pass
// would shrink the points again.
std::string underTheBanner(const std::string& script) {
    const double scale = 1.0 - 100.0 / 768.0;
    std::string out;
    size_t at = 0;
    while (at < script.size()) {
        size_t end = script.find('\n', at);
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(at, end - at);
        at = end + 1;
        char cmd[16];
        double v[5];
        char buf[160];
        // A drag holds two points, so both y values are scaled; the fifth number is only
        // reformatted.
        if (std::sscanf(line.c_str(), "drag %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4]) == 5) {
            std::snprintf(buf, sizeof buf, "drag %.2f %.2f %.2f %.2f %.4f", v[0], v[1] * scale, v[2], v[3] * scale, v[4]);
            // The name check leaves other commands with two numbers alone. The width of 15 leaves
            // room for the terminator in cmd.
            line = buf;
        } else if (std::sscanf(line.c_str(), "%15s %lf %lf", cmd, &v[0], &v[1]) == 3 &&
                   (std::string(cmd) == "tap" || std::string(cmd) == "press" || std::string(cmd) == "move" ||
                    std::string(cmd) == "release")) {
            std::snprintf(buf, sizeof buf, "%s %.2f %.2f", cmd, v[0], v[1] * scale);
            line = buf;
        }
        out += line + "\n";
    }
    return out;
}
// Depth first, parent before children, so the first match in tree order wins. The pointer refers
// into the caller's tree and is valid only while that lives unchanged.
const nlohmann::json* findNode(const nlohmann::json& tree, const std::function<bool(const nlohmann::json&)>& pred) {
    if (!tree.is_object()) return nullptr;
    if (pred(tree)) return &tree;
    if (auto it = tree.find("children"); it != tree.end())
        for (const auto& c : *it)
            if (const auto* hit = findNode(c, pred)) return hit;
    return nullptr;
}

}  // namespace pc::test
