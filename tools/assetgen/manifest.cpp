// Manifest parsing: tokens, numbered ranges, sizes and look fields, with a
// reason for every line that cannot be used.
#include "tools/assetgen/manifest.h"

#include "tools/assetgen/art_pieces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace pc::assetgen {

namespace {

// The rules for one kind of line. parseLine reads them from here, so most differences between
// kinds are a matter of data; only the fields a kind cannot do without are tested in code.
struct KindInfo {
    Kind kind;
    const char* word;
    const char* extension;  // "" = any
    // Works both ways: parseLine demands a size where this is true and refuses one where it is
    // false.
    bool needsSize;
    // The fields a line may carry. A new field needs its key here, and a rule in checkField if its
    // value can be wrong.
    std::set<std::string> keys;
};

// Built on first use and never changed afterwards, so references and word pointers into it stay
// good for the whole run.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> table = {
        {Kind::Png, "png", ".png", true,
         {"shape", "color", "label", "alpha", "area", "dir", "art", "rot", "flip", "tint", "scene", "hit", "drawing",
          "centres", "at", "region-of", "coloured-of"}},
        {Kind::Mp3, "mp3", ".mp3", false, {"cue", "dur", "say"}},
        {Kind::Plist, "plist", ".plist", false, {"style", "color", "emit"}},
        {Kind::AtlasPlist, "atlasplist", ".plist", true, {"frames", "color"}},
        {Kind::Skeleton, "skeleton", ".json", false, {"atlas", "slots", "animations"}},
        {Kind::Ttf, "ttf", ".ttf", false, {"source"}},
        {Kind::Output, "output", "", false, {}},
    };
    return table;
}

const KindInfo& info(Kind kind) {
    for (const auto& k : kinds())
        if (k.kind == kind) return k;
    // A kind without a row would get the rules of the first one, png, so each new kind needs a row
    // of its own.
    return kinds().front();
}

const std::set<std::string> kDirs = {"up", "down", "left", "right"};
// "voice" and "music" are listed with the rest, though buildSound handles those two itself and
// passes only the others to synthCue.
const std::set<std::string> kCues = {"click", "pop", "chime", "whoosh", "sparkle", "rub",
                                     "pour", "buzz", "thud", "beep", "bark", "clap", "voice", "music"};
const std::set<std::string> kStyles = {"burst", "sparkle", "stream", "dust", "spray",
                                       "bubbles", "confetti", "fullscreen", "drops"};

// Quotes may open in the middle of a token and are dropped, so say="good dog" becomes the single
// token say=good dog. There is no escape, so a value cannot hold a quote mark.
bool splitTokens(const std::string& text, std::vector<std::string>& out, std::string& why) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        // Without this, blanks at the end of a line would add an empty token.
        if (i >= text.size()) break;
        std::string token;
        bool quoted = false;
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            if (text[i] == '"') {
                quoted = !quoted;
            } else {
                token += text[i];
            }
            ++i;
        }
        if (quoted) {
            why = "unterminated quote";
            return false;
        }
        out.push_back(token);
    }
    return true;
}

// Digits only, so a sign or a blank is refused. Six digits at most (999999) keeps std::stoi from
// overflowing.
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoi(s);
    return true;
}

// The whole text has to be a number: for "12px" strtod stops at the p, so it is refused. Signs and
// exponents are accepted.
bool parseFloat(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Values are added in the order written: [1-3,7] gives 1, 2, 3, 7. A repeated value is not refused
// here; it yields the same name twice, which parseManifest reports.
bool parseRange(const std::string& token, std::vector<int>& out, std::string& why) {
    // Three characters are the two brackets and at least one more between them.
    if (token.size() < 3 || token.front() != '[' || token.back() != ']') {
        why = "expected a range like [1-10], got '" + token + "'";
        return false;
    }
    std::stringstream parts(token.substr(1, token.size() - 2));
    std::string part;
    while (std::getline(parts, part, ',')) {
        size_t dash = part.find('-');
        int a = 0, b = 0;
        // A single number is a range of one: the comma expression copies it to b and keeps the
        // condition true. In "-3" the part before the dash is empty, so parseInt refuses it.
        bool ok = dash == std::string::npos
                      ? parseInt(part, a) && (b = a, true)
                      : parseInt(part.substr(0, dash), a) && parseInt(part.substr(dash + 1), b);
        if (!ok || a > b) {
            why = "bad range part '" + part + "' in " + token;
            return false;
        }
        for (int v = a; v <= b; ++v) out.push_back(v);
    }
    if (out.empty()) {
        why = "empty range " + token;
        return false;
    }
    return true;
}

// Splits at the first x, so "640x480" gives 640 and 480, while "1x2x3" fails because "2x3" is not
// a number. w and h may have been changed even when the answer is false.
bool parseSize(const std::string& token, int& w, int& h) {
    size_t x = token.find('x');
    if (x == std::string::npos) return false;
    return parseInt(token.substr(0, x), w) && parseInt(token.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 4096 && h <= 4096;
}

// Counts %d placeholders; any other % directive is an error.
bool countPlaceholders(const std::string& name, int& count, std::string& why) {
    count = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') continue;
        if (i + 1 < name.size() && name[i + 1] == 'd') {
            ++count;
            // Steps over the d as well, so the loop goes on after the whole placeholder.
            ++i;
        } else {
            why = "only %d placeholders are allowed in a name";
            return false;
        }
    }
    return true;
}

// Exactly a # and six hex digits in either case; short forms and an alpha part are refused.
bool isColor(const std::string& v) {
    if (v.size() != 7 || v[0] != '#') return false;
    return std::all_of(v.begin() + 1, v.end(), [](char c) { return std::isxdigit(c) != 0; });
}

// Declared early because checkField uses it above its definition.
bool endsWith(const std::string& s, const std::string& tail);

// Splits at the first comma, so "3,4,5" fails on its second half, "4,5". Fractions and negative
// numbers are fine.
bool isPoint(const std::string& v) {
    const size_t comma = v.find(',');
    double x = 0, y = 0;
    return comma != std::string::npos && parseFloat(v.substr(0, comma), x) && parseFloat(v.substr(comma + 1), y);
}

// Tests the value only, since parseLine has already made sure that the kind allows the key. A key
// without a rule here, such as label or source, accepts any text. Numbers are parsed just to be
// tested; the entry keeps the text.
bool checkField(const std::string& key, const std::string& value, std::string& why) {
    auto fail = [&](const std::string& what) {
        why = key + "=" + value + ": " + what;
        return false;
    };
    double f = 0;
    if (key == "color" && !isColor(value)) return fail("expected a colour like #8fd3ff");
    // "poly" is refused in a manifest whatever isOwnShape says about it.
    if (key == "shape" && (!isOwnShape(value) || value == "poly")) return fail("unknown shape");
    if (key == "scene" && !isScene(value))
        return fail("unknown scene (sky, meadow, bathroom, kitchen, clinic or room)");
    if (key == "art" && !checkArtField(value, why)) {
        // checkArtField has already put its reason in `why`, so only the field is added in front.
        why = "art=" + value + ": " + why;
        return false;
    }
    if (key == "drawing" && !checkArtField(value, why)) {
        why = "drawing=" + value + ": " + why;
        return false;
    }
    if (key == "at" && !isPoint(value)) return fail("expected X,Y");
    if (key == "centres") {
        // The pairs are split at blanks, so in the manifest the list must be quoted:
        // centres="10,20 30,40" arrives here as two words.
        std::stringstream words(value);
        std::string word;
        int n = 0;
        while (words >> word) {
            if (!isPoint(word)) return fail("expected X,Y pairs separated by blanks");
            ++n;
        }
        if (n == 0) return fail("expected X,Y pairs separated by blanks");
    }
    // Only the form of the name is tested; at this point the line it refers to may not have been
    // read yet.
    if ((key == "region-of" || key == "coloured-of") && !endsWith(value, ".png"))
        return fail("expected the name of the line that defines the drawing");
    if (key == "rot" && (!parseFloat(value, f) || f < -360 || f > 360))
        return fail("expected degrees from -360 to 360");
    if (key == "flip" && value != "h" && value != "v" && value != "hv") return fail("expected h, v or hv");
    if (key == "tint" && (!parseFloat(value, f) || f < 0 || f > 1)) return fail("expected a number from 0 to 1");
    if (key == "hit" && value != "pixels") return fail("expected pixels (the screen tests opaque pixels)");
    if (key == "dir" && !kDirs.count(value)) return fail("expected up, down, left or right");
    if (key == "cue" && !kCues.count(value)) return fail("unknown cue");
    if (key == "style" && !kStyles.count(value)) return fail("unknown particle style");
    if (key == "alpha" && (!parseFloat(value, f) || f < 0 || f > 1))
        return fail("expected a number from 0 to 1");
    // Zero is refused because buildSound takes a length of 0 to mean that none was given.
    if (key == "dur" && (!parseFloat(value, f) || f <= 0 || f > 60))
        return fail("expected seconds from 0 to 60");
    if (key == "emit" && value != "endless" && (!parseFloat(value, f) || f <= 0 || f > 60))
        return fail("expected endless or seconds from 0 to 60");
    if (key == "area") {
        int a[4];
        std::stringstream s(value);
        std::string part;
        int n = 0;
        while (std::getline(s, part, ',') && n < 5) {
            // The test for n == 4 comes first, so a fifth number fails before it could be stored
            // past the end of the array.
            if (n == 4 || !parseInt(part, a[n])) return fail("expected x,y,w,h");
            ++n;
        }
        if (n != 4) return fail("expected x,y,w,h");
    }
    return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length is compared first, as the subtraction would wrap around for a text shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

const char* kindName(Kind kind) { return info(kind).word; }

std::optional<Kind> kindFromName(const std::string& word) {
    for (const auto& k : kinds())
        if (word == k.word) return k.kind;
    return std::nullopt;
}

// A missing field and an empty one look alike through this; code that must tell them apart asks
// fields.count.
std::string Entry::field(const std::string& key, const std::string& fallback) const {
    auto it = fields.find(key);
    return it == fields.end() ? fallback : it->second;
}

// An empty result has two meanings: a blank or comment line leaves `error` alone, while a bad line
// sets its line number. Callers tell them apart by error.line, so `line` must not be 0. `screen`
// is both input and output, carried from one call to the next.
std::optional<Entry> parseLine(const std::string& raw, int line, std::string& screen,
                               ParseError& error) {
    std::string text = raw;
    // The manifest is read in binary, so lines that end in CR LF still have their CR here.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    if (text[first] == '#') {
        // A comment such as "# Screen: Bath" names the screen for the entries after it, until the
        // next such comment; with nothing after the colon the name is cleared.
        const std::string tag = "Screen:";
        size_t at = text.find(tag, first);
        if (at != std::string::npos) {
            std::string rest = text.substr(at + tag.size());
            size_t a = rest.find_first_not_of(" \t");
            screen = a == std::string::npos ? "" : rest.substr(a);
        }
        return std::nullopt;
    }
    auto fail = [&](const std::string& why) {
        error = {line, why};
        return std::nullopt;
    };
    std::vector<std::string> tokens;
    std::string why;
    if (!splitTokens(text, tokens, why)) return fail(why);
    auto kind = kindFromName(tokens[0]);
    if (!kind) return fail("unknown kind '" + tokens[0] + "'");
    const KindInfo& k = info(*kind);
    if (tokens.size() < 2) return fail("missing asset name");

    Entry e;
    e.kind = *kind;
    e.name = tokens[1];
    e.line = line;
    e.screen = screen;
    // The name is joined to the output folder when written, so a slash would lead to another
    // folder.
    if (e.name.find('/') != std::string::npos) return fail("a name may not hold a folder");
    if (*k.extension && !endsWith(e.name, k.extension))
        return fail(std::string(k.word) + " names must end in " + k.extension);
    int placeholders = 0;
    if (!countPlaceholders(e.name, placeholders, why)) return fail(why);

    size_t t = 2;
    // Ranges belong to placeholders by position: a name with two %d takes tokens 2 and 3 as its
    // ranges, and t is left at 4, where the size may follow.
    for (int p = 0; p < placeholders; ++p, ++t) {
        if (t >= tokens.size()) return fail("a range is missing for each %d in the name");
        std::vector<int> values;
        if (!parseRange(tokens[t], values, why)) return fail(why);
        e.ranges.push_back(values);
    }
    if (t < tokens.size() && tokens[t].front() == '[')
        return fail("more ranges than %d placeholders");
    // Only a token without = can be the size, so when the first field comes next the size is known
    // to be missing.
    if (t < tokens.size() && tokens[t].find('=') == std::string::npos) {
        if (!parseSize(tokens[t], e.width, e.height))
            return fail("bad size '" + tokens[t] + "' (expected WxH, 1 to 4096)");
        if (!k.needsSize) return fail(std::string(k.word) + " lines take no size");
        ++t;
    } else if (k.needsSize) {
        return fail("missing size WxH");
    }
    for (; t < tokens.size(); ++t) {
        // The first = ends the key, so a value may contain further ones.
        size_t eq = tokens[t].find('=');
        if (eq == std::string::npos || eq == 0) return fail("expected key=value, got '" + tokens[t] + "'");
        std::string key = tokens[t].substr(0, eq), value = tokens[t].substr(eq + 1);
        if (!k.keys.count(key)) return fail("unknown field '" + key + "' for " + k.word);
        if (e.fields.count(key)) return fail("field '" + key + "' given twice");
        if (!checkField(key, value, why)) return fail(why);
        e.fields[key] = value;
    }
    // Needed fields are tested after the loop because fields may come in any order.
    if (e.kind == Kind::Mp3 && !e.fields.count("cue")) return fail("mp3 lines need cue=");
    if (e.kind == Kind::Mp3 && e.field("cue") == "voice" && !e.fields.count("say"))
        return fail("voice cues need say=\"words\"");
    if (e.kind == Kind::Skeleton && !e.fields.count("atlas")) return fail("skeleton lines need atlas=");
    if (e.kind == Kind::Ttf && !e.fields.count("source")) return fail("ttf lines need source=");
    if (e.kind == Kind::AtlasPlist && !e.fields.count("frames"))
        return fail("atlasplist lines need frames=");
    return e;
}

// Stops at the first bad line. Entries are added to what `out` already holds, so pass an empty
// manifest to get this text alone.
bool parseManifest(const std::string& text, Manifest& out, ParseError& error) {
    std::istringstream in(text);
    std::string line, screen;
    int number = 0;
    // error.line is the failure flag in the loop below; a number left from an earlier call would
    // make the first line fail.
    error = {};
    while (std::getline(in, line)) {
        ++number;
        auto entry = parseLine(line, number, screen, error);
        if (error.line) return false;
        if (entry) out.entries.push_back(std::move(*entry));
    }
    // A name may come from a series on one line and a plain name on another.
    std::set<std::string> seen;
    for (const Asset& a : out.expand()) {
        if (!seen.insert(a.name).second) {
            // The later of the two lines is the one reported.
            error = {a.entry->line, "'" + a.name + "' is listed twice"};
            return false;
        }
    }
    return true;
}

bool loadManifest(const std::string& path, Manifest& out, ParseError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {0, "cannot read the manifest"};
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    out.path = path;
    return parseManifest(buffer.str(), out, error);
}

// Fills the placeholders from left to right without padding: "a_%d_%d.png" with {2, 5} gives
// "a_2_5.png". Once the numbers run out, a remaining %d is copied as it is.
std::string formatName(const std::string& pattern, const std::vector<int>& index) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' &&
            next < index.size()) {
            out += std::to_string(index[next++]);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Makes one asset for each combination of the ranges, the last range changing fastest: {1, 2} and
// {7, 8} give 1 7, 1 8, 2 7, 2 8. Each asset points into `entries`, so it is valid only while this
// manifest lives and its entries are not added to or moved.
std::vector<Asset> Manifest::expand() const {
    std::vector<Asset> out;
    for (const Entry& e : entries) {
        // Starts with one empty combination, so a line without ranges gives exactly one asset;
        // starting with none would give nothing.
        std::vector<std::vector<int>> combos = {{}};
        for (const auto& range : e.ranges) {
            std::vector<std::vector<int>> next;
            for (const auto& c : combos)
                for (int v : range) {
                    auto grown = c;
                    grown.push_back(v);
                    next.push_back(grown);
                }
            combos = std::move(next);
        }
        for (const auto& c : combos) out.push_back({&e, formatName(e.name, c), c});
    }
    return out;
}

}  // namespace pc::assetgen
