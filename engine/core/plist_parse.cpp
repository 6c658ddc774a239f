// The property-list reader: our XML reader (xml_reader.h) builds the tree,
// then one walk turns it into a PlistValue. Every fault is reported with the
// line it is on.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/plist.h"
#include "engine/core/xml_reader.h"

namespace pc {
namespace {

// Deep enough for any real file, shallow enough that hostile input cannot
// exhaust the stack through recursion.
constexpr int kMaxDepth = 200;

using Node = XmlNode;

// Serves one document: document() parses, then value() and the per-type methods call each other
// down the tree. A method returns false once a fault is recorded, and its caller must pass that on
// at once, so that document() can drop the half-built result. bytes is only a view, so the
// caller's buffer must outlive the reader.
struct Reader {
    std::string_view bytes;
    std::string error;
    XmlDocument doc;

    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 1;
        size_t end = std::min(static_cast<size_t>(offset), bytes.size());
        int line = 1;
        for (size_t i = 0; i < end; ++i)
            if (bytes[i] == '\n') ++line;
        return line;
    }

    bool fail(const Node& at, const std::string& why) {
        // Only the first fault is kept, so the scan for its line runs at most once here.
        if (error.empty()) error = "line " + std::to_string(lineAt(static_cast<ptrdiff_t>(at.offset))) + ": " + why;
        return false;
    }
    const Node& child(size_t i) const { return doc.node(i); }
    // The element children, in order.
    std::vector<const Node*> elements(const Node& n) const {
        // These point into doc, which must stay unchanged while they are in use. Text between the
        // elements is skipped without a fault.
        std::vector<const Node*> out;
        for (size_t c : n.children)
            if (child(c).kind == Node::Kind::Element) out.push_back(&child(c));
        return out;
    }

    // The element's character data; nested elements are a fault.
    bool text(const Node& n, std::string& out) {
        // Text may come in several nodes, which are joined. The check below reads it as unsigned
        // char because UTF-8 bytes from 0x80 up would be negative as signed char and pass for
        // control characters.
        out.clear();
        for (size_t i : n.children) {
            const Node& c = child(i);
            if (c.kind == Node::Kind::Text)
                out += c.text;
            else
                return fail(c, "unexpected <" + c.name + "> inside <" + n.name + ">");
        }
        // XML 1.0 has no room for them, so no writer could give them back.
        for (unsigned char ch : out)
            if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
                return fail(n, "control character in <" + n.name + ">");
        return true;
    }

    static std::string_view trim(std::string_view s) {
        const char* ws = " \t\r\n";
        size_t b = s.find_first_not_of(ws);
        // Without this return substr would throw on blank text, since npos lies past the end.
        if (b == std::string_view::npos) return {};
        return s.substr(b, s.find_last_not_of(ws) - b + 1);
    }

    bool integer(const Node& n, PlistValue& out) {
        std::string t;
        if (!text(n, t)) return false;
        std::string_view s = trim(t);
        // from_chars takes a minus sign but not a plus, so "+5" needs its sign removed.
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        int64_t v = 0;
        // from_chars stops at the first character it cannot use: "12ab" gives 12 with end short of
        // the text, which the end test refuses. A number too big for 64 bits shows up in ec.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            return fail(n, "bad integer '" + t + "'");
        out = PlistValue(v);
        return true;
    }

    bool real(const Node& n, PlistValue& out) {
        std::string t;
        if (!text(n, t)) return false;
        std::string_view s = trim(t);
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        double v = 0;
        // from_chars also accepts "inf" and "nan", which isfinite refuses.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
            return fail(n, "bad real '" + t + "'");
        out = PlistValue(v);
        return true;
    }

    bool dict(const Node& n, int depth, PlistValue& out) {
        out = PlistValue::makeDict();
        std::vector<const Node*> items = elements(n);
        // Elements come in pairs, the key at i and its value at i + 1. With three elements the
        // third is a key without a value, a fault.
        for (size_t i = 0; i < items.size(); i += 2) {
            const Node& k = *items[i];
            if (k.name != "key") return fail(k, "expected <key> in <dict>, found <" + k.name + ">");
            std::string key;
            if (!text(k, key)) return false;
            if (i + 1 >= items.size()) return fail(k, "key '" + key + "' has no value");
            PlistValue item;
            if (!value(*items[i + 1], depth + 1, item)) return false;
            out.set(key, std::move(item));  // a repeated key: the later one wins
        }
        return true;
    }

    bool array(const Node& n, int depth, PlistValue& out) {
        out = PlistValue::makeArray();
        for (const Node* c : elements(n)) {
            PlistValue item;
            if (!value(*c, depth + 1, item)) return false;
            out.push(std::move(item));
        }
        return true;
    }

    bool value(const Node& n, int depth, PlistValue& out) {
        // The top value has depth 0 and each container adds one, so 200 is accepted and 201
        // refused. Testing before any recursion covers dicts and arrays alike.
        if (depth > kMaxDepth) return fail(n, "nesting deeper than " + std::to_string(kMaxDepth));
        const char* name = n.name.c_str();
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
            // Strings keep their white space, unlike numbers and dates.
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
            // The text goes in untrimmed because base64Decode skips white space, including line
            // breaks.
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
        XmlError xe;
        if (!parseXml(bytes, doc, xe)) {
            // There is no node to blame yet, so the message is built here and not by fail().
            error = "line " + std::to_string(lineAt(static_cast<ptrdiff_t>(xe.offset))) + ": " + xe.reason;
            return {};
        }
        const Node* top = &doc.node(doc.root);
        // The plist wrapper is optional: a root such as dict is taken as the value itself.
        if (top->name == "plist") {
            std::vector<const Node*> inside = elements(*top);
            if (inside.empty()) {
                fail(*top, "<plist> holds no value");
                return {};
            }
            if (inside.size() > 1) {
                fail(*inside[1], "<plist> holds more than one value");
                return {};
            }
            top = inside[0];
        }
        PlistValue out;
        // out may be partly filled when value() fails, so a fresh null is returned instead.
        if (!value(*top, 0, out)) return {};
        return out;
    }
};

}  // namespace

PlistValue PlistValue::parse(std::string_view bytes, std::string* error) {
    Reader r{bytes, {}, {}};
    PlistValue v = r.document();
    // Written on success too, as an empty string, which clears a message left from an earlier
    // call.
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
