// Art pieces as the manifest writes them: parsing, the alias table and the
// names of the generator's own shapes. No drawing here, so the checker
// library (and the game's --check-assets) can parse a manifest without cairo.
#include "tools/assetgen/art_pieces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace pc::assetgen {

namespace {

// Names the manifest may use instead of code points. Kept small: a name is
// added when a picture needs it, so the manifest reads as what it shows.
const std::map<std::string, std::string>& aliases() {
    // Built once, on the first call. Each value is an SVG's base name, so "tooth" leads to
    // 1f9b7.svg. Lookups are exact and case matters.
    static const std::map<std::string, std::string> table = {
        {"bathtub", "1f6c1"},   {"tooth", "1f9b7"},       {"bowl", "1f963"},      {"house", "1f3e0"},
        {"broom", "1f9f9"},     {"stethoscope", "1fa7a"}, {"dress", "1f457"},     {"crayon", "1f58d"},
        {"dogface", "1f436"},   {"dog", "1f415"},         {"paws", "1f43e"},      {"star", "2b50"},
        {"sparkles", "2728"},   {"sun", "2600"},          {"cloud", "2601"},      {"tree", "1f333"},
        {"fir", "1f332"},       {"daisy", "1f33c"},       {"tulip", "1f337"},     {"rainbow", "1f308"},
        {"balloon", "1f388"},   {"bubbles", "1fae7"},     {"soap", "1f9fc"},      {"sponge", "1f9fd"},
        {"toothbrush", "1faa5"}, {"droplet", "1f4a7"},    {"splash", "1f4a6"},    {"syringe", "1f489"},
        {"pill", "1f48a"},      {"bandage", "1fa79"},     {"magnifier", "1f50d"}, {"germ", "1f9a0"},
        {"tongue", "1f445"},    {"tophat", "1f3a9"},      {"cap", "1f9e2"},       {"crown", "1f451"},
        {"bow", "1f380"},       {"glasses", "1f453"},     {"sunglasses", "1f576"}, {"goggles", "1f97d"},
        {"sneaker", "1f45f"},   {"boot", "1f462"},        {"sandal", "1f461"},    {"heel", "1f460"},
        {"balletshoe", "1fa70"}, {"hikingboot", "1f97e"}, {"flatshoe", "1f97f"},  {"shoe", "1f45e"},
        {"tshirt", "1f455"},    {"kimono", "1f458"},      {"coat", "1f9e5"},      {"scarf", "1f9e3"},
        {"necktie", "1f454"},   {"blouse", "1f45a"},      {"swimsuit", "1fa71"},  {"sari", "1f97b"},
        {"gem", "1f48e"},       {"bell", "1f514"},        {"beads", "1f4ff"},     {"heart", "2764"},
        {"sparkleheart", "1f496"}, {"pointup", "1f446"},  {"hospital", "1f3e5"},  {"door", "1f6aa"},
        {"wave", "1f44b"},      {"clamp", "1f5dc"},       {"lotion", "1f9f4"},    {"needle", "1faa1"},
        {"razor", "1fa92"},     {"flashlight", "1f526"},  {"zap", "26a1"},        {"lock", "1f512"},
        {"tv", "1f4fa"},        {"camera", "1f3a5"},      {"gift", "1f381"},      {"bone", "1f9b4"},
        {"plant", "1fab4"},     {"cactus", "1f335"},      {"leaf", "1f343"},      {"mushroom", "1f344"},
        {"butterfly", "1f98b"}, {"womanshat", "1f452"},   {"gradcap", "1f393"},   {"helmet", "26d1"},
        {"ribbon", "1f397"},    {"medal", "1f3c5"},       {"trophy", "1f3c6"},    {"lightbulb", "1f4a1"},
        {"mirror", "1fa9e"},    {"chair", "1fa91"},       {"clock", "1f570"},     {"teddy", "1f9f8"},
        {"ball", "26bd"},           {"cottonball", "1f9f6"},
    };
    return table;
}

// Tests the form alone: small hex digits and dashes, 4 to 40 characters. "1f436" passes and
// "1F436" does not. A word such as "face" passes too, since all its letters are hex digits;
// whether its SVG exists is for checkArtSet to find out.
bool isCodePoint(const std::string& s) {
    if (s.size() < 4 || s.size() > 40) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
    });
}

// The whole text must be a number within lo and hi, so "1.5x" fails at the leftover x, and "nan"
// fails because its comparisons are false. `out` is written even when the range check fails, so
// use it only after true.
bool parseNumber(const std::string& s, double lo, double hi, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && out >= lo && out <= hi;
}

// Reads one option into `p`. The order of the tests matters: corners come before the comma test,
// since their list has commas as well, and the whole words come before the switch on the first
// letter. On failure `p` may be partly filled and must not be used.
bool parseOption(const std::string& opt, ArtPiece& p, std::string& why) {
    auto fail = [&](const std::string& what) {
        why = "art piece '" + p.name + "': option '" + opt + "' " + what;
        return false;
    };
    // A lone "p" does not count as corners and ends up as an unknown option.
    if (opt.size() > 1 && opt[0] == 'p') {
        std::stringstream in(opt.substr(1));
        std::string part;
        double v = 0;
        while (std::getline(in, part, ',')) {
            if (!parseNumber(part, -4096, 4096, v)) return fail("is not a list of corners pX,Y,X,Y,X,Y...");
            p.points.push_back(v);
        }
        // Three corners are six numbers, and an odd count would leave an X without its Y:
        // "p0,0,10,0,5,8" is the shortest kind that passes.
        if (p.points.size() < 6 || p.points.size() % 2) return fail("needs three or more corners X,Y");
        return true;
    }
    if (opt.find(',') != std::string::npos) {
        std::stringstream in(opt);
        std::string part;
        int n = 0;
        while (std::getline(in, part, ',')) {
            // The test for n == 4 comes first, so a fifth number is refused before it could be
            // written past the end of area.
            if (n == 4 || !parseNumber(part, -4096, 4096, p.area[n])) return fail("is not x,y,w,h");
            ++n;
        }
        // Width and height must be above zero because a zero size in area already means that no
        // box was given.
        if (n != 4 || p.area[2] <= 0 || p.area[3] <= 0) return fail("is not x,y,w,h with a size");
        return true;
    }
    // The conditional yields the field itself, so the assignment sets just the flag that was
    // named.
    if (opt == "cut" || opt == "st" || opt == "flat") {
        (opt == "cut" ? p.cut : opt == "st" ? p.stretch : p.flat) = true;
        return true;
    }
    if (opt == "fh" || opt == "fv") {
        (opt == "fh" ? p.flipH : p.flipV) = true;
        p.hasFlip = true;
        return true;
    }
    // Takes exactly six hex digits after the #, in either case; a # with another length falls
    // through to the unknown option message.
    if (opt.size() == 7 && opt[0] == '#') {
        bool hex = std::all_of(opt.begin() + 1, opt.end(), [](char c) { return std::isxdigit(c) != 0; });
        if (!hex) return fail("is not a colour like #8fd3ff");
        p.color = parseColor(opt);
        p.hasColor = true;
        return true;
    }
    std::string rest = opt.substr(1);
    switch (opt.empty() ? '\0' : opt[0]) {
    case 'r':
        if (!parseNumber(rest, -360, 360, p.rot)) return fail("needs degrees from -360 to 360");
        // Kept apart from the value so that "r0" can be told from no turn at all; hasTint does the
        // same for "t0".
        p.hasRot = true;
        return true;
    case 't':
        if (!parseNumber(rest, 0, 1, p.tint)) return fail("needs a tint from 0 to 1");
        p.hasTint = true;
        return true;
    case 'a':
        if (!parseNumber(rest, 0, 1, p.alpha)) return fail("needs an alpha from 0 to 1");
        return true;
    default:
        return fail("is unknown (x,y,w,h, rDEG, fh, fv, tN, aN, #rrggbb, cut, st, flat or pX,Y,...)");
    }
}

}  // namespace

// A polygon's box is the bounds of its corners, so it lands where they say.
static void setPolygonBox(ArtPiece& p) {
    // Needs at least one corner. parseArtPieces calls this just for pieces with points, and
    // parseOption has by then made sure of three or more full pairs.
    double x0 = p.points[0], y0 = p.points[1], x1 = x0, y1 = y0;
    for (size_t i = 0; i + 1 < p.points.size(); i += 2) {
        x0 = std::min(x0, p.points[i]);
        x1 = std::max(x1, p.points[i]);
        y0 = std::min(y0, p.points[i + 1]);
        y1 = std::max(y1, p.points[i + 1]);
    }
    // Corners 0,0, 10,0 and 5,8 give the box 0,0,10,8. Corners all on one upright or level line
    // would give a side of 0, and drawArtPiece skips such a box, so each side is at least 0.001.
    double box[4] = {x0, y0, std::max(x1 - x0, 1e-3), std::max(y1 - y0, 1e-3)};
    std::copy(box, box + 4, p.area);
}

// "poly" is listed like the others, but parseArtPieces also demands corners for it.
bool isOwnShape(const std::string& name) {
    static const std::set<std::string> shapes = {
        "rect", "roundrect", "card", "ellipse", "star", "heart", "drop", "ring", "frame", "arrow", "hand", "cloud",
        "bar", "button", "blob", "bone", "tooth", "tree", "outline", "none", "poly",
        // icons for buttons
        "play", "next", "back", "close", "more", "check", "pageup", "pagedown"};
    return shapes.count(name) > 0;
}

bool isScene(const std::string& name) {
    static const std::set<std::string> names = {"sky", "meadow", "bathroom", "kitchen", "clinic", "room"};
    return names.count(name) > 0;
}

// Splits on `sep`, keeping empty parts ("a+" is "a" and "").
static std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = text.find(sep, at)) != std::string::npos; at = next + 1)
        parts.push_back(text.substr(at, next - at));
    // Runs even when no separator was found, so the result has at least one part, and
    // parseArtPieces can take parts[0] without a check.
    parts.push_back(text.substr(at));
    return parts;
}

// Splits the text at '+' into pieces and each piece at '/' into a name and its options, so
// "dogface/fh+own:star/10,10,20,20" gives two pieces, the first flipped. Pieces are added to `out`
// in the written order. What `out` held before stays, and on failure so do the pieces read before
// the bad one.
bool parseArtPieces(const std::string& text, std::vector<ArtPiece>& out, std::string& why) {
    for (const std::string& item : split(text, '+')) {
        std::vector<std::string> parts = split(item, '/');
        ArtPiece p;
        p.name = parts[0];
        const std::string& word = p.name;
        if (word.empty()) {
            why = "no art pieces (an empty name between '+')";
            return false;
        }
        if (word.rfind("own:", 0) == 0) {
            p.own = word.substr(4);
            if (!isOwnShape(p.own)) {
                why = "unknown own shape '" + p.own + "'";
                return false;
            }
        } else if (auto a = aliases().find(word); a != aliases().end()) {
            p.file = a->second;
        } else if (isCodePoint(word)) {
            p.file = word;
        } else {
            why = "unknown art name '" + word + "' (a code point like 1f6c1, an alias like tooth, or own:SHAPE)";
            return false;
        }
        // The checks that weigh one option against another wait until this loop is done, because
        // options may come in any order.
        for (size_t i = 1; i < parts.size(); ++i)
            if (!parseOption(parts[i], p, why)) return false;
        // Both sides must agree: own:poly without corners fails, and so do corners on any other
        // piece.
        if ((p.own == "poly") != !p.points.empty()) {
            why = "art piece '" + word + "': " +
                  (p.points.empty() ? "own:poly needs its corners (pX,Y,X,Y,X,Y...)" : "corners are for own:poly only");
            return false;
        }
        if (p.flat && p.own.empty()) {
            why = "art piece '" + word + "': flat is for own shapes only";
            return false;
        }
        // A width above 0 can only come from an x,y,w,h option at this point. The test has to stay
        // before setPolygonBox, which fills the same area.
        if (!p.points.empty() && p.area[2] > 0) {
            why = "art piece '" + word + "': a polygon's box is its corners (no x,y,w,h)";
            return false;
        }
        if (!p.points.empty()) setPolygonBox(p);
        out.push_back(p);
    }
    return true;
}

// Parses each item into a list that is then dropped, keeping just the verdict and the first
// reason. An empty item is an error, so "tooth|" fails, and so does an empty value.
bool checkArtField(const std::string& value, std::string& why) {
    for (const std::string& item : split(value, '|')) {
        std::vector<ArtPiece> pieces;
        if (!parseArtPieces(item, pieces, why)) return false;
    }
    return true;
}

}  // namespace pc::assetgen
