/*
 * Parses small XML texts into a document whose nodes sit in one list and refer to their children
 * by index. Successful parses are checked through the root's joined text or by walking the child
 * indices. Failed ones are checked by the byte offset and the start of the reason left in the
 * error object. The last test uses extreme nesting to show that neither parsing nor destroying the
 * tree depends on stack depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/xml_reader.h"

using namespace pc;

namespace {

// The text of the root's children joined, the way the property-list reader reads an element.
std::string rootText(const XmlDocument& d) {
    // Text may be split over several nodes when a comment or CDATA section interrupts it, so the
    // pieces are joined in order. Text inside child elements is left out.
    std::string out;
    for (size_t c : d.node(d.root).children)
        if (d.node(c).kind == XmlNode::Kind::Text) out += d.node(c).text;
    return out;
}

// Parses text that is expected to be valid. A failure is recorded with its reason and offset, but
// the document is still returned and the calling test goes on.
XmlDocument parsed(const std::string& text) {
    XmlDocument d;
    XmlError e;
    EXPECT_TRUE(parseXml(text, d, e)) << text << ": " << e.reason << " at " << e.offset;
    return d;
}

}  // namespace

TEST(XmlReader, CharacterDataIsResolvedAsXmlSays) {
    struct Case {
        const char* name;
        const char* xml;
        const char* text;
    };
    // A carriage return written as a reference must survive while a raw one becomes LF, so line
    // ends have to be normalised before references are resolved.
    const Case cases[] = {
        {"named entities", "<s>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;</s>", "<a> & \"b\" 'c'"},
        {"decimal and hex references", "<s>&#65;&#x42;&#xe9;&#x1F436;</s>", "AB\xC3\xA9\xF0\x9F\x90\xB6"},
        {"CDATA kept as is", "<s>a<![CDATA[<b>&amp;]]>c</s>", "a<b>&amp;c"},
        {"comments and PIs dropped", "<s>a<!-- x -->b<?pi y?>c</s>", "abc"},
        {"CRLF and CR become LF", "<s>a\r\nb\rc</s>", "a\nb\nc"},
        {"a reference to CR survives", "<s>a&#13;b</s>", "a\rb"},
        {"spaces kept", "<s>  </s>", "  "},
    };
    for (const Case& c : cases) EXPECT_EQ(rootText(parsed(c.xml)), c.text) << c.name;
}

TEST(XmlReader, PrologElementsAndAttributes) {
    // The input begins with a UTF-8 byte order mark and has comments on both sides of the root and
    // a DOCTYPE with an internal subset. None of these may show up as the root or stop the parse.
    XmlDocument d = parsed(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- head -->\n"
        "<!DOCTYPE plist PUBLIC \"-//x//y\" \"http://example/x.dtd\" [ <!ENTITY z \"q\"> ]>\n"
        "<plist version='1.0'>\n  <dict a=\"1\" b = '2'><key>k</key><true/></dict>\n</plist>\n<!-- tail -->\n");
    const XmlNode& root = d.node(d.root);
    EXPECT_EQ(root.name, "plist");
    // The line breaks and indentation around dict are text children of the root, so elements are
    // picked out by kind before they are counted.
    std::vector<const XmlNode*> elements;
    for (size_t c : root.children)
        if (d.node(c).kind == XmlNode::Kind::Element) elements.push_back(&d.node(c));
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->name, "dict");
    // The key and true elements touch each other with no blanks between, so here the child count
    // is exact.
    ASSERT_EQ(elements[0]->children.size(), 2u);
    EXPECT_EQ(d.node(elements[0]->children[1]).name, "true");
    // A self-closing element is a node with no children, not a missing node.
    EXPECT_TRUE(d.node(elements[0]->children[1]).children.empty());
}

TEST(XmlReader, FaultsSayWhatAndWhere) {
    struct Case {
        const char* name;
        const char* xml;
        size_t offset;
        const char* reason;  // the start of it
    };
    // Offsets count bytes from zero and mostly point at the start of the offending construct: a
    // bad reference is reported at its ampersand, 3 in "<a>&#0;</a>". Input that ends too early is
    // reported at its end when an element or start tag is left open, as with 6 for "<a><b>", but
    // at the opening mark for a comment or CDATA section.
    const Case cases[] = {
        {"text only", "hello", 0, "text outside"},
        {"nothing", "  ", 2, "no document element"},
        {"unclosed", "<a><b>", 6, "<b> is not closed"},
        {"mismatched", "<a>\n</b>", 4, "</b> closes <a>"},
        {"two roots", "<a/><b/>", 4, "more than one document element"},
        {"text after root", "<a/>x", 4, "text after"},
        {"end tag first", "</a>", 0, "end tag without"},
        {"unknown entity", "<a>&nbsp;</a>", 3, "unknown entity"},
        {"unterminated entity", "<a>&amp</a>", 3, "bad entity"},
        {"NUL reference", "<a>&#0;</a>", 3, "bad character reference"},
        {"surrogate reference", "<a>&#xD800;</a>", 3, "bad character reference"},
        {"reference too large", "<a>&#x110000;</a>", 3, "bad character reference"},
        {"unquoted attribute", "<a b=1/>", 5, "attribute value not quoted"},
        {"attribute without value", "<a b/>", 4, "attribute 'b' has no value"},
        {"no space between attributes", "<a b='1'c='2'/>", 8, "expected a space"},
        {"bad name", "<1a/>", 1, "bad name"},
        {"unclosed comment", "<a><!-- x</a>", 3, "unclosed comment"},
        {"double dash in comment", "<a><!-- x -- y --></a>", 10, "'--' inside"},
        {"unclosed CDATA", "<a><![CDATA[x</a>", 3, "unclosed CDATA"},
        {"declaration inside", "<a><!ENTITY x 'y'></a>", 3, "markup declaration"},
        {"unclosed start tag", "<a b='1'", 8, "unclosed start tag"},
    };
    for (const Case& c : cases) {
        XmlDocument d;
        XmlError e;
        EXPECT_FALSE(parseXml(c.xml, d, e)) << c.name;
        EXPECT_EQ(e.offset, c.offset) << c.name << ": " << e.reason;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(e.reason.rfind(c.reason, 0), 0u) << c.name << ": " << e.reason;
    }
}

TEST(XmlReader, DeepNestingNeitherRecursesNorFails) {
    // A million open elements: a recursive reader (or a recursive tree
    // destructor) would run out of stack here.
    const int depth = 1000000;
    std::string xml;
    // Each level takes three bytes to open and four to close.
    xml.reserve(static_cast<size_t>(depth) * 7);
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    XmlDocument d = parsed(xml);
    // One node per element and no text nodes, since the tags follow each other directly.
    EXPECT_EQ(d.nodes.size(), static_cast<size_t>(depth));
    // Unclosed at the same depth: a fault at the end, not a crash.
    XmlDocument bad;
    XmlError e;
    // Dropping the last four bytes removes one closing tag, which leaves just the root open.
    EXPECT_FALSE(parseXml(xml.substr(0, xml.size() - 4), bad, e));
    EXPECT_EQ(e.offset, xml.size() - 4);
}
