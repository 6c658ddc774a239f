// The content-pack manifest: one asset a line ("kind name [range...] fields"),
// parsed into entries and expanded into the concrete file names the game
// loads. The line format is described in docs/content-pack.md.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pc::assetgen {

enum class Kind { Png, Mp3, Plist, AtlasPlist, Skeleton, Ttf, Output };

const char* kindName(Kind kind);
std::optional<Kind> kindFromName(const std::string& word);

// One manifest line. `name` may hold %d placeholders, one range per %d.
struct Entry {
    Kind kind = Kind::Png;
    std::string name;
    std::vector<std::vector<int>> ranges;
    int width = 0, height = 0;                  // design units; png, atlasplist
    std::map<std::string, std::string> fields;  // key=value look fields
    std::string screen;                         // last "# Screen" comment above it
    int line = 0;

    std::string field(const std::string& key, const std::string& fallback = "") const;
};

// One file name after expanding the numbered series. `index` holds the
// numbers that replaced the %d placeholders (empty for plain names).
struct Asset {
    const Entry* entry = nullptr;
    std::string name;
    std::vector<int> index;
};

struct ParseError {
    int line = 0;
    std::string reason;
};

struct Manifest {
    std::string path;
    std::vector<Entry> entries;

    std::vector<Asset> expand() const;
};

// Parses one line; a comment or blank line gives no entry and no error.
// `screen` is updated by "# Screen: Name" comment lines.
std::optional<Entry> parseLine(const std::string& text, int line, std::string& screen,
                               ParseError& error);

// Parses a whole manifest text; stops at the first broken line.
bool parseManifest(const std::string& text, Manifest& out, ParseError& error);
bool loadManifest(const std::string& path, Manifest& out, ParseError& error);

// Fills the %d placeholders of `pattern` with `index` in order.
std::string formatName(const std::string& pattern, const std::vector<int>& index);

}  // namespace pc::assetgen
