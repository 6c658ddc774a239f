// The property-list writer: a complete XML document, tab-indented, keys in
// sorted order, reals in their shortest form that reads back the same.
#include <charconv>
#include <cmath>

#include "engine/core/plist.h"

namespace pc {
namespace {

void escaped(std::string& out, const std::string& s) {
    for (unsigned char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // A literal CR would be folded into LF by any reader.
            case '\r': out += "&#13;"; break;
            default:
                // Other control characters cannot appear in XML 1.0 at all.
                if (ch >= 0x20 || ch == '\t' || ch == '\n') out += static_cast<char>(ch);
        }
    }
}

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth), '\t'); }

void element(std::string& out, const char* tag, const std::string& body) {
    out += '<';
    out += tag;
    out += '>';
    escaped(out, body);
    out += "</";
    out += tag;
    out += ">\n";
}

std::string realText(double v) {
    if (!std::isfinite(v)) return "0";  // the reader refuses non-finite reals
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    // Keep it a real on the way back in, so the type survives the trip.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

void write(std::string& out, const PlistValue& v, int depth) {
    using T = PlistValue::Type;
    if (v.type() == T::Null) return;
    indent(out, depth);
    switch (v.type()) {
        case T::Dict:
            if (v.size() == 0) { out += "<dict/>\n"; return; }
            out += "<dict>\n";
            for (const auto& [key, item] : v.dict()) {
                if (item.isNull()) continue;
                indent(out, depth + 1);
                element(out, "key", key);
                write(out, item, depth + 1);
            }
            indent(out, depth);
            out += "</dict>\n";
            return;
        case T::Array:
            if (v.size() == 0) { out += "<array/>\n"; return; }
            out += "<array>\n";
            for (const auto& item : v.array()) write(out, item, depth + 1);
            indent(out, depth);
            out += "</array>\n";
            return;
        case T::String: element(out, "string", v.asString()); return;
        case T::Integer: element(out, "integer", std::to_string(v.asInt())); return;
        case T::Real: element(out, "real", realText(v.asDouble())); return;
        case T::Bool: out += v.asBool() ? "<true/>\n" : "<false/>\n"; return;
        case T::Data: element(out, "data", base64Encode(v.asString())); return;
        case T::Date: element(out, "date", v.asString()); return;
        case T::Null: return;
    }
}

}  // namespace

std::string PlistValue::toXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    write(out, *this, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace pc
