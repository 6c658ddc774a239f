// Pictures of the build's pack against where their screens place them and
// what the screens do with them: the house's pieces at their places make one
// house (and the grey house is that house), the slider's strip shows the
// walls' colours, the tools work with their tips, the syringe's plunger
// moves, the sandwich stacks bottom to top and the doctor's patient is the
// puppy under its marks. The places are the screens' numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>

namespace pc::assetgen {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA, rows top down
    const unsigned char* at(int x, int y) const { return &px[size_t(y * w + x) * 4]; }
    bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && at(x, y)[3] >= 128; }
};

Picture load(const std::string& name) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    Picture p;
    std::string path = (fs::path(PC_ASSETGEN_PACK) / name).string();
    if (!png_image_begin_read_from_file(&img, path.c_str())) return p;
    img.format = PNG_FORMAT_RGBA;
    p.px.resize(PNG_IMAGE_SIZE(img));
    if (png_image_finish_read(&img, nullptr, p.px.data(), 0, nullptr)) {
        p.w = int(img.width);
        p.h = int(img.height);
    }
    return p;
}

// The design space (768 x 1024, y up) one unit a cell, with the opaque
// pixels of pictures placed at their (centre) positions.
struct Mask {
    static constexpr int kW = 768, kH = 1024;
    std::vector<char> on = std::vector<char>(size_t(kW) * kH, 0);
    bool get(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH && on[size_t(y) * kW + x]; }
    void place(const Picture& p, double cx, double cy, double scale = 1) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int px = int(std::floor((x + 0.5 - cx) / scale + p.w / 2.0));
                int py = int(std::floor(p.h / 2.0 - (y + 0.5 - cy) / scale));
                if (p.opaque(px, py)) on[size_t(y) * kW + x] = 1;
            }
    }
    long count() const { return long(std::count(on.begin(), on.end(), 1)); }
    bool touches(const Mask& o) const {  // shares a cell or a side
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (get(x, y) && (o.get(x, y) || o.get(x + 1, y) || o.get(x - 1, y) || o.get(x, y + 1) || o.get(x, y - 1)))
                    return true;
        return false;
    }
    int components() const {  // four-connected pieces
        std::vector<char> seen(on.size(), 0);
        int n = 0;
        for (size_t start = 0; start < on.size(); ++start) {
            if (!on[start] || seen[start]) continue;
            ++n;
            std::vector<size_t> stack{start};
            seen[start] = 1;
            while (!stack.empty()) {
                size_t i = stack.back();
                stack.pop_back();
                int x = int(i % kW), y = int(i / kW);
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (!get(x + dx, y + dy)) continue;
                    size_t j = size_t(y + dy) * kW + size_t(x + dx);
                    if (!seen[j]) seen[j] = 1, stack.push_back(j);
                }
            }
        }
        return n;
    }
};

Mask operator|(Mask a, const Mask& b) {
    for (size_t i = 0; i < a.on.size(); ++i) a.on[i] |= b.on[i];
    return a;
}

struct Place {
    double x, y;
};
const Place kWalls[] = {{422.91, 534.07}, {194.56, 476.5}, {267.26, 532.15}, {473.09, 471.7}, {258.05, 451.55}};
const Place kRoof[] = {{162.82, 662.64}, {382.98, 706.78}, {445.44, 650.17}, {514.05, 581.09}};
const Place kHoles[] = {{340.99, 723.09}, {407.55, 666.48}, {463.87, 605.07},
                        {473.09, 691.43}, {506.88, 646.33}, {550.91, 587.8}};

Mask placed(const std::string& name, Place at) {
    Picture p = load(name);
    EXPECT_GT(p.w, 0) << name;
    Mask m;
    m.place(p, at.x, at.y);
    return m;
}

class HouseArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int k = 1; k <= 5; ++k) walls() = walls() | placed("HM_Home_Wood_" + std::to_string(k) + ".png", kWalls[k - 1]);
        for (int c = 1; c <= 4; ++c) roof().push_back(placed("HM_Home_Wood_Up_" + std::to_string(c) + ".png", kRoof[c - 1]));
    }
    static Mask& walls() {
        static Mask m;
        return m;
    }
    static std::vector<Mask>& roof() {
        static std::vector<Mask> r;
        return r;
    }
};

// The five walls at their places are one house front, and every roof piece,
// put on in its turn, sits on what is already there.
TEST_F(HouseArt, PlacedPiecesJoinIntoOneHouse) {
    EXPECT_EQ(walls().components(), 1);
    Mask built = walls();
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(roof()[c - 1].touches(built)) << "roof piece " << c << " floats";
        built = built | roof()[c - 1];
    }
    EXPECT_EQ(built.components(), 1);
}

// Every hole the drill makes, with the hole's own size around it, is roof.
TEST_F(HouseArt, EveryDrillHoleIsOnTheRoof) {
    Mask all;
    for (const Mask& m : roof()) all = all | m;
    for (const Place& h : kHoles)
        for (auto [dx, dy] : {std::pair{0, 0}, {-12, 0}, {12, 0}, {0, -12}, {0, 12}})
            EXPECT_TRUE(all.get(int(h.x) + dx, int(h.y) + dy)) << h.x << "," << h.y << " + " << dx << "," << dy;
}

// Painting puts the grey house (1.05 times its size) where the pieces
// stood: it must be the same house, not another one.
TEST_F(HouseArt, TheGreyHouseIsTheHouseOfThePieces) {
    Mask house = walls();
    for (const Mask& m : roof()) house = house | m;
    Mask grey;
    grey.place(load("HM_Gray_Home.png"), 400.38, 542.7, 1.05);
    long both = 0, onlyHouse = 0, onlyGrey = 0;
    for (size_t i = 0; i < house.on.size(); ++i) {
        both += house.on[i] && grey.on[i];
        onlyHouse += house.on[i] && !grey.on[i];
        onlyGrey += grey.on[i] && !house.on[i];
    }
    ASSERT_GT(both, 100000);
    EXPECT_LT(onlyHouse, both / 50);
    EXPECT_LT(onlyGrey, both / 50);
}

// The colour strip of the upright hue slider (value 0 to 6.2 along its 400
// pixels) shows the walls' colour turned about the grey axis by the value
// there, as the hue sprite turns the walls.
TEST(HueStrip, ShowsTheWallsColourTurnedByTheSlidersValue) {
    Picture wall = load("HM_Home_Wood_5.png"), strip = load("huePickerBackground.png");
    ASSERT_EQ(strip.w, 400);
    const unsigned char* plank = wall.at(196, 100);  // a board of the front, clear of grooves and door
    ASSERT_EQ(plank[3], 255);
    const double base[3] = {plank[0] / 255.0, plank[1] / 255.0, plank[2] / 255.0};
    for (int x : {12, 100, 204, 300, 380}) {
        // Rodrigues: v cos a + (k x v) sin a + k (k . v)(1 - cos a), k the grey axis.
        double a = 6.2 * x / 400, k = 1 / std::sqrt(3.0), dot = k * (base[0] + base[1] + base[2]);
        double cross[3] = {k * (base[2] - base[1]), k * (base[0] - base[2]), k * (base[1] - base[0])};
        const unsigned char* got = strip.at(x, strip.h / 2);
        for (int c = 0; c < 3; ++c) {
            double want = base[c] * std::cos(a) + cross[c] * std::sin(a) + k * dot * (1 - std::cos(a));
            EXPECT_NEAR(got[c] / 255.0, std::clamp(want, 0.0, 1.0), 3 / 255.0) << "x " << x << " channel " << c;
        }
    }
}

struct Tip {
    const char* name;
    int x, y;  // where the screen tests the tool, in picture pixels
};

// Tools work with the part the screen tests: the picker's tips at its left
// edge 72 from the top, the clipper's jaws 75 left and 50 below its middle.
TEST(PlacedArt, ToolsHaveTheirWorkingPartWhereTheScreenTestsIt) {
    const Tip tips[] = {{"Wembo_BathV1_UseTool2.png", 2, 72},
                        {"Wembo_BathV2_NailCutterPopup_NailToolAnim1.png", 25, 110},
                        {"Wembo_BathV2_NailCutterPopup_NailToolAnim2.png", 25, 110}};
    for (const Tip& t : tips) {
        Picture p = load(t.name);
        ASSERT_GT(p.w, 0) << t.name;
        bool found = false;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) found = found || p.opaque(t.x + dx, t.y + dy);
        EXPECT_TRUE(found) << t.name;
    }
    // The spoon scoops with the lower left 50 x 90 of its box: its bowl is
    // there, so most of the spoon is.
    for (const char* name : {"MP_Spoon_1.png", "MP_Spoon_2.png", "MP_Spoon_3.png"}) {
        Picture p = load(name);
        ASSERT_EQ(p.h, 180) << name;
        long tip = 0, rest = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.opaque(x, y)) (x < 50 && y >= p.h - 90 ? tip : rest) += 1;
        EXPECT_GT(tip, rest) << name;
    }
}

// The syringe empties in three frames: its plunger's stopper (the dark
// grey-blue block in the barrel) starts near the grips, its thumb rest under
// the ring 235 from the left, and moves in a visible step each frame.
TEST(PlacedArt, TheSyringesPlungerTravelsFrameByFrame) {
    double last = 0;
    for (const char* name : {"DV_Panel_Use_7.png", "DV_Panel_Use_7_1.png", "DV_Panel_Use_7_2.png", "DV_Panel_Use_7_3.png"}) {
        Picture p = load(name);
        ASSERT_GT(p.w, 0) << name;
        double sum = 0;
        int n = 0, right = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const unsigned char* c = p.at(x, y);
                if (p.opaque(x, y)) right = std::max(right, x);
                if (std::abs(c[0] - 0x54) < 8 && std::abs(c[1] - 0x6e) < 8 && std::abs(c[2] - 0x7a) < 8) sum += x, ++n;
            }
        ASSERT_GT(n, 20) << name << " has no stopper";
        double stopper = sum / n;
        if (last == 0) EXPECT_GE(right, 235) << name;
        else EXPECT_LE(stopper, last - 30) << name;
        last = stopper;
    }
}

// The layers sit within 40 units of each other on the side plate, so their
// pictures hold each food at its height: bottom to top the finished food
// reads bread, lettuce, lettuce, cheese, tomato, patty, ketchup, bread, and
// nothing sticks out above the top.
TEST(PlacedArt, TheSandwichAndBurgerStackBottomToTop) {
    const Place at[] = {{200.7, 332.57}, {202.75, 338.33}, {200.7, 324.89}, {197.63, 328.73},
                        {198.66, 325.85}, {198.66, 311.46}, {193.54, 350.8}, {200.7, 316.26}};
    for (const char* bread : {"SB_Side_Item_1_%d.png", "SB_Side_Item_2_%d.png"}) {
        std::vector<std::string> layer = {"", "", "SB_Side_Item_2.png", "SB_Side_Item_3.png", "SB_Side_Item_4.png",
                                          "SB_Side_Item_5.png", "SB_Side_Item_6.png", "SB_Side_Item_2.png", ""};
        char name[40];
        std::snprintf(name, sizeof name, bread, 1);
        layer[1] = name;
        std::snprintf(name, sizeof name, bread, 8);
        layer[8] = name;
        std::vector<double> low(9), high(9);
        for (int s = 1; s <= 8; ++s) {
            Picture p = load(layer[s]);
            ASSERT_GT(p.w, 0) << layer[s];
            int top = p.h, bottom = -1;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                    if (p.opaque(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
            high[s] = at[s - 1].y + p.h / 2.0 - top;
            low[s] = at[s - 1].y + p.h / 2.0 - bottom;
        }
        const int order[] = {1, 2, 7, 3, 4, 5, 6, 8};  // bottom to top
        for (int i = 1; i < 8; ++i) {
            int below = order[i - 1], above = order[i];
            EXPECT_LT(low[below] + high[below], low[above] + high[above]) << layer[below] << " under " << layer[above];
        }
        for (int s = 1; s <= 7; ++s) EXPECT_LT(high[s], high[8]) << layer[s] << " above the top of " << layer[8];
    }
}

// The middle of the lower half of one of the puppy skeleton's atlas regions
// (below the lighter top half every part has): the part's own colour.
const unsigned char* skeletonColour(const Picture& page, const std::string& region) {
    std::ifstream atlas(fs::path(PC_ASSETGEN_PACK) / "Dog.atlas");
    std::string word, name;
    int x = 0, y = 0, w = 0, h = 0;
    while (atlas >> word)
        if (word == "region" && atlas >> name >> x >> y >> w >> h && name == region)
            return page.at(x + w / 2, y + h * 3 / 4);
    ADD_FAILURE() << "no region " << region;
    return page.at(0, 0);
}

// The doctor's patient is the puppy of the other screens: its fur is the
// skeleton's head colour, under each eye mark is its eye (white or its dark
// pupil), not fur, and the x-ray body behind covers all of it, so the window
// shows the x-ray wherever the puppy is.
TEST(PlacedArt, TheDoctorsPatientIsThePuppyWithItsEyesUnderTheMarksAndTheXRayBehindIt) {
    Picture body = load("DV_Body.png"), xray = load("DV_X_Ray_Body.png"), page = load("Dog.png");
    ASSERT_EQ(body.w, xray.w);
    ASSERT_EQ(body.h, xray.h);
    ASSERT_GT(page.w, 0);
    const unsigned char* fur = skeletonColour(page, "head");
    const unsigned char* cheek = body.at(110, 300);  // the head's lower left, clear of eyes, muzzle and marks
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(cheek[c], fur[c], 3) << "channel " << c;
    // The marks at (283.65, 617.93) and (452.61, 593.37), the body at (371.71, 538.87).
    for (auto [x, y] : {std::pair{192, 231}, {361, 256}}) {
        const unsigned char* p = body.at(x, y);
        bool white = p[0] > 230 && p[1] > 230 && p[2] > 230, dark = p[0] < 70 && p[1] < 70 && p[2] < 70;
        EXPECT_TRUE(white || dark) << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
    long puppy = 0, bare = 0;
    for (int y = 0; y < body.h; ++y)
        for (int x = 0; x < body.w; ++x)
            if (body.opaque(x, y)) ++puppy, bare += !xray.opaque(x, y);
    EXPECT_GT(puppy, 50000);
    EXPECT_LT(bare, puppy / 100);
}

}  // namespace
}  // namespace pc::assetgen
