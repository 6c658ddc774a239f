// The child's painting of each picture is kept: half a second after the
// last fill or stroke, at every tool change and on leaving it is saved, a
// file a picture; opening the picture again, or starting the game again,
// shows it as it was left, and so does the chooser. A painting file that is
// damaged is set aside with one warning and the picture opens blank.
#include <filesystem>
#include <fstream>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/painting_store.h"
#include "app/globals.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "tests/game/coloring/coloring_fixture.h"

namespace pc::test {
namespace {

using KeptPaintingTest = ColoringTest;
using pc::game::coloring::paletteColour;

constexpr Color4B kRed{255, 0, 0, 255};   // palette 5
constexpr Color4B kBlue{0, 0, 255, 255};  // palette 15

Image decoded(const std::string& path) {
    Image img;
    std::string reason;
    EXPECT_TRUE(loadImagePremultiplied(path, img, reason)) << path << ": " << reason;
    return img;
}

// The painting's pixel under design point p (the card's corner is at
// (111, 344), its top row first).
Color4B paintedAt(const Image& painting, Vec2 p) {
    const int x = static_cast<int>(p.x) - 111, y = 984 - static_cast<int>(p.y) - 1;
    const uint8_t* px = painting.pixel(x, y);
    return {px[0], px[1], px[2], px[3]};
}

size_t warningsAbout(ColoringTest& t, const std::string& what) {
    size_t n = 0;
    for (const std::string& w : t.warningLines())
        if (w.find(what) != std::string::npos) ++n;
    return n;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Painted : public KeptPaintingTest {
protected:
    // Fills region 1 of `picture` in palette `colour`; where it is.
    Vec2 fillOne(int picture, int colour) {
        startCanvas(picture);
        chooseColour(colour);
        const Vec2 p = inside(v().Region_Image[1]);
        h->tap(p.x, p.y);
        return p;
    }
    bool blank() const { return canvas->Base_Picture->resourceName().rfind("CV_Outline_With_White_", 0) == 0; }
};

TEST_F(Painted, AFillIsKeptHalfASecondLaterWithNoToolChange) {
    const Vec2 p = fillOne(2, 5);
    h->advance(0.3);
    waitForFiles();
    EXPECT_FALSE(std::filesystem::exists(dataFile("Painting_2.png"))) << "saved before the child is done";
    h->advance(0.3);
    waitForFiles();
    ASSERT_TRUE(std::filesystem::exists(dataFile("Painting_2.png")));
    const Image painting = decoded(dataFile("Painting_2.png"));
    EXPECT_EQ(painting.width, 600);
    EXPECT_EQ(painting.height, 640);
    EXPECT_TRUE(near(paintedAt(painting, p), kRed));
    // The snapshot files belong to tool changes only.
    EXPECT_FALSE(std::filesystem::exists(dataFile("Picture_Set.png")));
}

TEST_F(Painted, LeavingAndComingBackShowsThePictureAsLeftAndTheChooserShowsIt) {
    const Vec2 p = fillOne(3, 5);
    chooseTool(3);
    stroke({150, 500}, {650, 500});  // a stroke after the tool change, not yet saved
    startChooser();                   // leaving saves it
    waitForFiles();
    Sprite* painted = static_cast<Sprite*>(chooser->Level_Picture[3]->getChildByName("Painting"));
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->resourceName(), dataFile("Painting_3.png"));
    EXPECT_NE(chooser->Level_Picture[3]->getChildByName("Painting_Lines"), nullptr);
    EXPECT_EQ(chooser->Level_Picture[1]->getChildByName("Painting"), nullptr) << "picture 1 was never painted";
    const Image painting = decoded(dataFile("Painting_3.png"));
    EXPECT_TRUE(near(paintedAt(painting, p), kRed));
    EXPECT_GT(paintedAt(painting, {400, 500}).r, 200) << "the stroke after the tool change was not kept";

    startCanvas(3);
    EXPECT_EQ(v().Base_Picture->resourceName(), dataFile("Painting_3.png"));
    EXPECT_TRUE(near(screenPixel(p), kRed));
    for (int k = 1; k <= v().Regions; ++k) EXPECT_EQ(v().Region_Image[static_cast<size_t>(k)]->getLocalZOrder(), -1);
    // The fill still works on a kept painting: the region comes forward.
    chooseColour(15);
    h->tap(p.x, p.y);
    EXPECT_TRUE(near(screenPixel(p), kBlue));
    startCanvas(1);
    EXPECT_TRUE(blank());
}

TEST_F(Painted, EachPictureKeepsItsOwnPaintingAcrossARelaunch) {
    const Vec2 two = fillOne(2, 5);
    chooseTool(2);  // saved with the tool change
    const Vec2 five = fillOne(5, 15);
    relaunch();
    startChooser();
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(chooser->Level_Picture[static_cast<size_t>(k)]->getChildByName("Painting") != nullptr, k == 2 || k == 5)
            << "picture " << k;
    startCanvas(2);
    EXPECT_TRUE(near(screenPixel(two), kRed));
    startCanvas(5);
    EXPECT_TRUE(near(screenPixel(five), kBlue));
    // The eraser is how a child starts over, and that is kept too.
    chooseTool(4);
    for (float dy : {-8.f, 0.f, 8.f}) stroke({five.x - 80, five.y + dy}, {five.x + 80, five.y + dy});
    chooseTool(1);
    relaunch();
    startCanvas(5);
    EXPECT_TRUE(near(screenPixel(five), {255, 255, 255, 255}));
}

TEST_F(Painted, ADamagedPaintingIsSetAsideAndThePictureOpensBlank) {
    // A real painting to damage.
    fillOne(4, 5);
    chooseTool(2);
    waitForFiles();
    const std::string good = bytesOf(dataFile("Painting_4.png"));
    ASSERT_GT(good.size(), 100u);
    Image small;
    small.width = small.height = 10;
    small.rgba.assign(400, 255);
    std::string smallPng, reason;
    ASSERT_TRUE(encodeImagePng(small, smallPng, reason));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"not a picture", "hello, this is not a PNG"},
                          {"cut off half way", good.substr(0, good.size() / 2)},
                          {"another size", smallPng},
                          {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dataFile("Painting_4.png.damaged"));
        relaunch();
        { std::ofstream(dataFile("Painting_4.png"), std::ios::binary) << c.bytes; }
        const size_t warned = warningsAbout(*this, "Painting_4.png");
        startCanvas(4);
        EXPECT_TRUE(blank());
        EXPECT_FALSE(std::filesystem::exists(dataFile("Painting_4.png")));
        EXPECT_EQ(bytesOf(dataFile("Painting_4.png.damaged")), c.bytes);
        EXPECT_EQ(warningsAbout(*this, "Painting_4.png") - warned, 1u);
        // Painting it again makes a good file.
        const Vec2 p = inside(v().Region_Image[1]);
        h->tap(p.x, p.y);
        h->advance(0.6);
        waitForFiles();
        EXPECT_EQ(decoded(dataFile("Painting_4.png")).width, 600);
    }
    // The chooser meets a damaged file the same way.
    relaunch();
    { std::ofstream(dataFile("Painting_6.png"), std::ios::binary) << "broken"; }
    startChooser();
    EXPECT_EQ(chooser->Level_Picture[6]->getChildByName("Painting"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dataFile("Painting_6.png.damaged")));
}

}  // namespace
}  // namespace pc::test
