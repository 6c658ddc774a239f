// Picture opacity kept on the CPU answers the way the drawn pixel test does:
// at every pixel centre of a sprite, flipped, scaled, turned and under a
// moved parent, and a miss off the picture or for pixels fainter than asked.
#include "engine/scene/picture_opacity.h"

#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "tests/render/gl_fixture.h"

namespace pc::test {
namespace {

// 24 x 20: a ring with a soft left edge and a faint blob, clear elsewhere.
Color4B ring(int x, int y) {
    const float dx = static_cast<float>(x) - 11.5f, dy = static_cast<float>(y) - 9.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d >= 5 && d < 9) return {255, 255, 255, static_cast<uint8_t>(x < 6 ? 90 : 255)};
    if (x >= 20 && y < 4) return {255, 255, 255, 3};
    return {0, 0, 0, 0};
}

TEST_F(GLTest, OpacityOnTheCpuAgreesWithTheDrawnTestAtEveryPixel) {
    const std::string file = writePng("ring.png", 24, 20, ring);
    PictureOpacity opacity;
    std::string reason;
    ASSERT_TRUE(PictureOpacity::load(file, opacity, reason)) << reason;
    EXPECT_EQ(opacity.width(), 24);
    EXPECT_EQ(opacity.alphaAt(11, 1), 255);
    EXPECT_EQ(opacity.alphaAt(-1, 0), 0);

    Ptr<Node> parent = Node::create();
    parent->setPosition(40, 30);
    parent->setScale(1.0f, 0.8f);  // as the banner room squeezes a layer
    Ptr<Sprite> s = Sprite::create(file);
    parent->addChild(s);
    show({parent});
    struct Pose {
        const char* what;
        bool flipX, flipY;
        float scale, rotation;
        Vec2 at;
    };
    const Pose poses[] = {{"plain", false, false, 1, 0, {100, 100}},
                          {"flipped", true, true, 1, 0, {201, 150}},
                          {"scaled", false, true, 3, 0, {300, 300}},
                          {"turned", true, false, 2, 90, {400, 200}}};
    for (const Pose& p : poses) {
        s->setFlippedX(p.flipX);
        s->setFlippedY(p.flipY);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        s->setPosition(p.at);
        int hits = 0;
        for (int y = -2; y < 22; ++y)
            for (int x = -2; x < 26; ++x) {
                const Vec2 world = s->convertToWorldSpace({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                const bool drawn = pixelHitTest(s.get(), world, 1);
                ASSERT_EQ(opacity.hit(*s, world), drawn) << p.what << " at " << x << ", " << y;
                hits += drawn;
                ASSERT_EQ(opacity.hit(*s, world, 128), pixelHitTest(s.get(), world, 128))
                    << p.what << " at " << x << ", " << y << ", half opaque";
            }
        EXPECT_GT(hits, 100) << p.what;  // the ring is there to be found
    }
}

TEST_F(GLTest, OpacityOfAMissingOrBrokenPictureIsAReasonNotAShape) {
    PictureOpacity opacity;
    std::string reason;
    EXPECT_FALSE(PictureOpacity::load("no_such_picture.png", opacity, reason));
    EXPECT_FALSE(reason.empty());
    const std::string broken = dir + "/broken.png";
    FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    reason.clear();
    EXPECT_FALSE(PictureOpacity::load(broken, opacity, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(opacity.empty());
    Ptr<Sprite> s = Sprite::create();
    EXPECT_FALSE(opacity.hit(*s, {0, 0}));
}

}  // namespace
}  // namespace pc::test
