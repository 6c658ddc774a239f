// The eight drawings as the canvas lays them out: every region picture,
// placed where the canvas places it, lies on the card inside its frame; its
// soft edge runs under the line art, so each region is a closed part of the
// drawing ringed by its lines; no two regions share what shows of them; and
// each leaves a finger room to tap it.
#include <gtest/gtest.h>

#include "activities/coloring/color_tables.h"
#include "engine/core/files.h"
#include "engine/render/image.h"

namespace pc::test {
namespace {

using pc::game::coloring::kPictures;
using pc::game::coloring::regionCount;
using pc::game::coloring::regionPosition;

// The card's frame in design units: 600 x 640 around (411, 664).
constexpr int kLeft = 111, kTop = 984, kWidth = 600, kHeight = 640;
// Nothing of the drawing comes this close to the card's rim.
constexpr int kRim = 6;

Image picture(const std::string& name) {
    Image img;
    std::string reason;
    EXPECT_TRUE(loadImagePremultiplied(std::string(PC_TEST_ASSETS) + "/" + name, img, reason)) << name << ": " << reason;
    return img;
}

uint8_t alpha(const Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    return img.pixel(x, y)[3];
}

// On the card's white paper (not its rim, not past its rounded corners),
// with room to spare all round.
bool onPaper(const Image& card, int x, int y) {
    for (int dy = -kRim; dy <= kRim; dy += kRim)
        for (int dx = -kRim; dx <= kRim; dx += kRim) {
            if (alpha(card, x + dx, y + dy) < 255) return false;
            const uint8_t* p = card.pixel(x + dx, y + dy);
            if (p[0] < 250 || p[1] < 250 || p[2] < 250) return false;
        }
    return true;
}

TEST(ColouringPictures, EachRegionIsAClosedPartOfItsDrawingInsideTheCard) {
    for (int p = 1; p <= kPictures; ++p) {
        SCOPED_TRACE("picture " + std::to_string(p));
        const Image lines = picture("CV_Outline_" + std::to_string(p) + ".png");
        const Image card = picture("CV_Outline_White_" + std::to_string(p) + ".png");
        ASSERT_EQ(card.width, kWidth);
        ASSERT_EQ(lines.width, kWidth);
        ASSERT_EQ(lines.height, kHeight);
        std::vector<int> owner(static_cast<size_t>(kWidth) * kHeight, 0);
        for (int r = 1; r <= regionCount(p); ++r) {
            const Image region = picture("CV_Image_" + std::to_string(p) + "_" + std::to_string(r) + ".png");
            ASSERT_FALSE(region.empty()) << "region " << r;
            // Even sizes: the picture's pixels fall on the card's pixels.
            EXPECT_EQ(region.width % 2, 0) << "region " << r;
            EXPECT_EQ(region.height % 2, 0) << "region " << r;
            const Vec2 at = regionPosition(p, r);
            const int x0 = static_cast<int>(at.x) - region.width / 2 - kLeft;
            const int y0 = kTop - (static_cast<int>(at.y) + region.height / 2);
            int outside = 0, unringed = 0, shared = 0, showing = 0;
            for (int y = 0; y < region.height; ++y)
                for (int x = 0; x < region.width; ++x) {
                    const uint8_t a = alpha(region, x, y);
                    if (!a) continue;
                    const int cx = x0 + x, cy = y0 + y;
                    if (!onPaper(card, cx, cy)) {
                        ++outside;
                        continue;
                    }
                    const bool underLine = alpha(lines, cx, cy) >= 128;
                    if (a < 255 && !underLine) ++unringed;
                    if (a == 255 && !underLine) {
                        ++showing;
                        int& o = owner[static_cast<size_t>(cy) * kWidth + cx];
                        if (o) ++shared;
                        o = r;
                    }
                }
            EXPECT_EQ(outside, 0) << "region " << r << " reaches past the card's paper";
            EXPECT_EQ(unringed, 0) << "region " << r << " has an edge no line covers";
            EXPECT_EQ(shared, 0) << "region " << r << " shows where another does";
            EXPECT_GE(showing, 150) << "region " << r << " is too small to tap";
        }
    }
}

}  // namespace
}  // namespace pc::test
