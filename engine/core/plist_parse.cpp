// The property-list reader: pugixml builds the XML tree, then one walk turns
// it into a PlistValue. Every fault is reported with the line it is on.
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/plist.h"

namespace pc {
namespace {

// Deep enough for any real file, shallow enough that hostile input cannot
// exhaust the stack through recursion.
constexpr int kMaxDepth = 200;

struct Reader {
    std::string_view bytes;
    std::string error;

    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 1;
        size_t end = std::min(static_cast<size_t>(offset), bytes.size());
        int line = 1;
        for (size_t i = 0; i < end; ++i)
            if (bytes[i] == '\n') ++line;
        return line;
    }

    bool fail(pugi::xml_node at, const std::string& why) {
        if (error.empty()) error = "line " + std::to_string(lineAt(at.offset_debug())) + ": " + why;
        return false;
    }

    // The element's character data; nested elements are a fault.
    bool text(pugi::xml_node n, std::string& out) {
        out.clear();
        for (pugi::xml_node c : n.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                out += c.value();
            else if (c.type() == pugi::node_element)
                return fail(c, std::string("unexpected <") + c.name() + "> inside <" + n.name() + ">");
        }
        // XML 1.0 has no room for them, so no writer could give them back.
        for (unsigned char ch : out)
            if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
                return fail(n, std::string("control character in <") + n.name() + ">");
        return true;
    }

    static std::string_view trim(std::string_view s) {
        const char* ws = " \t\r\n";
        size_t b = s.find_first_not_of(ws);
        if (b == std::string_view::npos) return {};
        return s.substr(b, s.find_last_not_of(ws) - b + 1);
    }

    bool integer(pugi::xml_node n, PlistValue& out) {
        std::string t;
        if (!text(n, t)) return false;
        std::string_view s = trim(t);
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            return fail(n, "bad integer '" + t + "'");
        out = PlistValue(v);
        return true;
    }

    bool real(pugi::xml_node n, PlistValue& out) {
        std::string t;
        if (!text(n, t)) return false;
        std::string_view s = trim(t);
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
            return fail(n, "bad real '" + t + "'");
        out = PlistValue(v);
        return true;
    }

    bool dict(pugi::xml_node n, int depth, PlistValue& out) {
        out = PlistValue::makeDict();
        pugi::xml_node c = n.first_child();
        auto nextElement = [](pugi::xml_node x) {
            while (x && x.type() != pugi::node_element) x = x.next_sibling();
            return x;
        };
        for (c = nextElement(c); c; c = nextElement(c.next_sibling())) {
            if (std::strcmp(c.name(), "key") != 0)
                return fail(c, std::string("expected <key> in <dict>, found <") + c.name() + ">");
            std::string key;
            if (!text(c, key)) return false;
            pugi::xml_node v = nextElement(c.next_sibling());
            if (!v) return fail(c, "key '" + key + "' has no value");
            PlistValue item;
            if (!value(v, depth + 1, item)) return false;
            out.set(key, std::move(item));  // a repeated key: the later one wins
            c = v;
        }
        return true;
    }

    bool array(pugi::xml_node n, int depth, PlistValue& out) {
        out = PlistValue::makeArray();
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            PlistValue item;
            if (!value(c, depth + 1, item)) return false;
            out.push(std::move(item));
        }
        return true;
    }

    bool value(pugi::xml_node n, int depth, PlistValue& out) {
        if (depth > kMaxDepth) return fail(n, "nesting deeper than " + std::to_string(kMaxDepth));
        const char* name = n.name();
        std::string t;
        if (!std::strcmp(name, "dict")) return dict(n, depth, out);
        if (!std::strcmp(name, "array")) return array(n, depth, out);
        if (!std::strcmp(name, "integer")) return integer(n, out);
        if (!std::strcmp(name, "real")) return real(n, out);
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            if (!text(n, t)) return false;
            if (!trim(t).empty()) return fail(n, std::string("<") + name + "> must be empty");
            out = PlistValue(name[0] == 't');
            return true;
        }
        if (!std::strcmp(name, "string")) {
            if (!text(n, t)) return false;
            out = PlistValue(std::move(t));
            return true;
        }
        if (!std::strcmp(name, "date")) {
            if (!text(n, t)) return false;
            out = PlistValue::makeDate(std::string(trim(t)));
            return true;
        }
        if (!std::strcmp(name, "data")) {
            std::string bytes;
            if (!text(n, t)) return false;
            if (!base64Decode(t, bytes)) return fail(n, "bad base64 in <data>");
            out = PlistValue::makeData(std::move(bytes));
            return true;
        }
        return fail(n, std::string("unknown element <") + name + ">");
    }

    PlistValue document() {
        if (trim(bytes).empty()) {
            error = "line 1: empty document";
            return {};
        }
        pugi::xml_document doc;
        // Keep a string that is only spaces; everything else as pugixml's defaults.
        unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
        pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), flags, pugi::encoding_utf8);
        if (!r) {
            error = "line " + std::to_string(lineAt(r.offset)) + ": " + r.description();
            return {};
        }
        pugi::xml_node root = doc.document_element();
        if (!root) {
            error = "line 1: no root element";
            return {};
        }
        pugi::xml_node top = root;
        if (!std::strcmp(root.name(), "plist")) {
            top = root.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; });
            if (!top) {
                fail(root, "<plist> holds no value");
                return {};
            }
            for (pugi::xml_node c = top.next_sibling(); c; c = c.next_sibling())
                if (c.type() == pugi::node_element) {
                    fail(c, "<plist> holds more than one value");
                    return {};
                }
        }
        PlistValue out;
        if (!value(top, 0, out)) return {};
        return out;
    }
};

}  // namespace

PlistValue PlistValue::parse(std::string_view bytes, std::string* error) {
    Reader r{bytes, {}};
    PlistValue v = r.document();
    if (error) *error = r.error;
    return v;
}

PlistValue PlistValue::load(const std::string& name, std::string* error) {
    std::string path = Files::fullPath(name);
    std::string bytes;
    if (path.empty() || !Files::readAll(path, bytes)) {
        if (error) *error = "file not found";
        return {};
    }
    return parse(bytes, error);
}

}  // namespace pc
