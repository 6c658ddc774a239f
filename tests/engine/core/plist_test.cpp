/*
 * Checks property-list values by building them in memory, writing them as XML, parsing XML back
 * and comparing the results. One helper wraps a fragment in the prolog and plist element, and
 * another builds a tree with awkward values that the round-trip and copy tests share. Good input
 * is read through the typed getters, while tables of malformed input expect a null value and a
 * message that starts with a line number. The base64 functions behind data elements are also
 * tested directly, in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/plist.h"

using namespace pc;

namespace {

std::string doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Builds values that a careless writer or reader would change: markup characters, empty
// containers, blanks, a carriage return and binary bytes.
PlistValue sample() {
    PlistValue inner = PlistValue::makeDict();
    inner.set("x", 1.5).set("y", -2);
    PlistValue list = PlistValue::makeArray();
    list.push("a & <b>").push(PlistValue::makeArray()).push(PlistValue::makeDict()).push(false);
    PlistValue root = PlistValue::makeDict();
    // The count is 2^53 + 1, which a double cannot hold, so it comes back equal only if integers
    // stay integers all the way. The blob below passes its length of 3 because it begins with a
    // NUL byte, which would end a plain C string.
    root.set("name", "spark").set("count", int64_t(9007199254740993)).set("rate", 0.1)
        .set("whole", 3.0).set("on", true).set("spaces", "  ").set("cr", "a\r\nb")
        .set("blob", PlistValue::makeData(std::string("\0\xff\x10", 3)))
        .set("when", PlistValue::makeDate("2024-01-02T03:04:05Z"))
        .set("inner", inner).set("list", list);
    return root;
}

}  // namespace

TEST(Plist, WriterOutputReadsBackEqual) {
    PlistValue v = sample();
    std::string err;
    PlistValue back = PlistValue::parse(v.toXml(), &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(back, v);
    // A whole-number real stays a real, so the type survives the trip.
    EXPECT_EQ(back.find("whole")->type(), PlistValue::Type::Real);
    // XML readers turn a raw CR LF into LF, so this text survives only if the writer puts the CR
    // out as a character reference.
    EXPECT_EQ(back.getString("cr"), "a\r\nb");
    // Writing twice gives the same bytes.
    EXPECT_EQ(back.toXml(), v.toXml());
}

TEST(Plist, ReadsEveryTypeOfAHandWrittenFile) {
    // The text mixes in what the writer need not produce: a comment, a plus sign and blanks around
    // an integer, an exponent, CDATA, and base64 broken over indented lines.
    std::string text = doc(R"(<!-- a note -->
<dict>
  <key>i</key><integer> +42 </integer>
  <key>r</key><real>-1.25e2</real>
  <key>t</key><true/>
  <key>f</key><false/>
  <key>s</key><string>x &amp; y</string>
  <key>c</key><string><![CDATA[<raw>]]></string>
  <key>d</key><data>
     aGVs
     bG8=
  </data>
  <key>when</key><date>2020-05-06T00:00:00Z</date>
  <key>a</key><array><integer>1</integer><real>2</real></array>
  <key>i</key><integer>7</integer>
</dict>)");
    std::string err;
    PlistValue v = PlistValue::parse(text, &err);
    ASSERT_TRUE(v.isDict()) << err;
    EXPECT_EQ(v.getInt("i", 0), 7);  // a repeated key: the later one wins
    EXPECT_FLOAT_EQ(v.getFloat("r", 0), -125.f);
    EXPECT_TRUE(v.getBool("t", false));
    EXPECT_FALSE(v.getBool("f", true));
    EXPECT_EQ(v.getString("s"), "x & y");
    EXPECT_EQ(v.getString("c"), "<raw>");
    // The two data lines join to aGVsbG8=, which decodes to hello; the line break and indentation
    // between them are ignored.
    EXPECT_EQ(v.find("d")->asString(), "hello");
    EXPECT_TRUE(v.find("when")->isDate());
    EXPECT_EQ(v.find("when")->asString(), "2020-05-06T00:00:00Z");
    // Fatal on a mismatch, because the next line indexes element 1 directly.
    ASSERT_EQ(v.find("a")->size(), 2u);
    EXPECT_EQ(v.find("a")->array()[1].asDouble(), 2.0);
}

// Each getter is given a fallback that differs from the stored value, so a returned fallback can
// be told apart from a successful read.
TEST(Plist, TypedGettersFallBackOnMissingOrWrongType) {
    PlistValue v = PlistValue::makeDict();
    v.set("n", 3).set("s", "4").set("b", true).set("d", PlistValue::makeDict());
    EXPECT_FLOAT_EQ(v.getFloat("n", -1), 3.f);   // integer read as float
    EXPECT_FLOAT_EQ(v.getFloat("s", -1), -1.f);  // a string is not a number
    EXPECT_FLOAT_EQ(v.getFloat("d", -1), -1.f);
    EXPECT_FLOAT_EQ(v.getFloat("none", -1), -1.f);
    EXPECT_EQ(v.getString("n", "x"), "x");
    // Conversion goes one way: a non-zero integer reads as true, but a bool does not read as an
    // integer.
    EXPECT_TRUE(v.getBool("n", false));
    EXPECT_EQ(v.getInt("b", -1), -1);  // a bool is not a number
    // A scalar is not a container: lookups on it find nothing.
    EXPECT_EQ(PlistValue(5).find("n"), nullptr);
    EXPECT_EQ(PlistValue(5).size(), 0u);
}

TEST(Plist, BuildersOnlyGrowContainers) {
    // A null value takes its kind from the first builder call: set makes it a dictionary and push
    // makes it an array.
    PlistValue n;
    n.set("k", 1);
    EXPECT_TRUE(n.isDict());
    PlistValue a;
    a.push(1).push(2);
    EXPECT_EQ(a.size(), 2u);
    PlistValue s("text");
    // On a string both builders leave the value as it was and still return it, so the chain
    // carries on.
    s.set("k", 1).push(2);
    EXPECT_TRUE(s.isString());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(n.erase("k"));
    // The first erase took the key out, so the second has nothing to remove and says so with
    // false.
    EXPECT_FALSE(n.erase("k"));
}

TEST(Plist, CopiesAreDeep) {
    PlistValue a = sample();
    PlistValue b = a;
    // Changing the copy must leave the source alone; storage shared between the two would change
    // both names.
    b.set("name", "other");
    EXPECT_EQ(a.getString("name"), "spark");
    EXPECT_NE(a, b);
}

struct Malformed {
    const char* what;
    std::string text;
    std::string reason;  // the start of the expected message
};

class PlistMalformed : public ::testing::TestWithParam<Malformed> {};

// Runs once per table row. The value must be null and the message must begin with the row's
// reason.
TEST_P(PlistMalformed, GivesNullAndALineNumberedReason) {
    const Malformed& m = GetParam();
    std::string err;
    PlistValue v = PlistValue::parse(m.text, &err);
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(err.substr(0, m.reason.size()), m.reason) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlistMalformed,
    ::testing::Values(
        Malformed{"empty", "", "line 1: empty document"},
        Malformed{"blank", "  \n ", "line 1: empty document"},
        Malformed{"not xml", "hello", "line 1: "},
        Malformed{"unclosed", "<plist>\n<dict>\n<key>a</key>", "line 3: "},
        Malformed{"mismatched", "<plist>\n<dict></array>\n</plist>", "line 2: "},
        Malformed{"empty plist", "<plist>\n</plist>", "line 1: <plist> holds no value"},
        Malformed{"two values", doc("<true/>\n<false/>"), "line 4: <plist> holds more than one value"},
        Malformed{"value without key", doc("<dict>\n<integer>1</integer>\n</dict>"),
                  "line 4: expected <key> in <dict>, found <integer>"},
        Malformed{"key without value", doc("<dict>\n<key>a</key>\n</dict>"), "line 4: key 'a' has no value"},
        Malformed{"bad integer", doc("<integer>12x</integer>"), "line 3: bad integer '12x'"},
        Malformed{"empty integer", doc("<integer/>"), "line 3: bad integer ''"},
        Malformed{"integer overflow", doc("<integer>99999999999999999999</integer>"), "line 3: bad integer"},
        Malformed{"bad real", doc("<real>1.2.3</real>"), "line 3: bad real '1.2.3'"},
        Malformed{"infinite real", doc("<real>inf</real>"), "line 3: bad real 'inf'"},
        Malformed{"text in true", doc("<true>yes</true>"), "line 3: <true> must be empty"},
        Malformed{"element in string", doc("<string>a<b/></string>"), "line 3: unexpected <b> inside <string>"},
        Malformed{"control character", doc("<dict>\n<key>a\x01</key><true/>\n</dict>"),
                  "line 4: control character in <key>"},
        Malformed{"bad base64", doc("<data>!!!!</data>"), "line 3: bad base64 in <data>"},
        Malformed{"short base64", doc("<data>QUJ</data>"), "line 3: bad base64 in <data>"},
        Malformed{"unknown element", doc("<array>\n<number>1</number>\n</array>"),
                  "line 4: unknown element <number>"}));

TEST(Plist, DeepNestingIsRefusedNotOverflowed) {
    std::string open, close;
    // The comma makes both appends one loop body, so the opening and closing tags stay balanced
    // and depth is the only fault in the text.
    for (int i = 0; i < 100000; ++i) open += "<array>", close += "</array>";
    std::string err;
    EXPECT_TRUE(PlistValue::parse(doc(open + close), &err).isNull());
    EXPECT_NE(err.find("nesting deeper than"), std::string::npos) << err;
}

struct B64 {
    std::string bytes, text;
};

// The fixture holds no state; it exists so that the vectors can be passed in as parameters.
class PlistBase64 : public ::testing::TestWithParam<B64> {};

TEST_P(PlistBase64, EncodesAndDecodes) {
    EXPECT_EQ(base64Encode(GetParam().bytes), GetParam().text);
    std::string back;
    // Decoding reports success separately from its output, so the test stops here rather than
    // compare a result that was not produced.
    ASSERT_TRUE(base64Decode(GetParam().text, back));
    EXPECT_EQ(back, GetParam().bytes);
}

// Known vectors: every padding length.
INSTANTIATE_TEST_SUITE_P(Vectors, PlistBase64,
                         ::testing::Values(B64{"", ""}, B64{"f", "Zg=="}, B64{"fo", "Zm8="}, B64{"foo", "Zm9v"},
                                           B64{"foob", "Zm9vYg=="}, B64{"fooba", "Zm9vYmE="},
                                           B64{"foobar", "Zm9vYmFy"}));

TEST(Plist, Base64RefusesMisplacedPadding) {
    // The output starts with a known text so the loop can show that a refused decode leaves it
    // untouched. The inputs cover data after padding, too much padding, padding after a full
    // group, a second padded group, and a character outside the standard alphabet.
    std::string out = "kept";
    for (const char* bad : {"Zg=a", "Z===", "Zm9v=", "Zg==Zg==", "Zm-v"}) {
        EXPECT_FALSE(base64Decode(bad, out)) << bad;
        EXPECT_EQ(out, "kept") << bad;
    }
}
