// Literal scanning: a small lexer that skips comments and character
// literals, so only real strings are looked at.
#include "tools/assetgen/source_scan.h"

#include <cctype>
#include <regex>

namespace pc::assetgen {

namespace {

// The match is case-sensitive, and the name needs at least one character before the extension:
// ".png" alone does not count.
bool hasAssetExtension(const std::string& s) {
    static const char* exts[] = {".png", ".mp3", ".plist", ".json", ".atlas", ".ttf"};
    for (const char* e : exts) {
        std::string ext(e);
        if (s.size() > ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0) return true;
    }
    return false;
}

// A printf pattern as a regular expression: %d and %0Nd are digits, %s is anything.
std::regex patternRegex(const std::string& pattern) {
    std::string rx;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            size_t j = i + 1;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
            // The width digits are skipped and not checked, so "%02d" also matches a single digit.
            // Setting i to j leaves the loop's own step to move past the letter.
            if (j < pattern.size() && (pattern[j] == 'd' || pattern[j] == 'i')) {
                rx += "[0-9]+";
                i = j;
                continue;
            }
            if (j < pattern.size() && pattern[j] == 's') {
                rx += ".+";
                i = j;
                continue;
            }
        }
        // Characters with a meaning in regular expressions are escaped: "Toy%d.png" becomes
        // "Toy[0-9]+\.png", where the dot matches only a dot.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) rx += '\\';
        rx += c;
    }
    return std::regex(rx);
}

}  // namespace

std::vector<SourceLiteral> assetLiterals(const std::string& src) {
    std::vector<SourceLiteral> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            // Steps back so that the main loop meets the newline itself and counts it.
            --i;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            ++i;
        } else if (c == '\'') {
            // Without this skip, the quote in '"' would open a string.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (c == '"') {
            std::string text;
            // The line is that of the opening quote.
            int at = line;
            for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i) {
                // The character after a backslash is taken as it stands, so an escaped quote does
                // not end the literal.
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                text += src[i];
            }
            if (hasAssetExtension(text)) out.push_back({text, at});
        }
    }
    return out;
}

// A skeleton entry names its atlas in a field, so that name is added beside the asset's own.
// Repeats may stay in: literalProvided() only asks whether some name fits.
std::vector<std::string> manifestFileNames(const Manifest& manifest) {
    std::vector<std::string> names;
    for (const Asset& a : manifest.expand()) {
        names.push_back(a.name);
        if (a.entry->kind == Kind::Skeleton) names.push_back(a.entry->field("atlas"));
    }
    return names;
}

// A literal without % needs an equal name. A pattern must cover the whole name: "Toy%d.png"
// accepts "Toy3.png" but not "BigToy3.png".
bool literalProvided(const std::string& literal, const std::vector<std::string>& names) {
    if (literal.find('%') == std::string::npos) {
        for (const auto& n : names)
            if (n == literal) return true;
        return false;
    }
    std::regex rx = patternRegex(literal);
    for (const auto& n : names)
        if (std::regex_match(n, rx)) return true;
    return false;
}

}  // namespace pc::assetgen
