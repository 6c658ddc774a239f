// Palette pictures: what the generator writes looks as drawn (edges aside,
// clear stays clear and solid stays solid, so hit tests and clear surrounds
// hold), takes far fewer bytes, and a picture that cannot be quantised
// unseen is kept as drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <png.h>

#include "tests/assetgen/pack_fixture.h"
#include "tools/assetgen/app_icon.h"
#include "tools/assetgen/generator.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/png_quantise.h"

namespace pc::assetgen {
namespace {

namespace fs = std::filesystem;

struct Decoded {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // RGBA
    const unsigned char* at(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

Decoded decode(const std::string& bytes) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return out;
    img.format = PNG_FORMAT_RGBA;
    out.w = int(img.width);
    out.h = int(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) out.px.clear();
    return out;
}

// PNG colour type from the header: 3 is a palette, 6 RGBA, 2 RGB.
int colourType(const std::string& png) { return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1; }

// A pixel and its eight neighbours all have this alpha (away from edges,
// where dithering may move a faint pixel across).
bool solidAround(const Decoded& d, int x, int y, int alpha) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = std::clamp(x + dx, 0, d.w - 1), ny = std::clamp(y + dy, 0, d.h - 1);
            if (d.at(nx, ny)[3] != alpha) return false;
        }
    return true;
}

struct Difference {
    double mean = 0;      // premultiplied channel levels a pixel
    double farShare = 0;  // pixels off by more than 24 levels in a channel
    int clearLost = 0, solidLost = 0;
};

Difference compare(const Decoded& a, const Decoded& b) {
    Difference d;
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                int u = c < 3 ? p[c] * p[3] / 255 : p[c], v = c < 3 ? q[c] * q[3] / 255 : q[c];
                worst = std::max(worst, std::abs(u - v));
                sum += std::abs(u - v);
            }
            if (worst > 24) ++far;
            if (solidAround(a, x, y, 0) && q[3] != 0) ++d.clearLost;
            if (solidAround(a, x, y, 255) && q[3] != 255) ++d.solidLost;
        }
    d.mean = sum / (double(a.w) * a.h * 4);
    d.farShare = double(far) / (double(a.w) * a.h);
    return d;
}

std::string drawn(const char* name) {
    for (const Asset& a : test::smallManifest().expand())
        if (a.name == name) {
            cairo_surface_t* s = drawPicture(pictureSpec(a));
            std::string png = s ? encodePng(s) : std::string();
            if (s) cairo_surface_destroy(s);
            return png;
        }
    return {};
}

// Art on a transparent surround, a flat shape with a label, a full-screen
// scene with its gradient sky.
TEST(Quantise, PicturesLookAsDrawnInAFractionOfTheBytes) {
    for (const char* name : {"Heart.png", "Toy2.png", "Badge1.png", "Room.png"}) {
        SCOPED_TRACE(name);
        std::string original = drawn(name);
        ASSERT_FALSE(original.empty());
        std::string quantised = quantisePng(original);
        EXPECT_EQ(colourType(quantised), 3);
        EXPECT_LT(quantised.size(), original.size() / 2);
        Decoded a = decode(original), b = decode(quantised);
        ASSERT_EQ(a.w, b.w);
        ASSERT_EQ(a.h, b.h);
        Difference d = compare(a, b);
        EXPECT_LT(d.mean, 1.0);
        EXPECT_LT(d.farShare, 0.005);
        EXPECT_EQ(d.clearLost, 0);
        EXPECT_EQ(d.solidLost, 0);
        EXPECT_EQ(quantisePng(original), quantised) << "the same picture gives the same bytes";
    }
}

// Noise in every channel cannot go into 256 colours unseen; bytes that are
// not a picture pass through.
TEST(Quantise, WhatCannotBeQuantisedUnseenIsKeptAsItIs) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96);
    unsigned char* data = cairo_image_surface_get_data(s);
    uint32_t state = 12345;
    for (int i = 0; i < 96 * 96 * 4; ++i) {
        state = state * 1664525u + 1013904223u;
        data[i] = static_cast<unsigned char>(state >> 24);
    }
    for (int i = 0; i < 96 * 96; ++i) data[i * 4 + 3] = 255;  // opaque, so any byte is a valid colour
    cairo_surface_mark_dirty(s);
    std::string noise = encodePng(s);
    cairo_surface_destroy(s);
    EXPECT_EQ(quantisePng(noise), noise);
    const std::string notPng = "not a picture";
    EXPECT_EQ(quantisePng(notPng), notPng);
    EXPECT_EQ(quantisePng(""), "");
}

// Whatever kind of line drew it (a picture, an atlas sheet, the puppy's
// page), every picture file of the pack is a palette PNG.
TEST(Quantise, TheGeneratorWritesEveryPictureAsAPalette) {
    int pictures = 0;
    for (const auto& f : fs::directory_iterator(test::smallPack())) {
        std::string name = f.path().filename().string();
        if (!isPngName(name)) continue;
        ++pictures;
        EXPECT_EQ(colourType(test::readBytes(f.path())), 3) << name;
    }
    EXPECT_GE(pictures, 10);
    EXPECT_TRUE(isPngName("Sheet.png"));
    EXPECT_FALSE(isPngName("Sheet.plist"));
    EXPECT_FALSE(isPngName(".png"));
}

TEST(AppIcon, IsTheSquareAskedForWithTheFaceInTheMiddleOnSky) {
    std::string why, png = appIconPng(192, why);
    ASSERT_FALSE(png.empty()) << why;
    Decoded d = decode(png);
    ASSERT_EQ(d.w, 192);
    ASSERT_EQ(d.h, 192);
    // Opaque everywhere (the phone cuts its own shape), the corners sky, the
    // middle the face's brown.
    for (auto [x, y] : {std::pair{0, 0}, {191, 0}, {0, 191}, {191, 191}}) {
        const unsigned char* p = d.at(x, y);
        EXPECT_EQ(p[3], 255);
        EXPECT_GT(p[2], 200);
        EXPECT_GT(p[2], p[0]);
    }
    const unsigned char* middle = d.at(96, 80);
    EXPECT_GT(middle[0], middle[2]);
    EXPECT_TRUE(appIconPng(8, why).empty());
    EXPECT_NE(why.find("size"), std::string::npos) << why;
}

}  // namespace
}  // namespace pc::assetgen
