// The pixel-exact hit test: opaque pixels hit whatever their colour,
// transparent ones miss even inside the box, the point is taken in the
// sprite's parent's space, the test leaves nothing behind, and the opacity
// kept on the CPU answers as the drawing does.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

#include "activities/coloring/color_tables.h"
#include "activities/coloring/pixel_collision.h"
#include "app/globals.h"
#include "engine/scene/picture_opacity.h"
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

// A screen with more pixels than design units changes nothing: the drawn
// test's target is in pixels of its own.
TEST_F(PixelCollisionTest, TheWindowsPixelDensityDoesNotMoveTheTest) {
    Sprite* s = halfSprite({300, 400});
    PixelCollision* hit = PixelCollision::getInstance();
    for (float scale : {1.0f, 2.0f, 0.75f}) {
        h->stage().view().setContentScaleFactor(scale);
        EXPECT_TRUE(hit->drawnCollision(s, {270, 400})) << scale;
        EXPECT_TRUE(hit->drawnCollision(s, {251, 449})) << scale;
        EXPECT_FALSE(hit->drawnCollision(s, {330, 400})) << scale;
        EXPECT_FALSE(hit->drawnCollision(s, {249, 400})) << scale;
    }
    h->stage().view().setContentScaleFactor(1.0f);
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

// A fill tap reads the regions' opacity kept on the CPU; on every region of
// every picture that answer is the drawn one: over a grid across each
// region's picture (and a little beyond it) and along its soft edge.
TEST_F(PixelCollisionTest, TheKeptOpacityAgreesWithTheDrawnTestOnEveryRegionOfEveryPicture) {
    int tested = 0;
    for (int picture = 1; picture <= pc::game::coloring::kPictures; ++picture) {
        SCOPED_TRACE("picture " + std::to_string(picture));
        startCanvas(picture);
        PixelCollision* hit = CV_Color.get();
        ASSERT_NE(hit, nullptr);
        for (int k = 1; k <= v().Regions; ++k) {
            Sprite* region = v().Region_Image[static_cast<size_t>(k)];
            ASSERT_TRUE(hit->keepsOpacityOf(region)) << "region " << k;
            PictureOpacity o;
            std::string reason;
            ASSERT_TRUE(PictureOpacity::load(region->resourceName(), o, reason)) << reason;
            std::vector<std::pair<int, int>> pixels;
            const int step = std::max(2, static_cast<int>(std::sqrt(o.width() * o.height() / 64.0)));
            for (int y = -3; y < o.height() + 3; y += step)
                for (int x = -3; x < o.width() + 3; x += step) pixels.emplace_back(x, y);
            std::vector<std::pair<int, int>> edge;
            for (int y = 0; y < o.height(); ++y)
                for (int x = 0; x < o.width(); ++x)
                    if (o.alphaAt(x, y) > 0 && o.alphaAt(x, y) < 255) edge.emplace_back(x, y);
            for (size_t i = 0; i < edge.size(); i += std::max<size_t>(1, edge.size() / 40)) pixels.push_back(edge[i]);
            const float h = region->getContentSize().height;
            for (auto [x, y] : pixels) {
                const Vec2 world = region->convertToWorldSpace({x + 0.5f, h - static_cast<float>(y) - 0.5f});
                const Vec2 point = v().convertToNodeSpace(world);
                ASSERT_EQ(hit->collidesWithPoint(region, point), hit->drawnCollision(region, point))
                    << "region " << k << " at pixel " << x << ", " << y << " (alpha " << int(o.alphaAt(x, y)) << ")";
                ++tested;
            }
        }
    }
    EXPECT_GT(tested, 10000);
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
