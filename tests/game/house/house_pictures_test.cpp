// The pictures and the places the house puts them agree: each carried tool's
// working point lies on the part its picture draws there; at its drill spot
// the drill's tip is on the hole, at the brush's painting point its bristles
// are on the front wall; and the slider's strip shows the colour the walls
// take.
#include <cmath>

#include "activities/house/sprite_with_hue.h"
#include "app/globals.h"
#include "common/child_reach.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "engine/ui/slider.h"
#include "tests/game/house/house_fixture.h"

namespace pc::test {
namespace {

using game::pictureToSpace;

Image picture(const std::string& file) {
    Image img;
    std::string why;
    EXPECT_TRUE(loadImagePremultiplied(Files::fullPath(file), img, why)) << file << ": " << why;
    return img;
}

// A pixel by picture coordinates with the origin bottom-left.
Color4B at(const Image& img, Vec2 p) {
    const int x = static_cast<int>(p.x), y = img.height - 1 - static_cast<int>(p.y);
    const uint8_t* px = img.pixel(x, y);
    return {px[0], px[1], px[2], px[3]};
}

bool grey(Color4B c) { return c.a == 255 && std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30 && c.b > c.r; }
bool purple(Color4B c) { return c.a == 255 && c.r > c.g + 40 && c.b > c.g + 40; }

Ptr<Sprite> placed(const char* file, Vec2 anchor, Vec2 at) {
    Ptr<Sprite> s = Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    return s;
}

TEST_F(HouseTest, EachToolsWorkingPointIsOnThePartItsPictureDrawsThere) {
    struct Case {
        const char* file;
        Vec2 point;
        bool (*looks)(Color4B);
    };
    const Case cases[] = {
        {"HM_Drill_Tool_Use_1.png", House_Making::kDrillBit, grey},  // the bit
        {"HM_Drill_Tool_Use_2.png", House_Making::kDrillBit, grey},
        {"HM_Nail_Thumb.png", House_Making::kNailPoint, grey},       // the point
        {"HM_Hammer_Use.png", House_Making::kHammerFace, grey},      // the head
        {"HM_Paint_Brush.png", House_Making::kBristles, purple},     // the bristles
    };
    for (const Case& c : cases) {
        const Color4B got = at(picture(c.file), c.point);
        EXPECT_TRUE(c.looks(got)) << c.file << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                  << int(got.a);
    }
}

TEST_F(HouseTest, WhereTheDrillAndTheBrushWorkTheirWorkingPartsAreOnWhatTheyWorkOn) {
    // (The hammer's face on the nail's head: house_tools_test.)
    for (int i = 0; i < 6; ++i) {
        auto drill = placed("HM_Drill_Tool_Use_1.png", {0.5f, 0.5f}, House_Making::kDrillSpot[i]);
        EXPECT_LT(pictureToSpace(nullptr, drill.get(), House_Making::kDrillBit).distance(House_Making::kHole[i]), 3)
            << i;
    }
    // The brush strokes about its painting point, turned over half-way.
    const Rect front(House_Making::kWallOutline[5] - Vec2(114, 80), Size(228, 160));
    auto brush = placed("HM_Paint_Brush.png", {1.0f, 0}, Vec2(310, 430));
    EXPECT_TRUE(front.containsPoint(pictureToSpace(nullptr, brush.get(), House_Making::kBristles)));
    brush->setScaleX(-1);
    EXPECT_TRUE(front.containsPoint(pictureToSpace(nullptr, brush.get(), House_Making::kBristles)));
}

// The thumb set where the strip shows a colour between green and blue turns
// the walls that colour. (The strip was first a rainbow of its own: the thumb
// there turned the walls purple.)
TEST_F(HouseTest, TheSliderTurnsTheWallsTheColourItsStripShowsAtTheThumb) {
    start();
    playUntil(33);
    const Image strip = picture("huePickerBackground.png");
    const int row = strip.height / 2;
    int column = 0, best = -1000;
    for (int x = 0; x < strip.width; ++x) {
        const uint8_t* px = strip.pixel(x, row);
        const int cyan = std::min(px[1], px[2]) - px[0];
        if (px[3] == 255 && cyan > best) best = cyan, column = x;
    }
    const uint8_t* shown = strip.pixel(column, row);
    ASSERT_GT(best, 40) << "no colour between green and blue on the strip";
    press(v().Hue_Slider->convertToWorldSpace(Vec2(column + 0.5f, static_cast<float>(row))));
    letGo();
    const float hue = v().Coloured_Wall[5]->getHue();
    EXPECT_FLOAT_EQ(hue, hair_value);
    // The front wall's own colour (a plank right of the door, between two
    // grooves), turned as the hue sprite turns it.
    const Image wall = picture("HM_Home_Wood_5.png");
    const uint8_t* wood = wall.pixel(208, 96);
    ASSERT_EQ(wood[3], 255);
    Mat3f m;
    hueMatrix(m, hue);
    const float r = wood[0], g = wood[1], b = wood[2];
    const float turned[3] = {m[0] * r + m[3] * g + m[6] * b, m[1] * r + m[4] * g + m[7] * b,
                             m[2] * r + m[5] * g + m[8] * b};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(turned[k], shown[k], 10) << "channel " << k;
}

}  // namespace
}  // namespace pc::test
