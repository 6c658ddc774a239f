// Manifest lines: what a good line turns into, and the reason a broken one
// gives.
#include <gtest/gtest.h>

#include "tools/assetgen/art_pieces.h"
#include "tools/assetgen/manifest.h"

namespace pc::assetgen {
namespace {

// Gives parseLine a fixed line number, 7, which the broken-line test expects back in error.line.
// The error is cleared first, so a reason left by an earlier call cannot pass for a new one; the
// screen name is thrown away.
std::optional<Entry> parse(const std::string& line, ParseError& error) {
    std::string screen;
    error = {};
    return parseLine(line, 7, screen, error);
}

// Width and height are 0 where the line gives no size. assets is the number of names after
// expansion, while name keeps its %d.
struct GoodLine {
    const char* text;
    Kind kind;
    const char* name;
    int width, height;
    size_t assets;
};

// Ranges multiply and lists add up: [1-2] [1-3] gives 2 * 3 = 6 assets, and [1-4,6] gives 4 + 1 =
// 5. Quotes let a name contain a space, and blanks around a line are ignored.
TEST(ManifestLine, GoodLinesParse) {
    const GoodLine cases[] = {
        {"png TCV_Brush.png 120x220 shape=roundrect color=#8fd3ff label=\"Brush\"", Kind::Png, "TCV_Brush.png", 120, 220, 1},
        {"png DressUpItem_%d.png [1-10] 80x80", Kind::Png, "DressUpItem_%d.png", 80, 80, 10},
        {"png Tool%d.png [1-4,6] 50x50", Kind::Png, "Tool%d.png", 50, 50, 5},
        {"png CV_Image_%d_%d.png [1-2] [1-3] 10x10", Kind::Png, "CV_Image_%d_%d.png", 10, 10, 6},
        {"mp3 \"Panel Entry.mp3\" cue=whoosh", Kind::Mp3, "Panel Entry.mp3", 0, 0, 1},
        {"mp3 PGood.mp3 cue=voice say=\"Good choice!\"", Kind::Mp3, "PGood.mp3", 0, 0, 1},
        {"  plist Burst.plist style=burst emit=endless   ", Kind::Plist, "Burst.plist", 0, 0, 1},
        {"atlasplist Sheet.plist 256x256 frames=a.png,b.png", Kind::AtlasPlist, "Sheet.plist", 256, 256, 1},
        {"skeleton Dog.json atlas=Dog.atlas", Kind::Skeleton, "Dog.json", 0, 0, 1},
        {"ttf arial.ttf source=LiberationSans-Regular.ttf", Kind::Ttf, "arial.ttf", 0, 0, 1},
        {"output Picture_Set.png", Kind::Output, "Picture_Set.png", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ParseError error;
        auto e = parse(c.text, error);
        // Must stop the case here, as the checks below dereference e.
        ASSERT_TRUE(e.has_value()) << error.reason;
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
        // Expansion belongs to the manifest, so the single entry is wrapped in one to count its
        // names.
        Manifest m;
        m.entries.push_back(*e);
        EXPECT_EQ(m.expand().size(), c.assets);
    }
}

// A range is expanded in the order written, and the numbers 4 to 6 between its two parts are left
// out. The label stays one string, bars included.
TEST(ManifestLine, FieldsAndRangesAreKept) {
    ParseError error;
    auto e = parse("png Toy%d.png [2-3,7] 90x90 shape=ellipse label=\"Duck|Boat|Ball\"", error);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->field("shape"), "ellipse");
    EXPECT_EQ(e->field("label"), "Duck|Boat|Ball");
    // The line sets no colour, so field() returns the fallback passed to it.
    EXPECT_EQ(e->field("color", "#000000"), "#000000");
    Manifest m;
    m.entries.push_back(*e);
    std::vector<std::string> names;
    for (const auto& a : m.expand()) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Toy2.png", "Toy3.png", "Toy7.png"}));
}

// One art value and what its pieces resolve to, in order.
struct ArtCase {
    const char* value;
    std::vector<std::string> files;  // per piece: the set's file, or "own:" + shape
};

// '+' separates pieces and '/' separates a piece's options. A name resolves to the code point of
// its file, so "tooth" becomes 1f9b7; a code point is kept as given, and an own shape needs no
// file.
TEST(ArtField, NamesCodePointsAndOwnShapesResolve) {
    const ArtCase cases[] = {
        {"tooth", {"1f9b7"}},
        {"1f6c1", {"1f6c1"}},
        {"1f3f3-fe0f", {"1f3f3-fe0f"}},
        {"bathtub+bubbles/10,0,40,40/t0.5/#ffffff", {"1f6c1", "1fae7"}},
        {"own:play/#ffffff/82,24,64,72+house", {"own:play", "1f3e0"}},
        {"own:poly/p0,0,10,0,5,8/#e53935+own:rect/0,0,4,4/flat", {"own:poly", "own:rect"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<ArtPiece> pieces;
        std::string why;
        ASSERT_TRUE(parseArtPieces(c.value, pieces, why)) << why;
        std::vector<std::string> files;
        // A piece has either a shape in own, stored without the prefix, or a file; an empty own
        // tells them apart.
        for (const auto& p : pieces) files.push_back(p.own.empty() ? p.file : "own:" + p.own);
        EXPECT_EQ(files, c.files);
    }
}

// Covers the options in two places: inside an art value, where each applies to one piece, and as
// separate fields of a png line, where the entry keeps the text as written.
TEST(ArtField, OptionsPlaceTurnFlipAndTintAPiece) {
    std::vector<ArtPiece> pieces;
    std::string why;
    ASSERT_TRUE(parseArtPieces("tooth/10,-20,30.5,40/r-45/fh/t0.25/a0.5/#ff0000/cut/st", pieces, why)) << why;
    ASSERT_EQ(pieces.size(), 1u);
    const ArtPiece& p = pieces[0];
    // area is a plain array of x, y, width and height; it is copied into a vector so that the four
    // numbers compare at once. A negative position is allowed.
    EXPECT_EQ(std::vector<double>(p.area, p.area + 4), (std::vector<double>{10, -20, 30.5, 40}));
    EXPECT_TRUE(p.hasRot && p.rot == -45);
    // A has flag records that the option was given, so rot or a flip can be told apart from its
    // default.
    EXPECT_TRUE(p.hasFlip && p.flipH && !p.flipV);
    EXPECT_TRUE(p.hasTint && p.tint == 0.25);
    EXPECT_EQ(p.alpha, 0.5);
    // Colour channels run from 0 to 1, so ff becomes 1.0 and 00 becomes 0.0.
    EXPECT_TRUE(p.hasColor && p.color.r == 1.0 && p.color.g == 0.0);
    EXPECT_TRUE(p.cut && p.stretch);
    // The same vector is used again, and back() takes the piece from this call.
    ASSERT_TRUE(parseArtPieces("own:poly/p10,40,50,40,30,-6/flat", pieces, why)) << why;
    const ArtPiece& poly = pieces.back();
    EXPECT_EQ(poly.points, (std::vector<double>{10, 40, 50, 40, 30, -6}));
    // The corners span x 10 to 50 and y -6 to 40, so the box is 10, -6 with a size of 40 x 46.
    EXPECT_EQ(std::vector<double>(poly.area, poly.area + 4), (std::vector<double>{10, -6, 40, 46}));  // its bounds
    EXPECT_TRUE(poly.flat);
    ParseError error;
    auto e = parse("png Frame%d.png [1-2] 190x170 shape=roundrect art=\"bathtub|bowl\" rot=10 flip=hv tint=0.3 "
                   "scene=clinic hit=pixels",
                   error);
    ASSERT_TRUE(e.has_value()) << error.reason;
    // The names parted by '|' stay together in the entry, although the line has two numbers to
    // share them between.
    EXPECT_EQ(e->field("art"), "bathtub|bowl");
    EXPECT_EQ(e->field("flip"), "hv");
    EXPECT_EQ(e->field("hit"), "pixels");
}

// A line without an asset returns nothing and leaves error.line at 0, which is how a caller tells
// it from a broken one. A "# Screen:" comment also stores its name in screen, and entries parsed
// later with that variable carry it, so the calls must follow the order of the lines.
TEST(ManifestLine, CommentsAndBlankLinesGiveNothing) {
    std::string screen;
    ParseError error;
    EXPECT_FALSE(parseLine("", 1, screen, error));
    EXPECT_FALSE(parseLine("   # just a note", 2, screen, error));
    EXPECT_FALSE(parseLine("# Screen: Teeth_Clean_View", 3, screen, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(screen, "Teeth_Clean_View");
    auto e = parseLine("png TCV_Bg.png 768x1024", 4, screen, error);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->screen, "Teeth_Clean_View");
}

// The reason is matched as a fragment, so the rest of the message can be reworded without touching
// the table.
struct BrokenLine {
    const char* text;
    const char* reason;  // a part of the reason
};

// Several cases differ by a single token to fix which complaint wins. "Cat%d.png 10x10" has a size
// where the range belongs and says a range was expected; with nothing after the name, the range is
// reported missing, not the size.
TEST(ManifestLine, BrokenLinesSayWhy) {
    const BrokenLine cases[] = {
        {"gif Cat.gif 10x10", "unknown kind"},
        {"png", "missing asset name"},
        {"png Cat.png", "missing size"},
        {"png Cat.png 10y10", "bad size"},
        {"png Cat.png 0x10", "bad size"},
        {"png Cat.png 5000x10", "bad size"},
        {"png Cat.jpg 10x10", "must end in .png"},
        {"png art/Cat.png 10x10", "folder"},
        {"png Cat%d.png 10x10", "expected a range"},
        {"png Cat%d.png", "range is missing"},
        {"png Cat.png [1-3] 10x10", "more ranges"},
        {"png Cat%d.png [3-1] 10x10", "bad range"},
        {"png Cat%d.png [1-x] 10x10", "bad range"},
        {"png %s_Cat.png 10x10", "only %d"},
        {"png Cat.png 10x10 shape=hexagon", "unknown shape"},
        {"png Cat.png 10x10 color=blue", "colour"},
        {"png Cat.png 10x10 alpha=2", "0 to 1"},
        {"png Cat.png 10x10 area=1,2,3", "x,y,w,h"},
        {"png Cat.png 10x10 cue=pop", "unknown field"},
        {"png Cat.png 10x10 label=a label=b", "given twice"},
        {"png Cat.png 10x10 label=\"open", "unterminated quote"},
        {"png Cat.png 10x10 stray", "expected key=value"},
        {"png Cat.png 10x10 art=unicorn", "unknown art name 'unicorn'"},
        {"png Cat.png 10x10 art=tooth+", "no art pieces"},
        {"png Cat.png 10x10 art=own:hexagon", "unknown own shape"},
        {"png Cat.png 10x10 art=tooth/1,2,3", "x,y,w,h"},
        {"png Cat.png 10x10 art=tooth/0,0,0,5", "with a size"},
        {"png Cat.png 10x10 art=tooth/r400", "degrees"},
        {"png Cat.png 10x10 art=tooth/t2", "tint from 0 to 1"},
        {"png Cat.png 10x10 art=tooth/#12345g", "colour"},
        {"png Cat.png 10x10 art=tooth/spin", "is unknown"},
        {"png Cat.png 10x10 art=own:poly", "own:poly needs its corners"},
        {"png Cat.png 10x10 art=own:poly/p1,2,3,4", "three or more corners"},
        {"png Cat.png 10x10 art=own:poly/p1,2,3,4,5", "three or more corners"},
        {"png Cat.png 10x10 art=own:poly/p1,2,x,4,5,6", "list of corners"},
        {"png Cat.png 10x10 art=own:poly/p0,0,9,0,5,5/0,0,9,9", "box is its corners"},
        {"png Cat.png 10x10 art=tooth/p0,0,9,0,5,5", "for own:poly only"},
        {"png Cat.png 10x10 art=tooth/flat", "flat is for own shapes"},
        {"png Cat.png 10x10 shape=poly", "unknown shape"},
        {"png Cat%d.png [1-2] 10x10 art=\"tooth|bowl|nothing\"", "unknown art name 'nothing'"},
        {"png Cat.png 10x10 rot=x", "degrees"},
        {"png Cat.png 10x10 flip=d", "h, v or hv"},
        {"png Cat.png 10x10 tint=-1", "0 to 1"},
        {"png Cat.png 10x10 scene=moon", "unknown scene"},
        {"png Cat.png 10x10 hit=box", "opaque pixels"},
        {"mp3 Meow.mp3", "need cue="},
        {"mp3 Meow.mp3 cue=sing", "unknown cue"},
        {"mp3 Meow.mp3 cue=voice", "say="},
        {"mp3 Meow.mp3 10x10 cue=pop", "take no size"},
        {"mp3 Meow.mp3 cue=pop dur=0", "seconds"},
        {"plist Fx.plist style=smoke", "unknown particle style"},
        {"plist Fx.plist emit=soon", "endless or seconds"},
        {"skeleton Dog.json", "atlas="},
        {"ttf arial.ttf", "source="},
        {"atlasplist Sheet.plist 64x64", "frames="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ParseError error;
        // A broken line must return nothing, carry the line number passed in by parse(), and name
        // its own fault; a different complaint fails the case too.
        EXPECT_FALSE(parse(c.text, error).has_value());
        EXPECT_EQ(error.line, 7);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << "reason: " << error.reason;
    }
}

TEST(ManifestText, StopsAtTheFirstBrokenLineWithItsNumber) {
    Manifest m;
    ParseError error;
    EXPECT_FALSE(parseManifest("# Screen: A\npng A.png 1x1\n\npng B.png\npng C.png 1x1\n", m, error));
    EXPECT_EQ(error.line, 4);
    EXPECT_NE(error.reason.find("missing size"), std::string::npos);
}

// Names are compared after expansion: Toy%d.png with [1-3] already produces Toy2.png, so the plain
// Toy2.png clashes although the two lines read differently. The error points to the second of
// them.
TEST(ManifestText, ANameListedTwiceIsAnError) {
    Manifest m;
    ParseError error;
    EXPECT_FALSE(parseManifest("png Toy%d.png [1-3] 1x1\npng Toy2.png 1x1\n", m, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.reason.find("'Toy2.png' is listed twice"), std::string::npos);
}

// Runs the parser over the real manifest, so a bad line there fails here with its number and
// reason.
TEST(ManifestText, TheGamesManifestParses) {
    Manifest m;
    ParseError error;
    ASSERT_TRUE(loadManifest(PC_ASSETGEN_MANIFEST, m, error)) << error.line << ": " << error.reason;
    EXPECT_FALSE(m.entries.empty());
    // An entry gets its screen from a "# Screen:" comment earlier in the file, so a new line
    // placed above the first such comment fails this check.
    for (const auto& e : m.entries) EXPECT_FALSE(e.screen.empty()) << e.name << " has no screen comment above it";
}

}  // namespace
}  // namespace pc::assetgen
