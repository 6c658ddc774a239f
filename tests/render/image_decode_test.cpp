// Picture decoding (stb_image) and PNG writing (stb_image_write), checked
// against SDL_image's libpng as an independent reader and writer.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/render/image.h"

namespace pc::test {
namespace {

struct TempDir {
    // The running test's name is part of the path, which keeps the tests here out of each other's
    // folders. current_test_info() is null outside a test, so a TempDir may only be made while one
    // runs.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("pc-image-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& n) const { return (path / n).string(); }
};

// 3 x 2, straight alpha: opaque, half and clear pixels.
Image straightSample() {
    Image img;
    img.width = 3;
    img.height = 2;
    // Four bytes a pixel with no padding, top row first: pixel (x, y) starts at byte (y * 3 + x) *
    // 4, so the blue one at (2, 1) starts at 20.
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 10, 20, 30, 0,  //
                200, 100, 50, 255, 255, 255, 255, 64, 0, 0, 255, 200};
    return img;
}

}  // namespace

TEST(ImageDecode, WrittenPngReadsBackPremultipliedAndLibpngAgrees) {
    TempDir t;
    Image straight = straightSample();
    std::string reason;
    ASSERT_TRUE(saveImagePng(t.file("s.png"), straight, reason)) << reason;
    // A successful save must not leave its .part file behind.
    EXPECT_FALSE(std::filesystem::exists(t.file("s.png.part")));

    // libpng reads exactly the straight pixels written.
    SDL_Surface* raw = IMG_Load(t.file("s.png").c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // IMG_Load may choose another pixel layout; converting fixes the byte order as R, G, B, A for
    // the comparison below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(rgba, nullptr);
    // The clear pixel at (2, 0) must still read 10, 20, 30, which shows that the writer stores
    // colour without multiplying it by alpha.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + c], straight.pixel(x, y)[c])
                    << x << "," << y << " channel " << c;
    SDL_FreeSurface(rgba);

    // Our reader gives them premultiplied.
    Image back;
    ASSERT_TRUE(loadImagePremultiplied(t.file("s.png"), back, reason)) << reason;
    Image expected = straightSample();
    premultiply(expected);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, expected.rgba);
}

TEST(ImageDecode, BadBytesAreRefusedWithAReason) {
    TempDir t;
    Image img = straightSample();
    std::string reason;
    ASSERT_TRUE(saveImagePng(t.file("s.png"), img, reason));
    std::string png;
    ASSERT_TRUE(Files::readAll(t.file("s.png"), png));
    // A PNG whose header claims 17000 x 10 pixels (wider than any texture).
    std::string huge = png.substr(0, 33);
    // The 33 bytes kept are the 8-byte signature and the whole IHDR chunk. Width and height sit at
    // offsets 16 and 20, high byte first: 0x4268 is 17000. No pixel data follows, so the size has
    // to be refused from the header alone.
    const unsigned char size[8] = {0, 0, 0x42, 0x68, 0, 0, 0, 10};
    for (int i = 0; i < 8; ++i) huge[static_cast<size_t>(16 + i)] = static_cast<char>(size[i]);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "no picture data"},
        {"not a picture", "hello, this is text", "cannot decode"},
        {"truncated", png.substr(0, png.size() / 2), "cannot decode"},
        {"huge", huge, "picture too large"},
    };
    for (const Case& c : cases) {
        Image out;
        // A value no case would produce, so a decoder that touches its output before failing is
        // noticed.
        out.width = 7;
        std::string why;
        EXPECT_FALSE(decodeImagePremultiplied(c.bytes, out, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(out.width, 7) << c.name << ": the image is left as it was";
    }
    // File errors also come back as false: a file that does not exist, and a save into a folder
    // that does not exist, which saveImagePng is expected not to create.
    Image out;
    EXPECT_FALSE(loadImagePremultiplied(t.file("missing.png"), out, reason));
    EXPECT_FALSE(saveImagePng(t.file("no/such/folder/x.png"), img, reason));
    EXPECT_FALSE(reason.empty());
}
}  // namespace pc::test
