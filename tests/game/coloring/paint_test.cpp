// Painting on the canvas: strokes stay inside the picture and under the
// finger (banner or not), the eraser takes colour away, the painting sound
// is throttled, and every tool change saves the picture whole.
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
constexpr Vec2 kLoneRegion{398, 660};         // picture 7, region 1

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
    const Color4B background = screenPixel({60, 600});
    stroke({40, 600}, {300, 600});
    EXPECT_GT(paintAt({60, 600}).a, 0) << "painted, but outside the silhouette";
    EXPECT_TRUE(near(screenPixel({60, 600}), background));
    EXPECT_TRUE(orange(screenPixel({250, 600})));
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

TEST_F(PaintTest, TheEraserTakesPaintAndPictureAway) {
    startCanvas(7);
    h->tap(kLoneRegion.x, kLoneRegion.y);  // orange region
    chooseTool(3);
    stroke({200, 800}, {600, 800});
    const Color4B background = screenPixel({60, 800});
    chooseTool(4);
    // The base picture is copied into the paint, so the fill can be erased too.
    EXPECT_TRUE(near(paintAt(kLoneRegion), kOrange, 8));
    stroke({200, 800}, {600, 800});
    stroke({350, 660}, {450, 660});
    EXPECT_EQ(paintAt({400, 800}).a, 0);
    EXPECT_EQ(paintAt(kLoneRegion).a, 0);
    EXPECT_TRUE(near(screenPixel({400, 800}), background));
    EXPECT_TRUE(near(screenPixel(kLoneRegion), background));
}

TEST_F(PaintTest, AToolChangeSavesThePictureCutToItsShapeAndShowsItAsTheBase) {
    startCanvas(7);
    chooseColour(5);  // red
    h->tap(kLoneRegion.x, kLoneRegion.y);
    chooseTool(2);
    const Image click = load(dataFile("Picture_Click.png"));
    const Image cut = load(dataFile("Picture_Set_Use.png"));
    const Image set = load(dataFile("Picture_Set.png"));
    EXPECT_EQ(click.width, 768);
    EXPECT_EQ(click.height, 1024);
    EXPECT_EQ(cut.width, 600);
    EXPECT_EQ(cut.height, 640);
    EXPECT_EQ(set.width, 768);
    EXPECT_EQ(set.height, 1024);
    EXPECT_TRUE(near(at(click, 398, 660), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(cut, 398 - 111, 660 - 344), {255, 0, 0, 255}));
    // The window-sized picture is centred: (411, 664) sits at (384, 512).
    EXPECT_TRUE(near(at(set, 398 - 27, 660 - 152), {255, 0, 0, 255}));
    EXPECT_EQ(at(set, 20, 20).a, 0);          // outside the silhouette: clear
    EXPECT_EQ(at(click, 65, 896).a, 255);     // the photo still had the panel
    EXPECT_EQ(at(set, 65 - 27, 896 - 152).a, 0);
    EXPECT_TRUE(near(screenPixel(kLoneRegion), {255, 0, 0, 255}));  // now from the base
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST_F(PaintTest, ASaveThatFailsLeavesTheLastGoodPictureInPlace) {
    startCanvas(7);
    chooseTool(2);
    const std::string good = bytes(dataFile("Picture_Set.png"));
    ASSERT_FALSE(good.empty());
    std::filesystem::remove(dataFile("Picture_Click.png"));
    // Anything that stops the write: here the temporary name is taken.
    std::filesystem::create_directory(dataFile("Picture_Set.png.part"));
    chooseTool(1);
    EXPECT_TRUE(bytes(dataFile("Picture_Set.png")) == good) << "the good picture was replaced";
    EXPECT_TRUE(std::filesystem::exists(dataFile("Picture_Click.png")));
    EXPECT_EQ(v().Base_Picture->resourceName(), dataFile("Picture_Set.png"));
    EXPECT_EQ(v().Tool_Mode, 1);
    h->tap(kLoneRegion.x, kLoneRegion.y);
    EXPECT_EQ(v().Region_Image[1]->getColor(), pc::game::coloring::paletteColour(1));
}

}  // namespace
}  // namespace pc::test
