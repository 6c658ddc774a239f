// Painting on the canvas: strokes stay inside the picture and under the
// finger (banner or not), the eraser takes colour away down to the paper's
// white, the painting sound is throttled, every tool change saves the
// picture whole, and a save that fails changes nothing on screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "activities/coloring/color_tables.h"
#include "app/globals.h"
#include "engine/render/image.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/game/coloring/coloring_fixture.h"

namespace pc::test {
namespace {

using PaintTest = ColoringTest;

constexpr Color4B kOrange{255, 127, 0, 255};  // palette 1
constexpr Color4B kRed{255, 0, 0, 255};       // palette 5
constexpr Color4B kPaper{255, 255, 255, 255};

Image load(const std::string& path) {
    Image img;
    std::string reason;
    EXPECT_TRUE(loadImagePremultiplied(path, img, reason)) << path << ": " << reason;
    return img;
}

Color4B at(const Image& img, int x, int yFromBottom) {
    const uint8_t* p = img.rgba.data() + (static_cast<size_t>(img.height - 1 - yFromBottom) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Palette 1's hue at any strength (the brush dab has a darker rim).
::testing::AssertionResult orange(Color4B c) {
    if (c.r > 100 && c.b < 12 && std::abs(c.g * 255 - c.r * 127) < 4 * 255) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not orange: " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
}

int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

TEST_F(PaintTest, StrokesShowOnlyInsideThePicture) {
    startCanvas(1);
    chooseTool(3);
    ASSERT_FALSE(onLine({200, 500}));
    const Color4B background = screenPixel({60, 500});
    stroke({40, 500}, {300, 500});
    EXPECT_TRUE(near(screenPixel({60, 500}), background));
    EXPECT_TRUE(orange(screenPixel({200, 500})));
}

TEST_F(PaintTest, PaintLandsUnderTheFingerWithTheBannerShownAndHidden) {
    for (int banner : {0, 100}) {
        pc::game::resetGlobals();
        Device_Resosultion_Height = 768;
        startCanvas(1);
        setBanner(banner);
        ASSERT_LT(v().getScaleY(), banner ? 0.9f : 1.01f);
        chooseTool(2);
        stroke({300, 700}, {500, 700});
        EXPECT_TRUE(orange(screenPixel({400, 700}))) << "banner " << banner;
        EXPECT_GT(paintAt({400, 700}).a, 0) << "banner " << banner;
        EXPECT_EQ(paintAt({400, 660}).a, 0) << "banner " << banner;
    }
}

TEST_F(PaintTest, AMoveOfOneUnitOrLessPaintsNothing) {
    startCanvas(1);
    chooseTool(2);
    h->press(400, 700);
    h->move(401, 700);
    EXPECT_EQ(paintAt({400, 700}).a, 0);
    h->move(404, 700);
    EXPECT_GT(paintAt({402, 700}).a, 0);
    h->release(404, 700);
}

TEST_F(PaintTest, ThePaintingSoundRepeatsAtMostEveryOneAndAHalfSecondsAndTheEraserIsSilent) {
    startCanvas(1);
    chooseTool(2);
    h->advance(1.6);  // the tool change's lock on the background is over
    const double t0 = h->time();
    stroke({200, 500}, {600, 800}, 180);  // 3 s
    EXPECT_EQ(count(effectsSince(t0), "cream apply.mp3"), 2);
    chooseTool(4);
    h->advance(1.6);
    const double t1 = h->time();
    stroke({200, 500}, {600, 800}, 180);
    EXPECT_EQ(count(effectsSince(t1), "cream apply.mp3"), 0);
}

// What the eraser uncovers is the paper: white on screen, and white in the
// picture the next tool change makes of it (no trace of the room behind).
TEST_F(PaintTest, TheEraserTakesPaintAndPictureAwayDownToWhitePaper) {
    startCanvas(7);
    const Vec2 filled = inside(v().Region_Image[1]);
    const Vec2 blank{250, 800}, crossed{600, 800};
    ASSERT_FALSE(onLine(blank));
    ASSERT_FALSE(onLine(crossed));
    h->tap(filled.x, filled.y);  // orange region
    chooseTool(3);
    stroke({200, 800}, {650, 800});
    ASSERT_TRUE(orange(screenPixel(crossed)));
    chooseTool(4);
    // The base picture is copied into the paint, so the fill can be erased too.
    EXPECT_TRUE(near(paintAt(filled), kOrange, 8));
    stroke({200, 800}, {650, 800});
    stroke({filled.x - 60, filled.y}, {filled.x + 60, filled.y});
    for (Vec2 p : {blank, crossed, filled}) {
        EXPECT_EQ(paintAt(p).a, 0) << p.x << ", " << p.y;
        EXPECT_TRUE(near(screenPixel(p), kPaper, 0)) << "erased at " << p.x << ", " << p.y;
    }
    // Baked by the next tool change: still white, on screen and in the picture.
    chooseTool(2);
    waitForFiles();
    const Image cut = load(dataFile("Picture_Set_Use.png"));
    for (Vec2 p : {blank, crossed, filled}) {
        EXPECT_TRUE(near(screenPixel(p), kPaper, 0)) << "after the tool change at " << p.x << ", " << p.y;
        EXPECT_TRUE(near(at(cut, static_cast<int>(p.x) - 111, static_cast<int>(p.y) - 344), kPaper, 0))
            << "in the picture at " << p.x << ", " << p.y;
    }
}

TEST_F(PaintTest, AToolChangeSavesThePictureCutToItsShapeAndShowsItAsTheBase) {
    startCanvas(7);
    const Vec2 p = inside(v().Region_Image[1]);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    chooseColour(5);  // red
    h->tap(p.x, p.y);
    chooseTool(2);
    waitForFiles();
    const Image click = load(dataFile("Picture_Click.png"));
    const Image cut = load(dataFile("Picture_Set_Use.png"));
    const Image set = load(dataFile("Picture_Set.png"));
    const Image painting = load(dataFile("Painting_7.png"));
    EXPECT_EQ(click.width, 768);
    EXPECT_EQ(click.height, 1024);
    EXPECT_EQ(cut.width, 600);
    EXPECT_EQ(cut.height, 640);
    EXPECT_EQ(set.width, 768);
    EXPECT_EQ(set.height, 1024);
    EXPECT_TRUE(near(at(click, x, y), kRed));
    EXPECT_TRUE(near(at(cut, x - 111, y - 344), kRed));
    // The window-sized picture is centred: (411, 664) sits at (384, 512).
    EXPECT_TRUE(near(at(set, x - 27, y - 152), kRed));
    EXPECT_EQ(at(set, 20, 20).a, 0);          // outside the card: clear
    EXPECT_EQ(at(click, 65, 896).a, 255);     // the photo still had the panel
    EXPECT_EQ(at(set, 65 - 27, 896 - 152).a, 0);
    EXPECT_TRUE(painting.rgba == cut.rgba) << "the kept painting is the cut picture";
    EXPECT_TRUE(near(screenPixel(p), kRed));  // now from the base
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

// The canvas shows what it has just rendered, whatever the disk does: with
// every file of the tool change unwritable, the fresh fill stays, whether an
// older picture's snapshot lies on the disk or none does, and each failed
// file is one warning.
TEST_F(PaintTest, AFailedSaveKeepsTheFreshFillOnScreen) {
    for (bool olderOnDisk : {true, false}) {
        SCOPED_TRACE(olderOnDisk ? "another picture's snapshot on the disk" : "no snapshot on the disk");
        pc::game::resetGlobals();
        waitForFiles();  // nothing of the last round is still being written
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (olderOnDisk) {
            startCanvas(1);
            const Vec2 p = inside(v().Region_Image[1]);
            h->tap(p.x, p.y);
            chooseTool(2);
            waitForFiles();
        }
        const std::string older = bytes(dataFile("Picture_Set.png"));
        for (const char* f : {"Picture_Click.png", "Picture_Set_Use.png", "Picture_Set.png", "Painting_7.png"})
            std::filesystem::create_directory(dataFile(std::string(f) + ".part"));
        startCanvas(7);
        const Vec2 p = inside(v().Region_Image[1]);
        chooseColour(5);
        h->tap(p.x, p.y);
        waitForFiles();
        auto failedWrites = [this] {
            size_t n = 0;
            for (const std::string& w : warningLines()) n += w.find("cannot write") != std::string::npos;
            return n;
        };
        const size_t warned = failedWrites();
        chooseTool(2);
        h->advance(0.5);
        waitForFiles();
        EXPECT_TRUE(near(screenPixel(p), kRed)) << "the fresh fill went";
        EXPECT_EQ(v().Region_Image[1]->getLocalZOrder(), -1);  // behind: the red is the base's
        EXPECT_TRUE(bytes(dataFile("Picture_Set.png")) == older) << "a file was replaced";
        EXPECT_EQ(failedWrites() - warned, 4u);
        chooseTool(1);
        const Vec2 q = inside(v().Region_Image[2]);
        h->tap(q.x, q.y);
        EXPECT_EQ(v().Region_Image[2]->getColor(), pc::game::coloring::paletteColour(5));
        for (const char* f : {"Picture_Click.png", "Picture_Set_Use.png", "Picture_Set.png", "Painting_7.png"})
            std::filesystem::remove(dataFile(std::string(f) + ".part"));
    }
}

}  // namespace
}  // namespace pc::test
