// Drawings to colour: the raster steps (connected pieces, distances, the
// cheapest assignment) against brute force, and a small drawing of the
// generator's own shapes cut into its regions: each region picture centred
// on its centre and ringed by the line art, crumbs joined to a neighbour,
// and a clear reason when the parts and the centres do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include <cairo.h>

#include "tools/assetgen/drawing.h"
#include "tools/assetgen/generator.h"
#include "tools/assetgen/region_cut.h"

namespace pc::assetgen {
namespace {

// Rows run from the top, so m.at(x, y) reads rows[y][x]; '.' becomes id 0, no part, and a digit
// its own value, so "11.22" gives 1, 1, 0, 2, 2. The width comes from the first row, which means
// there must be at least one row and the rest must be as long.
PartMap mapOf(const std::vector<std::string>& rows) {
    PartMap m;
    m.height = static_cast<int>(rows.size());
    m.width = static_cast<int>(rows[0].size());
    for (const std::string& r : rows)
        for (char c : r) m.id.push_back(c == '.' ? 0 : c - '0');
    return m;
}

// The grid has two ids but four pieces. The 2 at (4, 2) meets the upper 2s at a corner alone, so
// it stands apart. The result maps each new id back to the old one: {0, 1, 2, 1, 2} says that new
// pieces 3 and 4 were once 1 and 2, and entry 0 is the background.
TEST(RegionCut, EqualIdsApartBecomePiecesOfTheirOwn) {
    PartMap m = mapOf({"11.22",
                       "1..2.",
                       "..1.2",
                       "111.."});
    std::vector<int32_t> from;
    EXPECT_EQ(splitConnected(m, from), 4);
    EXPECT_EQ(from, (std::vector<int32_t>{0, 1, 2, 1, 2}));
    EXPECT_EQ(m.at(0, 0), m.at(0, 1));   // the top left 1s are one piece
    EXPECT_NE(m.at(0, 0), m.at(0, 3));   // the bottom ones another (corners do not join)
    EXPECT_EQ(m.at(2, 2), m.at(0, 3));
    EXPECT_NE(m.at(3, 0), m.at(4, 2));
    EXPECT_EQ(m.at(2, 0), 0);
    // Id 0 counts as a neighbour here, so a piece next to empty cells has a border keyed with 0
    // first.
    const auto borders = sharedBorders(m);
    EXPECT_EQ(borders.count({0, m.at(0, 0)}), 1u);
}

// The fixed random seed repeats the same layout in each run. Distances stay squared: whole numbers
// of at most 36*36 + 22*22 = 1780, which a float holds exactly.
TEST(RegionCut, DistancesAreTheNearestSeedsExactly) {
    std::mt19937 random(7);
    const int w = 37, h = 23;
    std::vector<uint8_t> seeds(w * h, 0);
    // Two draws may mark the same cell, which does no harm: one marked cell is enough for the
    // search below to find a finite distance.
    for (int i = 0; i < 12; ++i) seeds[random() % seeds.size()] = 1;
    const std::vector<float> d = squaredDistance(seeds, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 1e30f;
            // Cell i is at column i % w and row i / w; with w = 37, cell 40 is column 3 of row 1.
            for (int i = 0; i < w * h; ++i)
                if (seeds[i]) best = std::min(best, static_cast<float>((x - i % w) * (x - i % w) + (y - i / w) * (y - i / w)));
            ASSERT_FLOAT_EQ(d[y * w + x], best) << x << ", " << y;
        }
    // With no seed at all there is no nearest one, and the distance is infinity rather than some
    // large number.
    EXPECT_TRUE(std::isinf(squaredDistance(std::vector<uint8_t>(6, 0), 3, 2)[4]));
}

// Rows are matched to columns, and result[r] is the column given to row r. Trying all orders is
// affordable for these sizes: n = 6 has 720.
TEST(RegionCut, TheAssignmentIsTheCheapestThereIs) {
    std::mt19937 random(3);
    for (int n : {1, 2, 4, 6}) {
        std::vector<std::vector<double>> cost(n, std::vector<double>(n));
        for (auto& row : cost)
            for (double& c : row) c = random() % 100;
        // For n = 1 this is the sole place, so it must be taken and both sums are 1e12. For larger
        // n the other costs are at most 99 each, so the cheapest choice avoids it.
        cost[0][0] = 1e12;  // a place that cannot be taken
        const std::vector<int> given = cheapestAssignment(cost);
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        double best = 1e30;
        // next_permutation returns false once it wraps round to sorted order, so starting from 0,
        // 1, 2... visits every order once.
        do {
            double sum = 0;
            for (int r = 0; r < n; ++r) sum += cost[r][order[r]];
            best = std::min(best, sum);
        } while (std::next_permutation(order.begin(), order.end()));
        double sum = 0;
        for (int r = 0; r < n; ++r) sum += cost[r][given[r]];
        EXPECT_DOUBLE_EQ(sum, best) << n;
        // An equal sum alone would not prove a valid answer, since a column used twice could add
        // up to the same total. Sorted, the columns must read 0 to n - 1.
        std::vector<int> sorted = given;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[i], i) << "one place each";
    }
}

// A 200 x 160 drawing at (300, 500): a big square, a disc on it, a disc on
// its own, and a dot on the square too small for a finger; three centres.
const char* kDrawing =
    "png Lines.png 200x160 at=300,500 centres=\"250,520 350,480 330,520\" "
    "drawing=\"own:roundrect/10,10,100,140/#ff0000+own:ellipse/80,40,70,70/#00ff00+"
    "own:ellipse/150,100,44,44/#0000ff+own:ellipse/40,60,8,8/#ffff00\"\n"
    "png Region_%d.png [1-3] 400x320 region-of=Lines.png\n"
    "png Example.png 100x80 coloured-of=Lines.png\n";

// Only the alpha channel is kept, row by row. Reading outside the picture gives 0, the same as a
// clear pixel, so callers need no bounds check.
struct Made {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const { return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : alpha[y * width + x]; }
};

// Cairo pulls the bytes through a callback that advances a position in the string. An empty
// string, which build() returns on failure, fails at the first read; cairo then hands back an
// error surface of width 0, and the callers' width checks print the reason.
Made decode(const std::string& png) {
    struct Reader {
        const std::string& bytes;
        size_t at = 0;
    } reader{png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
            std::copy(r->bytes.begin() + r->at, r->bytes.begin() + r->at + length, data);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    Made m;
    m.width = cairo_image_surface_get_width(s);
    m.height = cairo_image_surface_get_height(s);
    // Rows are stepped by the stride in bytes, as cairo may pad them. A pixel is a 32-bit value
    // with alpha in its top eight bits, hence the shift by 24.
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) m.alpha.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24);
    cairo_surface_destroy(s);
    return m;
}

// Looks the name up after ranges are expanded, so "Region_2.png" is found although the manifest
// says Region_%d.png. Returns the bytes of the asset's first file, or an empty string with the
// reason in why.
std::string build(const Manifest& m, const std::string& name, std::string& why) {
    for (const Asset& a : m.expand())
        if (a.name == name) {
            std::vector<std::pair<std::string, std::string>> files;
            if (!buildAsset(a, files, why)) return {};
            return files.at(0).second;
        }
    why = "no asset " + name;
    return {};
}

TEST(Drawing, OwnShapesCutIntoRegionsEachCentredAndRingedByTheLines) {
    Manifest m;
    ParseError error;
    ASSERT_TRUE(parseManifest(kDrawing, m, error)) << error.reason;
    // Must come before the builds: buildAsset is given a single asset, while a region or coloured
    // picture refers to a drawing on another manifest line.
    setDrawings(m);
    std::string why;
    const Made lines = decode(build(m, "Lines.png", why));
    ASSERT_EQ(lines.width, 200) << why;
    // The frame's corner is at (200, 580) in design units.
    int covered = 0;
    // Which region has claimed each drawing pixel, at index py * 200 + px; 0 means none yet.
    std::vector<int> owner(200 * 160, 0);
    for (int r = 1; r <= 3; ++r) {
        const Made region = decode(build(m, "Region_" + std::to_string(r) + ".png", why));
        ASSERT_GT(region.width, 0) << why;
        // An odd width would lose half a pixel in width / 2 below and shift the region against the
        // lines.
        EXPECT_EQ(region.width % 2, 0);
        const int cx[] = {250, 350, 330}, cy[] = {520, 480, 520};
        // Turns a centre in design units, y upwards, into the picture's top left in drawing
        // pixels, y downwards. Region 2's centre (350, 480) is pixel (150, 100), so a 90 x 90
        // picture would start at (105, 55).
        const int x0 = cx[r - 1] - region.width / 2 - 200, y0 = 580 - (cy[r - 1] + region.height / 2);
        for (int y = 0; y < region.height; ++y)
            for (int x = 0; x < region.width; ++x) {
                const uint8_t a = region.at(x, y);
                // Clear pixels may hang over the drawing's edge, because centring can need a wide
                // margin; painted ones may not.
                if (!a) continue;
                const int px = x0 + x, py = y0 + y;
                ASSERT_TRUE(px >= 0 && py >= 0 && px < 200 && py < 160) << "region " << r << " off the drawing";
                // A half-covered rim pixel must lie under a line that is at least half opaque, or
                // a soft fringe would show beside it.
                if (a < 255) {
                    EXPECT_GE(lines.at(px, py), 128) << "region " << r << "'s edge at " << px << ", " << py;
                }
                // Regions may overlap beneath the lines, so ownership is checked just where the
                // fill is solid and the line is faint.
                if (a == 255 && lines.at(px, py) < 128) {
                    EXPECT_EQ(owner[py * 200 + px], 0) << "two regions at " << px << ", " << py;
                    owner[py * 200 + px] = r;
                    ++covered;
                }
            }
    }
    // The two discs cover about 3848 + 1520 = 5368 pixels at most, so this total cannot be reached
    // without the square.
    EXPECT_GT(covered, 10000);  // the square (the dot went into it) and the two discs
    const Made example = decode(build(m, "Example.png", why));
    EXPECT_EQ(example.width, 100);
    EXPECT_EQ(example.height, 80);
}

TEST(Drawing, PartsThatDoNotFitTheirCentresGiveTheReason) {
    struct Case {
        const char* manifest;
        const char* reason;
    };
    // In the second case the centre is the drawing's top left corner, while the ellipse reaches
    // 190 pixels right and 150 down. A picture centred there would have to be about 380 x 300, far
    // over 60 x 60.
    const Case cases[] = {
        {"png L.png 200x160 at=300,500 centres=\"250,520 350,480 300,500\" drawing=\"own:ellipse/20,20,60,60\"\n"
         "png R_%d.png [1-3] 200x160 region-of=L.png\n",
         "1 parts a finger can fill, and 3 centres"},
        // A region that would need a picture larger than its line allows.
        {"png L.png 200x160 at=300,500 centres=\"200,580\" drawing=\"own:ellipse/100,80,90,70\"\n"
         "png R_%d.png [1] 60x60 region-of=L.png\n",
         "more than the line's 60x60"},
        {"png R_%d.png [1] 60x60 region-of=Nowhere.png\n", "no drawing is defined by a line named Nowhere.png"},
    };
    for (const Case& c : cases) {
        Manifest m;
        ParseError error;
        // The lines themselves are well formed, so parsing has to succeed; the misfit shows up
        // when a region is built.
        ASSERT_TRUE(parseManifest(c.manifest, m, error)) << error.reason;
        setDrawings(m);
        std::string why;
        EXPECT_TRUE(build(m, "R_1.png", why).empty()) << c.manifest;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace pc::assetgen
