// What the generator writes: pictures of the manifest's size with clear
// surroundings where the shape is not a rectangle, particle files in the
// engine's keys, sounds of the asked length, and the puppy's slots and
// animations as the screens use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>
#include <png.h>

#include "engine/core/plist.h"
#include "tests/assetgen/pack_fixture.h"
#include "tools/assetgen/checks.h"

namespace pc::assetgen {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::smallPack;

struct Rgba {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    int alpha(int x, int y) const { return px[size_t(y * w + x) * 4 + 3]; }
    // The hue (degrees, in 30-degree steps) most of the opaque, coloured
    // pixels have; -1 when none is coloured.
    int dominantHue() const {
        int votes[12] = {};
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            double r = px[i] / 255.0, g = px[i + 1] / 255.0, b = px[i + 2] / 255.0;
            double mx = std::max({r, g, b}), mn = std::min({r, g, b});
            if (px[i + 3] < 200 || mx - mn < 0.25) continue;
            double d = mx - mn;
            double h = mx == r ? std::fmod((g - b) / d + 6, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
            ++votes[int(h * 60 + 15) / 30 % 12];
        }
        int best = int(std::max_element(votes, votes + 12) - votes);
        return votes[best] ? best * 30 : -1;
    }
};

Rgba decode(const std::string& name) {
    std::string bytes = readBytes(fs::path(smallPack()) / name);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    Rgba out;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return out;
    img.format = PNG_FORMAT_RGBA;
    out.w = int(img.width);
    out.h = int(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr);
    return out;
}

TEST(Pictures, HaveTheManifestSizeAndClearCornersAroundRoundShapes) {
    Rgba toy = decode("Toy1.png");
    ASSERT_EQ(toy.w, 64);
    ASSERT_EQ(toy.h, 48);
    EXPECT_EQ(toy.alpha(0, 0), 0);
    EXPECT_EQ(toy.alpha(63, 47), 0);
    EXPECT_EQ(toy.alpha(32, 24), 255);
    Rgba back = decode("Backdrop.png");
    ASSERT_EQ(back.w, 768);
    EXPECT_EQ(back.alpha(0, 0), 255);
    EXPECT_EQ(back.alpha(767, 1023), 255);
}

struct ArtFacts {
    const char* name;
    int hue;  // the dominant hue, degrees in 30-degree steps
};

// Pictures drawn from the art set: the art fills the middle, the corners
// stay clear, and the colour is the art's own (or the one it is tinted to).
TEST(Pictures, ArtFillsTheMiddleLeavesCornersClearAndKeepsItsColour) {
    const ArtFacts cases[] = {
        {"Heart.png", 0},      // the set's red heart
        {"BlueStar.png", 210},  // a yellow star tinted all the way to #2050ff
        {"Badge1.png", 150},   // a green play icon on a white disc
        {"Badge2.png", 0},     // a red cross on a white disc
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rgba p = decode(c.name);
        ASSERT_GT(p.w, 0);
        EXPECT_EQ(p.alpha(p.w / 2, p.h / 2 + p.h / 8), 255);
        for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}) EXPECT_EQ(p.alpha(x, y), 0);
        EXPECT_EQ(p.dominantHue(), c.hue);
    }
}

// Polygons land on their corners (picture pixels), clear around them; a
// flat one has no darker outline, so its edge is its own colour.
TEST(Pictures, PolygonsFillTheirCornersOnly) {
    Rgba roof = decode("Roof.png");
    ASSERT_EQ(roof.w, 60);
    EXPECT_EQ(roof.alpha(30, 30), 255);  // inside the triangle
    for (auto [x, y] : {std::pair{6, 6}, {54, 6}, {30, 39}}) EXPECT_EQ(roof.alpha(x, y), 0) << x << "," << y;
    EXPECT_EQ(roof.dominantHue(), 0);
    Rgba tile = decode("Tile.png");
    for (auto [x, y] : {std::pair{20, 20}, {6, 20}, {20, 34}}) {
        const unsigned char* p = &tile.px[size_t(y * tile.w + x) * 4];
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0x20, 0x50, 0xff, 255})) << x << "," << y;
    }
    EXPECT_EQ(tile.alpha(3, 20), 0);
}

TEST(Pictures, ScenesCoverTheScreen) {
    Rgba room = decode("Room.png");
    ASSERT_EQ(room.w, 768);
    for (auto [x, y] : {std::pair{0, 0}, {767, 0}, {0, 1023}, {767, 1023}, {384, 512}}) EXPECT_EQ(room.alpha(x, y), 255);
}

TEST(Pack, CreditsTheArtSet) {
    std::string credits = readBytes(fs::path(smallPack()) / "CREDITS");
    EXPECT_NE(credits.find("Twemoji"), std::string::npos) << credits;
    EXPECT_NE(credits.find("CC-BY 4.0"), std::string::npos) << credits;
    EXPECT_NE(readBytes(fs::path(PC_ASSETGEN_PACK) / "CREDITS").find("Twemoji"), std::string::npos);
}

TEST(Pictures, ItemsOfASeriesDiffer) {
    EXPECT_NE(decode("Toy1.png").px, decode("Toy2.png").px);
}

TEST(Particles, UseTheEngineKeysWithAnEmbeddedPicture) {
    std::string error;
    PlistValue root = PlistValue::parse(readBytes(fs::path(smallPack()) / "Burst.plist"), &error);
    ASSERT_TRUE(root.isDict()) << error;
    EXPECT_EQ(root.getInt("formatVersion", 0), 1);
    EXPECT_EQ(root.getString("mode"), "gravity");
    EXPECT_GT(root.getDouble("duration", -1), 0);  // a burst ends by itself
    EXPECT_GT(root.getInt("maxParticles", 0), 0);
    const PlistValue* picture = root.find("textureData");
    ASSERT_TRUE(picture && picture->isData());
    int w = 0, h = 0;
    EXPECT_TRUE(checkPng(picture->asString(), error, &w, &h)) << error;
    EXPECT_GT(w, 0);
}

TEST(Sounds, LastAsLongAsAsked) {
    std::string why;
    double tune = 0, praise = 0, cue = 0;
    ASSERT_TRUE(checkMp3(readBytes(fs::path(smallPack()) / "Tune.mp3"), why, &tune)) << why;
    ASSERT_TRUE(checkMp3(readBytes(fs::path(smallPack()) / "Praise.mp3"), why, &praise)) << why;
    ASSERT_TRUE(checkMp3(readBytes(fs::path(smallPack()) / "Panel Entry.mp3"), why, &cue)) << why;
    EXPECT_NEAR(tune, 24.0, 0.5);  // whole 8 s cycles nearest to the 21 s asked
    EXPECT_GT(praise, 0.4);        // two spoken words
    EXPECT_LT(praise, 3.0);
    EXPECT_LT(cue, 1.0);
}

class Puppy : public ::testing::Test {
protected:
    void SetUp() override {
        doc = nlohmann::json::parse(readBytes(fs::path(smallPack()) / "Dog.json"), nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
    }
    static double alpha(const nlohmann::json& slot) {
        if (!slot.contains("color")) return 1.0;
        return std::stoi(slot["color"].get<std::string>().substr(6), nullptr, 16) / 255.0;
    }
    nlohmann::json doc;
};

TEST_F(Puppy, WetFurStartsHiddenAndEveryOtherSlotShown) {
    std::set<std::string> wet;
    for (const auto& slot : doc["slots"]) {
        std::string name = slot["name"];
        bool isWet = name.rfind("Hiar_", 0) == 0;
        if (isWet) wet.insert(name);
        EXPECT_EQ(alpha(slot), isWet ? 0.0 : 1.0) << name;
    }
    EXPECT_EQ(wet.size(), 14u);
}

TEST_F(Puppy, HasEveryNamedSlotOnce) {
    std::multiset<std::string> names;
    for (const auto& slot : doc["slots"]) names.insert(slot["name"].get<std::string>());
    for (const auto& n : expandNameList("Drt1-5,Brush_Hair1-7,cactus1-4,shuye_zhiliaoshi1-2,Hiar_1-14"))
        EXPECT_EQ(names.count(n), 1u) << n;
}

TEST_F(Puppy, AnimationsMoveDifferentlyAndNeverKeyASlotColour) {
    std::set<std::string> shapes;
    for (const char* name : {"Normal", "Happy", "Sad", "Eating", "Drink", "Tail"}) {
        ASSERT_TRUE(doc["animations"].contains(name)) << name;
        const auto& anim = doc["animations"][name];
        const nlohmann::json slots = anim.value("slots", nlohmann::json::object());
        for (const auto& [slot, timelines] : slots.items())
            EXPECT_FALSE(timelines.contains("color")) << name << " keys the colour of " << slot;
        double last = 0;
        for (const auto& [bone, timelines] : anim["bones"].items())
            for (const auto& [kind, keys] : timelines.items())
                for (const auto& k : keys) last = std::max(last, k["time"].get<double>());
        EXPECT_GT(last, 0.5) << name;
        shapes.insert(anim["bones"].dump());
    }
    EXPECT_EQ(shapes.size(), 6u);  // no two animations are the same motion
}

// The bath picks thorns and leaves where its screen expects them: the
// spots, at node scale 0.37 around (393, 290), in skeleton units.
TEST_F(Puppy, ThornsAndLeavesSitAtTheBathSpots) {
    const std::pair<const char*, std::pair<double, double>> spots[] = {
        {"cactus1", {309, 509}}, {"cactus2", {463, 663}}, {"cactus3", {515, 443}},
        {"cactus4", {278, 651}}, {"shuye_zhiliaoshi1", {351, 688}}, {"shuye_zhiliaoshi2", {523, 621}}};
    std::map<std::string, std::pair<double, double>> bones;
    for (const auto& b : doc["bones"]) {
        auto parent = bones[b.value("parent", "")];
        bones[b["name"]] = {parent.first + b.value("x", 0.0), parent.second + b.value("y", 0.0)};
    }
    for (const auto& [name, spot] : spots) {
        for (const auto& slot : doc["slots"]) {
            if (slot["name"] != name) continue;
            const auto& a = slot["attachments"][0];
            auto bone = bones[slot["bone"]];
            double x = 393 + 0.37 * (bone.first + a.value("x", 0.0)), y = 290 + 0.37 * (bone.second + a.value("y", 0.0));
            EXPECT_LT(std::hypot(x - spot.first, y - spot.second), 20) << name;  // the picker reaches within 50
        }
    }
}

}  // namespace
}  // namespace pc::assetgen
