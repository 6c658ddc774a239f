#include "tests/scripts/run_puppycare.h"

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace pc::test {
namespace fs = std::filesystem;

std::string freshDir(const std::string& tag) {
    static std::atomic<int> n{0};
    fs::path d = fs::temp_directory_path() /
                 ("puppycare-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(d);
    fs::create_directories(d);
    return d.string();
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string scriptFile(const std::string& name) { return std::string(PC_SCRIPTS_DIR) + "/" + name; }

namespace {
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

PuppycareRun runPuppycare(const std::string& script, const std::vector<std::string>& extraArgs,
                          const std::string& dataDir) {
    PuppycareRun r;
    std::string work = freshDir("run");
    r.dataDir = dataDir.empty() ? work + "/data" : dataDir;
    fs::create_directories(r.dataDir);
    std::string dumpFile = work + "/dump.json";
    std::string text = script;
    for (size_t at; (at = text.find("DUMP")) != std::string::npos;) text.replace(at, 4, dumpFile);
    std::string scriptPath = work + "/script.txt";
    std::ofstream(scriptPath) << text;

    std::string cmd = quote(PC_PUPPYCARE) + " --headless --seed 1 --assets " + quote(PC_TEST_ASSETS) +
                      " --data-dir " + quote(r.dataDir) + " --script " + quote(scriptPath);
    for (const auto& a : extraArgs) cmd += " " + quote(a);
    cmd += " >" + quote(work + "/out.txt") + " 2>" + quote(work + "/err.txt");
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readText(work + "/out.txt");
    r.err = readText(work + "/err.txt");
    if (fs::exists(dumpFile)) r.dump = nlohmann::json::parse(readText(dumpFile), nullptr, false);
    return r;
}

const nlohmann::json* findNode(const nlohmann::json& tree, const std::function<bool(const nlohmann::json&)>& pred) {
    if (!tree.is_object()) return nullptr;
    if (pred(tree)) return &tree;
    if (auto it = tree.find("children"); it != tree.end())
        for (const auto& c : *it)
            if (const auto* hit = findNode(c, pred)) return hit;
    return nullptr;
}

}  // namespace pc::test
