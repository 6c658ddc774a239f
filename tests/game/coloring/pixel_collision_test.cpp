// The pixel-exact hit test: opaque pixels hit whatever their colour,
// transparent ones miss even inside the box, the point is taken in the
// sprite's parent's space, and the test leaves nothing behind.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "activities/coloring/pixel_collision.h"
#include "engine/core/files.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/game/coloring/coloring_fixture.h"

namespace pc::test {
namespace {

class PixelCollisionTest : public ColoringTest {
protected:
    // A 100 x 100 picture: the left half opaque white, the right half clear.
    Sprite* halfSprite(Vec2 at, Node* parent = nullptr) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const uint8_t v = x < 50 ? 255 : 0;
                p[0] = p[1] = p[2] = p[3] = v;
            }
        const std::string path = dir + "/half.png";
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        auto sprite = Sprite::create(path);
        sprite->setPosition(at);
        Sprite* raw = sprite.get();
        if (!parent) {
            auto scene = Scene::create();
            scene->addChild(sprite);
            h->run(scene);
        } else {
            parent->addChild(sprite);
        }
        h->frames(1);
        return raw;
    }
};

TEST_F(PixelCollisionTest, OpaquePixelsHitWhateverTheirTintAndClearOnesMissInsideTheBox) {
    Sprite* s = halfSprite({300, 400});
    PixelCollision* hit = PixelCollision::getInstance();
    struct Case {
        Color3B tint;
        const char* what;
    };
    // Palette 10 and 15 have no red; a red-only reading would miss them.
    const Case tints[] = {{{255, 255, 255}, "white"}, {{0, 255, 0}, "palette 10"},
                          {{0, 0, 255}, "palette 15"}, {{0, 0, 0}, "black"}};
    for (const Case& c : tints) {
        s->setColor(c.tint);
        EXPECT_TRUE(hit->collidesWithPoint(s, {270, 400})) << c.what << ": opaque half";
        EXPECT_TRUE(hit->collidesWithPoint(s, {251, 351})) << c.what << ": opaque corner";
        EXPECT_FALSE(hit->collidesWithPoint(s, {330, 400})) << c.what << ": clear half, inside the box";
        EXPECT_FALSE(hit->collidesWithPoint(s, {200, 400})) << c.what << ": outside the box";
    }
}

TEST_F(PixelCollisionTest, ThePointIsInTheParentsSpaceAndTheSpriteStaysWhereItWas) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0.0f});
    layer->setScale(1.0f, 0.8f);  // as the banner room shrinks an activity layer
    layer->setPosition({0, 0});
    Layer* raw = layer.get();
    scene->addChild(layer);
    h->run(scene);
    Sprite* s = halfSprite({300, 600}, raw);
    PixelCollision* hit = PixelCollision::getInstance();
    // Layer point (270, 600) is on the opaque half; world y there is 480.
    EXPECT_TRUE(hit->collidesWithPoint(s, {270, 600}));
    EXPECT_FALSE(hit->collidesWithPoint(s, {270, 480}));
    EXPECT_EQ(s->getPosition(), Vec2(300, 600));
}

TEST_F(PixelCollisionTest, TheScreenDrawsAsBeforeAndPointsOffTheWindowMiss) {
    Sprite* s = halfSprite({300, 400});
    s->setColor({255, 0, 0});
    h->frames(1);
    ASSERT_TRUE(near(renderer->readPixel(270, 400), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelCollision::getInstance()->collidesWithPoint(s, {270, 400}));
    EXPECT_FALSE(PixelCollision::getInstance()->collidesWithPoint(s, {-20, 400}));
    EXPECT_FALSE(PixelCollision::getInstance()->collidesWithPoint(s, {300, 5000}));
    // Every colour channel is written again: the next frame is the same.
    h->frames(1);
    EXPECT_TRUE(near(renderer->readPixel(270, 400), {255, 0, 0, 255}));
    EXPECT_TRUE(near(renderer->readPixel(330, 400), renderer->readPixel(600, 900), 0));
}

TEST_F(PixelCollisionTest, TheReadBufferGrowsButNeverShrinks) {
    auto reader = PixelCollision::PixelReaderNode::create({0, 0});
    EXPECT_EQ(reader->bufferBytes(), 4u);
    reader->setReadSize(4, 3);
    EXPECT_EQ(reader->bufferBytes(), 48u);
    reader->setReadSize(1, 1);
    EXPECT_EQ(reader->bufferBytes(), 48u);
    reader->setReadSize(2, 6);
    EXPECT_EQ(reader->bufferBytes(), 48u);
}

TEST_F(PixelCollisionTest, OneInstanceUntilDestroyed) {
    PixelCollision* a = PixelCollision::getInstance();
    EXPECT_EQ(PixelCollision::getInstance(), a);
    WeakPtr<PixelCollision> weak = a;
    PixelCollision::destroyInstance();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_NE(PixelCollision::getInstance(), nullptr);
}

}  // namespace
}  // namespace pc::test
