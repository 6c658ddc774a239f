/*
 * Turns atlas text into page and region lists, one line at a time, and stops at the first bad
 * line. parseAtlas cuts the bytes into lines and fields, and parseLine checks a whole line before
 * it appends anything. The order of lines carries meaning: a region belongs to the page line most
 * recently read above it. findRegion then looks names up in the finished lists.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <unordered_set>

namespace pc {
namespace {

// The returned views point into the caller's buffer and are valid only as long as it is. Counting
// '\r' as a blank makes CRLF files parse like LF ones, and a line of blanks gives an empty vector.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole field must be consumed, so "12px" is refused, as are an empty field and a value too
// large for int.
bool readInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Parses one non-empty line into `atlas`; "" or the reason it is wrong.
std::string parseLine(const std::vector<std::string_view>& f, AtlasData& atlas,
                      std::unordered_set<std::string>& names) {
    if (f[0] == "page") {
        if (f.size() < 4 || f.size() > 5) return "page needs: page <image> <width> <height> [linear|nearest]";
        AtlasPage p;
        p.image = std::string(f[1]);
        if (!readInt(f[2], p.width) || !readInt(f[3], p.height) || p.width <= 0 || p.height <= 0)
            return "page size must be two positive whole numbers";
        if (f.size() == 5) {
            if (f[4] != "linear" && f[4] != "nearest") return "page filter must be linear or nearest";
            p.linear = f[4] == "linear";
        }
        atlas.pages.push_back(std::move(p));
        return {};
    }
    if (f[0] == "region") {
        if (atlas.pages.empty()) return "region before any page";
        if (f.size() < 6 || f.size() > 7) return "region needs: region <name> <x> <y> <width> <height> [rotate]";
        AtlasRegion r;
        r.name = std::string(f[1]);
        r.page = static_cast<int>(atlas.pages.size()) - 1;
        if (!readInt(f[2], r.x) || !readInt(f[3], r.y) || !readInt(f[4], r.width) || !readInt(f[5], r.height))
            return "region rectangle must be four whole numbers";
        if (f.size() == 7) {
            if (f[6] != "rotate") return "unknown region flag '" + std::string(f[6]) + "'";
            r.rotate = true;
        }
        const AtlasPage& p = atlas.pages.back();
        // Rotation swaps the extents on the page: a 30 x 80 picture covers 80 across and 30 down.
        int across = r.rotate ? r.height : r.width, down = r.rotate ? r.width : r.height;
        // Subtracting from the page size, after x and y are known not to be negative, avoids the
        // overflow that x + across could cause. On a page 256 wide with x = 200, at most 56 fits.
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || across > p.width - r.x || down > p.height - r.y)
            return "region '" + r.name + "' does not lie inside its page";
        // Names are unique across all pages, because findRegion searches by name alone.
        if (!names.insert(r.name).second) return "region '" + r.name + "' appears twice";
        atlas.regions.push_back(std::move(r));
        return {};
    }
    return "unknown line '" + std::string(f[0]) + "'";
}

}  // namespace

const AtlasRegion* AtlasData::findRegion(const std::string& name) const {
    for (const auto& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

std::optional<AtlasData> parseAtlas(std::string_view bytes, std::string& error) {
    AtlasData atlas;
    std::unordered_set<std::string> names;
    size_t lineNo = 0, pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        // For a last line without '\n' this steps past the end of the buffer, which ends the loop.
        pos = end + 1;
        ++lineNo;
        auto fields = splitFields(line);
        if (fields.empty() || fields[0][0] == '#') continue;
        std::string why = parseLine(fields, atlas, names);
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
    }
    if (atlas.pages.empty()) {
        error = "no page";
        return std::nullopt;
    }
    return atlas;
}

}  // namespace pc
