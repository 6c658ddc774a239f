// PNG files written by the engine: every pixel comes back as written
// (straight alpha, all four channels), for sizes whose rows are not a
// multiple of anything, and a write that cannot complete leaves the old
// file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/image.h"

namespace pc {
namespace {

std::string tempDir() {
    char tmpl[] = "/tmp/pc_png_XXXXXX";
    return mkdtemp(tmpl);
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Flat areas, gradients, clear rows and opaque rows, as a canvas snapshot has.
Image pattern(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            const bool clear = y % 7 == 3;
            p[0] = static_cast<uint8_t>(x * 5 + y);
            p[1] = static_cast<uint8_t>(x < w / 2 ? 200 : y * 3);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
            p[3] = clear ? 0 : static_cast<uint8_t>(x % 3 == 0 ? 255 : 128 + x % 100);
        }
    return img;
}

TEST(PngWrite, EveryPixelReadsBackAsWritten) {
    const std::string dir = tempDir();
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{257, 31}, std::pair{768, 1024}}) {
        const Image img = pattern(w, h);
        const std::string path = dir + "/p.png";
        std::string reason;
        ASSERT_TRUE(saveImagePng(path, img, reason)) << reason;
        Image back;
        ASSERT_TRUE(loadImagePremultiplied(path, back, reason)) << reason;
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        Image expected = img;
        premultiply(expected);
        EXPECT_TRUE(back.rgba == expected.rgba) << w << " x " << h;
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    }
    std::filesystem::remove_all(dir);
}

TEST(PngWrite, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string dir = tempDir();
    const std::string path = dir + "/p.png";
    std::string reason;
    ASSERT_TRUE(saveImagePng(path, pattern(20, 10), reason));
    const std::string good = bytesOf(path);
    std::filesystem::create_directory(path + ".part");  // the temporary cannot be made
    EXPECT_FALSE(saveImagePng(path, pattern(40, 40), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(bytesOf(path) == good);
    EXPECT_FALSE(saveImagePng(dir + "/q.png", Image{}, reason));
    EXPECT_FALSE(std::filesystem::exists(dir + "/q.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pc
