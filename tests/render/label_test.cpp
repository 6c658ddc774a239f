// Labels: text is drawn in its colour, sized by the font or by the
// dimensions, aligned inside them, updated by setString; a missing font
// leaves an empty label.
#include "engine/scene/label.h"
#include "engine/scene/render_target.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// The system's open font (fonts-dejavu-core); the game ships its own.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Bounding box of the inked pixels (alpha > 0) of a label drawn alone.
struct Ink {
    // The limits start inverted so that the first inked pixel sets all four. If nothing is inked,
    // maxX stays -1, which is what any() tests.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    Color4B sample;
    bool any() const { return maxX >= 0; }
};

// Draws the label into a transparent target of its own content size. Anchor and position are set
// to the origin so that label and target coincide, which makes ink coordinates positions inside
// the label's box. The caller's label keeps these changes.
Ink inkOf(Label* label) {
    Size s = label->getContentSize();
    Ptr<RenderTarget> rt = RenderTarget::create(static_cast<int>(s.width), static_cast<int>(s.height));
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(label);
    rt->end();
    Image img = rt->readImage();
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.pixel(x, y);
            if (p[3] == 0) continue;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            // Glyph edges are only partly covered, so the colour is taken from fully opaque
            // pixels; the last one scanned wins.
            if (p[3] == 255) ink.sample = {p[0], p[1], p[2], p[3]};
        }
    return ink;
}

TEST_F(GLTest, LabelDrawsItsTextInItsColourAndGrowsWithIt) {
    show({});
    Ptr<Label> l = Label::createWithTTF("Hi", kFont, 40);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->typeName(), "Label");
    l->setTextColor({255, 0, 0, 255});
    Size small = l->getContentSize();
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 30);
    Ink ink = inkOf(l.get());
    ASSERT_TRUE(ink.any());
    EXPECT_TRUE(colorNear(ink.sample, {255, 0, 0, 255}, 0));
    // The content size must follow the new text at once, with no frame drawn in between.
    l->setString("Hi there");
    EXPECT_GT(l->getContentSize().width, small.width);
    EXPECT_EQ(l->getString(), "Hi there");
}

TEST_F(GLTest, LabelAlignsItsTextInsideItsDimensions) {
    show({});
    struct Case {
        TextHAlign h;
        TextVAlign v;
        bool nearLeft, nearRight, nearTop, nearBottom;
    };
    const Case cases[] = {{TextHAlign::Left, TextVAlign::Top, true, false, true, false},
                          {TextHAlign::Right, TextVAlign::Bottom, false, true, false, true},
                          {TextHAlign::Center, TextVAlign::Center, false, false, false, false}};
    // The box is 300 x 200 and "near" means within 20 pixels of a side, hence the limits 20, 280
    // and 180. Centred text must stay clear of all four margins.
    for (const Case& c : cases) {
        Ptr<Label> l = Label::createWithTTF("ab", kFont, 20, Size(300, 200), c.h, c.v);
        EXPECT_EQ(l->getContentSize(), Size(300, 200));
        Ink ink = inkOf(l.get());
        ASSERT_TRUE(ink.any());
        EXPECT_EQ(ink.minX < 20, c.nearLeft);
        EXPECT_EQ(ink.maxX > 280, c.nearRight);
        EXPECT_EQ(ink.minY < 20, c.nearTop);  // image rows from the top
        EXPECT_EQ(ink.maxY > 180, c.nearBottom);
    }
}

TEST_F(GLTest, LabelWrapsAtTheDimensionWidth) {
    Ptr<Label> one = Label::createWithTTF("word word word word", kFont, 20);
    // A height of 0 leaves the height open: the label keeps its width of 80 and grows downwards as
    // words wrap.
    Ptr<Label> wrapped = Label::createWithTTF("word word word word", kFont, 20, Size(80, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 80);
    EXPECT_GT(wrapped->getContentSize().height, one->getContentSize().height * 2);
}

TEST_F(GLTest, MissingFontIsLoggedOnceAndGivesAnEmptyLabel) {
    // Drops anything logged during SetUp, so the count at the end covers these two labels only.
    logLines.clear();
    Ptr<Label> a = Label::createWithTTF("x", "nofont.ttf", 20);
    // The same missing font again: the second label must not add a second log line. It keeps the
    // 50 x 10 it was given, while the first, without dimensions, has size zero.
    Ptr<Label> b = Label::createWithTTF("y", "nofont.ttf", 20, Size(50, 10));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(b->getContentSize(), Size(50, 10));
    EXPECT_FALSE(a->hasPicture());
    EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace
}  // namespace pc::test
