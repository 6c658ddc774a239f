// The XML reader: one pass over the bytes with an explicit stack of open
// elements, so nesting depth costs heap, never the call stack.
#include "engine/core/xml_reader.h"

#include <cstdint>

namespace pc {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up are accepted undecoded, so a name may hold non-ASCII UTF-8 characters without
// the parser checking which ones they are.
bool isNameStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80; }

bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Picks the shortest UTF-8 form for the code point: 0x20AC falls in the three-byte branch and
// gives E2 82 AC. The range is not checked here; charReference has already refused zero,
// surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A cursor, pos_, moves forward through the bytes while nodes are appended to doc_. Each parsing
// step returns false once fail has recorded the fault, and callers pass that straight up, so the
// first fault ends the parse and doc_ may be left partly filled.
class Parser {
public:
    Parser(std::string_view s, XmlDocument& doc, XmlError& err) : s_(s), doc_(doc), err_(err) {}

    bool document() {
        doc_.nodes.clear();
        // Skipping the mark by moving pos_, not by cutting s_, keeps reported offsets relative to
        // the whole input.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        bool haveRoot = false;
        while (true) {
            skipSpace();
            if (pos_ >= s_.size()) break;
            if (s_[pos_] != '<') return fail(pos_, haveRoot ? "text after the document element" : "text outside any element");
            // The longer openers are tested first; what is left goes to element(), where something
            // like "<5" fails as a bad name.
            if (starts("<?")) {
                if (!skipPast("?>", "unclosed processing instruction")) return false;
            } else if (starts("<!--")) {
                if (!comment()) return false;
            } else if (starts("<!DOCTYPE")) {
                if (haveRoot) return fail(pos_, "DOCTYPE after the document element");
                if (!doctype()) return false;
            } else if (starts("</")) {
                return fail(pos_, "end tag without a start tag");
            } else {
                if (haveRoot) return fail(pos_, "more than one document element");
                if (!element()) return false;
                haveRoot = true;
            }
        }
        // Reached at the end of input, so an empty document or one holding just comments is
        // refused here.
        if (!haveRoot) return fail(pos_, "no document element");
        return true;
    }

private:
    bool fail(size_t at, std::string why) {
        err_.offset = at;
        err_.reason = std::move(why);
        return false;
    }
    // substr clips at the end of the input, so a short tail compares unequal. It needs pos_ to be
    // no larger than the size, which the steps keep true.
    bool starts(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
    void skipSpace() {
        while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
    }
    bool skipPast(std::string_view end, const char* why) {
        size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos) return fail(pos_, why);
        pos_ = at + end.size();
        return true;
    }
    bool comment() {
        size_t start = pos_;
        // Stepping over the four opening bytes first stops the opener's own dashes from counting
        // as the "--" that must begin the end mark.
        pos_ += 4;
        size_t at = s_.find("--", pos_);
        if (at == std::string_view::npos) return fail(start, "unclosed comment");
        if (s_.substr(at, 3) != "-->") return fail(at, "'--' inside a comment");
        pos_ = at + 3;
        return true;
    }
    // The DOCTYPE with an internal subset in brackets, if any.
    bool doctype() {
        size_t start = pos_;
        // A '>' inside the brackets belongs to an inner declaration: in "<!DOCTYPE a [<!ELEMENT a
        // ANY>]>" the first one is met at depth 1 and passed over. The contents are skipped, so
        // entities declared there stay unknown to reference().
        int brackets = 0;
        for (; pos_ < s_.size(); ++pos_) {
            char c = s_[pos_];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) {
                ++pos_;
                return true;
            }
        }
        return fail(start, "unclosed DOCTYPE");
    }
    bool name(std::string& out) {
        size_t start = pos_;
        if (pos_ >= s_.size() || !isNameStart(static_cast<unsigned char>(s_[pos_]))) return fail(pos_, "bad name");
        while (pos_ < s_.size() && isNameChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        out.assign(s_.substr(start, pos_ - start));
        return true;
    }
    // Attributes up to '>' or "/>"; sets selfClosing.
    bool attributes(bool& selfClosing) {
        while (true) {
            // Remembered to tell whether any space was skipped: in a="1"b="2" the cursor has not
            // moved when b is reached, which is a fault. Before '>' and "/>" the space is
            // optional.
            size_t before = pos_;
            skipSpace();
            if (pos_ >= s_.size()) return fail(pos_, "unclosed start tag");
            if (s_[pos_] == '>') {
                ++pos_;
                selfClosing = false;
                return true;
            }
            if (starts("/>")) {
                pos_ += 2;
                selfClosing = true;
                return true;
            }
            if (pos_ == before) return fail(pos_, "expected a space before the attribute");
            std::string attr;
            if (!name(attr)) return false;
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '=') return fail(pos_, "attribute '" + attr + "' has no value");
            ++pos_;
            skipSpace();
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) return fail(pos_, "attribute value not quoted");
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            char q = s_[pos_++];
            size_t end = s_.find(q, pos_);
            if (end == std::string_view::npos) return fail(pos_, "unclosed attribute value");
            if (s_.substr(pos_, end - pos_).find('<') != std::string_view::npos) return fail(pos_, "'<' in an attribute value");
            pos_ = end + 1;
        }
    }
    // Hands back an index, not a reference, because growing the vector may move the nodes already
    // stored.
    size_t addNode(XmlNode n) {
        doc_.nodes.push_back(std::move(n));
        return doc_.nodes.size() - 1;
    }
    // Text up to the next '<', entities resolved, line ends normalised.
    bool text(std::string& out) {
        while (pos_ < s_.size() && s_[pos_] != '<') {
            char c = s_[pos_];
            if (c == '&') {
                if (!reference(out)) return false;
                continue;
            }
            // Both a lone CR and a CR LF pair become one LF, so "a\r\r\nb" yields two line feeds.
            // A CR written as "&#13;", as the property-list writer does, passes through
            // reference() instead and is kept.
            if (c == '\r') {
                out += '\n';
                ++pos_;
                if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
                continue;
            }
            out += c;
            ++pos_;
        }
        return true;
    }
    bool reference(std::string& out) {
        size_t start = pos_;
        size_t end = s_.find(';', pos_);
        // The ';' must lie within 12 bytes of the '&', so a stray '&' is reported at once and not
        // matched with a semicolon far away. The longest named form, "&quot;", needs 5, and
        // "&#x10FFFF;" needs 9.
        if (end == std::string_view::npos || end - pos_ > 12) return fail(start, "bad entity reference");
        std::string_view ref = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (!ref.empty() && ref[0] == '#') return charReference(ref.substr(1), start, out);
        else return fail(start, "unknown entity '&" + std::string(ref) + ";'");
        return true;
    }
    bool charReference(std::string_view digits, size_t at, std::string& out) {
        int base = 10;
        if (!digits.empty() && digits[0] == 'x') {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty()) return fail(at, "bad character reference");
        uint32_t cp = 0;
        for (char c : digits) {
            int d = c >= '0' && c <= '9' ? c - '0'
                  : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : -1;
            if (d < 0) return fail(at, "bad character reference");
            cp = cp * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
            // Checked after each digit, so cp is at most 0x10FFFF before the next multiplication
            // and cannot wrap 32 bits, however many digits follow.
            if (cp > 0x10FFFF) return fail(at, "bad character reference");
        }
        // XML allows neither a zero character nor surrogate halves, and a surrogate has no valid
        // UTF-8 form.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return fail(at, "bad character reference");
        appendUtf8(out, cp);
        return true;
    }
    // The element at pos_ and everything inside it.
    bool element() {
        struct Open {
            size_t index;
        };
        // Holds the indices of elements whose end tag is still to come, innermost last. For
        // "<a><b/>x</a>", a is pushed, b is added as its child without being pushed, x joins a,
        // and "</a>" empties the stack and ends the loop.
        std::vector<Open> open;
        while (true) {
            // With nothing open this must be a start tag, since document() has already turned away
            // a leading end tag.
            if (open.empty() || !starts("</")) {
                // A start tag (the first time round, or inside content).
                size_t at = pos_;
                ++pos_;  // '<'
                XmlNode n;
                n.offset = at;
                if (!name(n.name)) return false;
                bool selfClosing = false;
                if (!attributes(selfClosing)) return false;
                size_t idx = addNode(std::move(n));
                if (!open.empty()) doc_.nodes[open.back().index].children.push_back(idx);
                else doc_.root = idx;
                // A self-closing element has no content to wait for, so it is not pushed; as the
                // document element it completes the parse of the tree right here.
                if (!selfClosing) open.push_back({idx});
                else if (open.empty()) return true;
            } else {
                size_t at = pos_;
                pos_ += 2;
                std::string closing;
                if (!name(closing)) return false;
                skipSpace();
                if (pos_ >= s_.size() || s_[pos_] != '>') return fail(pos_, "unclosed end tag");
                ++pos_;
                // The reference stays valid because no node is added before its last use.
                const std::string& expected = doc_.nodes[open.back().index].name;
                if (closing != expected) return fail(at, "</" + closing + "> closes <" + expected + ">");
                open.pop_back();
                if (open.empty()) return true;
            }
            // Runs after a start tag, a self-closing child or an inner end tag, and in each case
            // continues the innermost element still open. The returns above guarantee that the
            // stack is not empty here.
            if (!content(open.back().index)) return false;
        }
    }
    // Character data, CDATA, comments and PIs up to the next start or end tag.
    bool content(size_t parent) {
        while (true) {
            if (pos_ >= s_.size())
                return fail(pos_, "<" + doc_.nodes[parent].name + "> is not closed");
            // Text here is at least one byte long, so the loop advances. White space between tags
            // is kept as a text node too; dropping it is left to the caller.
            if (s_[pos_] != '<') {
                XmlNode t;
                t.kind = XmlNode::Kind::Text;
                t.offset = pos_;
                if (!text(t.text)) return false;
                appendText(parent, std::move(t));
            } else if (starts("<![CDATA[")) {
                XmlNode t;
                t.kind = XmlNode::Kind::Text;
                t.offset = pos_;
                // Nine is the length of "<![CDATA[". The section's bytes are copied as they stand,
                // so "&lt;" inside it remains four characters.
                size_t from = pos_ + 9;
                size_t end = s_.find("]]>", from);
                if (end == std::string_view::npos) return fail(pos_, "unclosed CDATA section");
                t.text.assign(s_.substr(from, end - from));
                pos_ = end + 3;
                appendText(parent, std::move(t));
            } else if (starts("<!--")) {
                if (!comment()) return false;
            } else if (starts("<?")) {
                if (!skipPast("?>", "unclosed processing instruction")) return false;
            } else if (starts("<!")) {
                // Has to follow the CDATA and comment tests, which also begin with "<!".
                return fail(pos_, "markup declaration inside an element");
            } else {
                return true;  // a start or end tag
            }
        }
    }
    // Adjacent character data (split by comments or CDATA) joins into one node.
    void appendText(size_t parent, XmlNode t) {
        auto& kids = doc_.nodes[parent].children;
        // For "a<!--x-->b" the second piece is appended to the first, giving a single node "ab"
        // that keeps the offset of a.
        if (!kids.empty() && doc_.nodes[kids.back()].kind == XmlNode::Kind::Text) {
            doc_.nodes[kids.back()].text += t.text;
            return;
        }
        size_t idx = addNode(std::move(t));
        // Looked up again because addNode may have moved the nodes, leaving kids dangling.
        doc_.nodes[parent].children.push_back(idx);
    }

    std::string_view s_;
    XmlDocument& doc_;
    XmlError& err_;
    size_t pos_ = 0;
};

}  // namespace

// The output is cleared at the start, so a document can be reused; error is written on failure
// alone and keeps its former content on success.
bool parseXml(std::string_view bytes, XmlDocument& out, XmlError& error) {
    Parser p(bytes, out, error);
    return p.document();
}

}  // namespace pc
