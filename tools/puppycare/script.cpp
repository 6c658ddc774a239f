/*
 * Turns the text of a script into checked commands, or into its first error. parseScript() cuts
 * the text into lines, strips comments and hands each line's words to parseLine(), which looks up
 * the first word in a table of shapes and checks the rest against it. Numbers, key names and ad
 * commands are checked here too, so one bad line leaves the caller with no commands at all.
 */
#include "tools/puppycare/script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tools/puppycare/ad_simulator.h"

namespace pc::cli {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole word must be a finite number: "1.5s" stops at 's' and fails, as do "nan" and the
// overflowing "1e99". On failure out is left as it was.
bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

struct Shape {
    Cmd cmd;
    int numbers;  // -1: not numeric
    int texts;    // number of text words (-1: one or more)
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> m = {
        {"wait", {Cmd::Wait, 1, 0}},          {"tap", {Cmd::Tap, 2, 0}},
        {"press", {Cmd::Press, 2, 0}},        {"move", {Cmd::Move, 2, 0}},
        {"release", {Cmd::Release, 2, 0}},    {"drag", {Cmd::Drag, 5, 0}},
        {"key", {Cmd::Key, 0, 1}},            {"background", {Cmd::Background, 0, 0}},
        {"foreground", {Cmd::Foreground, 0, 0}}, {"ad", {Cmd::Ad, 0, -1}},
        {"screenshot", {Cmd::Screenshot, 0, 1}}, {"dump", {Cmd::Dump, 0, 1}},
        {"expect-scene", {Cmd::ExpectScene, 0, 1}},
    };
    return m;
}

// Returns the error text, empty when the line is good. w must hold at least the command word.
std::string parseLine(const std::vector<std::string>& w, Command& c) {
    auto it = shapes().find(w[0]);
    if (it == shapes().end()) return "unknown command '" + w[0] + "'";
    const Shape& s = it->second;
    c.cmd = s.cmd;
    size_t given = w.size() - 1;
    if (s.numbers > 0) {
        if (given != static_cast<size_t>(s.numbers))
            return w[0] + " takes " + std::to_string(s.numbers) + (s.numbers == 1 ? " number" : " numbers") +
                   ", got " + std::to_string(given);
        for (size_t i = 1; i < w.size(); ++i) {
            float v;
            if (!toFloat(w[i], v)) return w[0] + ": '" + w[i] + "' is not a number";
            c.nums.push_back(v);
        }
        // The count was checked above, so these indexes exist. Coordinates may be negative,
        // seconds may not.
        if ((c.cmd == Cmd::Wait && c.nums[0] < 0) || (c.cmd == Cmd::Drag && c.nums[4] < 0))
            return w[0] + ": a time cannot be negative";
        return {};
    }
    if (s.texts == 0 && given != 0) return w[0] + " takes no arguments";
    if (s.texts == 1 && given != 1) return w[0] + " takes one argument";
    // The count checks above let any number of words by for this command. 'ad interstitial ready'
    // gives text "interstitial" and args {"ready"}.
    if (c.cmd == Cmd::Ad) {
        if (given < 1) return "ad takes a name and a value, e.g. 'ad interstitial ready'";
        c.text = w[1];
        c.args.assign(w.begin() + 2, w.end());
        return AdSimulator::checkCommand(c.text, c.args);
    }
    if (given == 1) c.text = w[1];
    if (c.cmd == Cmd::Key) {
        c.key = keyCodeFromName(c.text);
        if (c.key == KeyCode::None) return "key: unknown key name '" + c.text + "'";
    }
    return {};
}

}  // namespace

ScriptParse parseScript(const std::string& text) {
    ScriptParse r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so errors name the line an editor shows.
        ++n;
        // A '#' cuts even inside a word, so a file name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto w = words(line);
        if (w.empty()) continue;
        Command c;
        c.line = n;
        if (std::string err = parseLine(w, c); !err.empty()) {
            r.commands.clear();
            r.errorLine = n;
            r.error = err;
            return r;
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

}  // namespace pc::cli
