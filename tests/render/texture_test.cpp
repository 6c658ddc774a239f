// The texture cache (purge keeps textures in use, the next load re-reads the
// file) and sprite frames from atlas property lists.
#include <fstream>

#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

TEST_F(GLTest, PurgeKeepsTexturesInUseAndTheNextLoadReadsTheChangedFile) {
    writeSolidPng("pic.png", 10, 10, {255, 0, 0, 255});
    Ptr<Sprite> before = Sprite::create("pic.png");
    // Overwrites the file while "before" still holds the old texture. The new size and colour show
    // which version each later sprite received.
    writeSolidPng("pic.png", 20, 12, {0, 255, 0, 255});
    EXPECT_EQ(Sprite::create("pic.png")->getContentSize(), Size(10, 10)) << "cached until purged";
    EXPECT_TRUE(TextureCache::shared().fileExists("pic.png"));
    EXPECT_FALSE(TextureCache::shared().fileExists("nothing.png"));

    // Purging drops the cache's entry even though a sprite still uses the texture; the red pixel
    // checked at the end shows that the sprite's own hold kept it alive.
    TextureCache::shared().purge();
    EXPECT_FALSE(TextureCache::shared().isCached("pic.png"));
    Ptr<Sprite> after = Sprite::create("pic.png");
    EXPECT_EQ(after->getContentSize(), Size(20, 12));
    before->setPosition(100, 100);
    after->setPosition(200, 100);
    // Both versions are drawn in one frame, so the old and new textures must exist side by side
    // under the same file name.
    show({before, after});
    EXPECT_TRUE(colorNear(pixel(100, 100), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(200, 100), {0, 255, 0, 255}, 0));
}

TEST_F(GLTest, FilteringIsChosenPerTexture) {
    // Black | white, stretched 100 times: the middle shows whether texels blend.
    writePng("edge.png", 2, 1, [](int x, int) { return x ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255}; });
    Ptr<Sprite> s = Sprite::create("edge.png");
    s->setScale(100, 10);
    s->setPosition(300, 300);
    struct Case {
        Texture::Filter filter;
        bool blended;
    };
    for (Case c : {Case{Texture::Filter::Nearest, false}, Case{Texture::Filter::Linear, true}}) {
        // The filter is changed on a texture that already exists, and on the second pass one that
        // has already been drawn, so the change has to take effect without reloading.
        s->getTexture()->setFilter(c.filter);
        show({s});
        // The stretched texels have their centres at x = 250 and x = 350. Linear filtering is
        // about 40% of the way to white here, near 103, while nearest filtering stays black at 0.
        uint8_t v = pixel(290, 300).r;  // a tenth of a texel left of the seam
        EXPECT_EQ(v > 20 && v < 235, c.blended) << static_cast<int>(v);
        // Detached so that the next pass can show the same sprite again.
        s->removeFromParent();
    }
}

TEST_F(GLTest, TheSameFileByNameAndByAbsolutePathIsOneTexture) {
    std::string path = writeSolidPng("same.png", 4, 4, {1, 2, 3, 255});
    // Compares addresses, not contents, so two identical copies of the picture would fail.
    EXPECT_EQ(TextureCache::shared().get("same.png").get(), TextureCache::shared().get(path).get());
}

// A 64 x 32 atlas: "left" is the red 32 x 32 square at (0, 0); "turned" is a
// 16 x 32 picture (blue top half, green bottom half) stored a quarter turn
// clockwise at (32, 0) as 32 wide by 16 high, so its top lies along the
// region's right edge.
void writeAtlas(GLTest& t, const std::string& dir) {
    (void)t;
    // The list gives the size of "turned" upright, 16 x 32, although its pixels fill 32 x 16 in
    // the atlas. "trimmed" reuses the pixels of "left" but declares a larger source. The temporary
    // stream closes at the end of this statement, so the list is complete on disk before anyone
    // loads it.
    std::ofstream(dir + "/atlas.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>left</key><dict>
   <key>frame</key><string>{{0,0},{32,32}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/>
   <key>sourceSize</key><string>{32,32}</string>
  </dict>
  <key>turned</key><dict>
   <key>frame</key><string>{{32,0},{16,32}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{16,32}</string>
  </dict>
  <key>trimmed</key><dict>
   <key>frame</key><string>{{0,0},{32,32}}</string>
   <key>offset</key><string>{4,-2}</string>
   <key>rotated</key><false/>
   <key>sourceSize</key><string>{48,40}</string>
  </dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>
)";
}

TEST_F(GLTest, AtlasFramesGiveSizeAndPixelsIncludingRotatedOnes) {
    writePng("atlas.png", 64, 32, [](int x, int y) {
        if (x < 32) return Color4B{255, 0, 0, 255};
        if (y >= 16) return Color4B{0, 0, 0, 0};
        return x >= 48 ? Color4B{0, 0, 255, 255} : Color4B{0, 255, 0, 255};  // the turned picture's top is at the right
    });
    writeAtlas(*this, dir);
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("atlas.plist"));
    Ptr<Sprite> left = Sprite::createWithSpriteFrameName("left");
    Ptr<Sprite> turned = Sprite::createWithSpriteFrameName("turned");
    Ptr<Sprite> trimmed = Sprite::createWithSpriteFrameName("trimmed");
    EXPECT_EQ(left->getContentSize(), Size(32, 32));
    EXPECT_EQ(turned->getContentSize(), Size(16, 32));
    // A trimmed frame reports its source size, not the 32 x 32 that is stored.
    EXPECT_EQ(trimmed->getContentSize(), Size(48, 40));
    EXPECT_EQ(turned->resourceName(), "turned");
    left->setPosition(100, 100);
    turned->setPosition(200, 100);
    // With the anchor in the corner, offsets inside the frame add directly to (300, 100) in the
    // checks below.
    trimmed->setAnchorPoint({0, 0});
    trimmed->setPosition(300, 100);
    show({left, turned, trimmed});
    EXPECT_TRUE(colorNear(pixel(100, 100), {255, 0, 0, 255}, 0));
    // The sprite is 32 high and centred on y = 100, so it spans 84 to 116, and these two samples
    // fall on either side of its middle.
    EXPECT_TRUE(colorNear(pixel(200, 110), {0, 0, 255, 255}, 0));  // top half
    EXPECT_TRUE(colorNear(pixel(200, 90), {0, 255, 0, 255}, 0));   // bottom half
    // Trimmed: the 32 x 32 rect sits centred in 48 x 40, moved by (4, -2).
    EXPECT_TRUE(colorNear(pixel(300 + 13, 100 + 3), {255, 0, 0, 255}, 0));
    // The left margin is (48 - 32) / 2 + 4 = 12 and the bottom one (40 - 32) / 2 - 2 = 2, so the
    // ink spans 12 to 44 across and 2 to 34 up. The samples at 11 and 13, then 43 and 45, straddle
    // its left and right edges.
    EXPECT_TRUE(colorNear(pixel(300 + 11, 100 + 3), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(300 + 43, 100 + 33), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixel(300 + 45, 100 + 33), {0, 0, 0, 255}, 0));
}

TEST_F(GLTest, SetPictureTakesACachedFrameBeforeAFileOfTheSameName) {
    writeSolidPng("atlas.png", 64, 32, {255, 0, 0, 255});
    // A picture file with no extension, named exactly like an atlas frame. Its 5 x 5 size tells it
    // apart from the 32 x 32 frame.
    writeSolidPng("left", 5, 5, {0, 255, 0, 255});
    writeAtlas(*this, dir);
    Ptr<Sprite> s = Sprite::create();
    s->setPicture("left");
    // No frame called "left" may be cached at this point, or the lookup would not fall through to
    // the file.
    EXPECT_EQ(s->getContentSize(), Size(5, 5));
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("atlas.plist"));
    // The same call now finds the frame, even though the file of that name has already been
    // loaded.
    s->setPicture("left");
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
}

TEST_F(GLTest, BadAtlasListsAreLoggedWithFileAndReason) {
    // The tags are never closed, so this list fails in parsing; the next one is well formed but
    // has no frames entry.
    std::ofstream(dir + "/garbled.plist") << "<plist><dict><key>frames</key>";
    std::ofstream(dir + "/noframes.plist") << R"(<?xml version="1.0"?><plist version="1.0"><dict/></plist>)";
    struct Case {
        const char* file;
        const char* reason;
    };
    for (Case c : {Case{"garbled.plist", "line"}, Case{"noframes.plist", "frames"}, Case{"absent.plist", ""}}) {
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(c.file)) << c.file;
        // ASSERT stops the test before logLines[0] is read from an empty list.
        ASSERT_EQ(logLines.size(), 1u) << c.file;
        EXPECT_NE(logLines[0].find(c.file), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
    }
    logLines.clear();
    // An unknown frame name still yields a usable sprite, empty and with a single log line, just
    // as a missing picture file does.
    Ptr<Sprite> s = Sprite::createWithSpriteFrameName("never-loaded");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace
}  // namespace pc::test
